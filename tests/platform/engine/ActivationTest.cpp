#include <gtest/gtest.h>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace {

// A parent collecting its children's components in OnCreate finds the active ones.
TEST(ActivationTest, ParentCreationSeesChildrenAlreadyActive) {
    struct Member : Engine::Component {};
    struct Collector : Engine::Component {
        size_t found = 0;
        void OnCreate() override { found = GetSceneObject()->GetComponentsInChildren<Member>().size(); }
    };
    Engine::World world;
    Engine::SceneObject* root = world.CreateObject("Root");
    root->SetActive(false);
    world.CreateObject("A", root)->AddComponent<Member>();
    Engine::SceneObject* b = world.CreateObject("B", root);
    b->AddComponent<Member>();
    world.CreateObject("C", b)->SetActive(false);
    auto* collector = root->AddComponent<Collector>();
    root->SetActive(true);
    EXPECT_EQ(collector->found, 2u);
}

} // namespace

namespace {

// Destroying an object takes the members it had when asked, even one moved away before the end of the frame.
TEST(DestroyTest, AMemberMovedOutBeforeTheEndOfTheFrameStillGoes) {
    Engine::World world;
    Engine::SceneObject* parent = world.CreateObject("Parent");
    Engine::SceneObject* child = world.CreateObject("Child", parent);
    Engine::SceneObject* keeper = world.CreateObject("Keeper");
    Engine::Ref<Engine::SceneObject> childRef(child);
    world.Destroy(parent);
    child->GetTransform().SetParent(&keeper->GetTransform());
    world.Step();
    EXPECT_FALSE(childRef);
    EXPECT_EQ(keeper->ChildCount(), 0);
    EXPECT_EQ(world.Objects().size(), 1u);
}

} // namespace

namespace {

// A template built at a pose: every component's creation already sees where its object stands,
// whatever the builder does, and nothing of the building is left behind.
TEST(InstantiateTest, ATemplateBuiltAtAPoseWakesThere) {
    struct Seer : Engine::Component {
        Engine::Vector3 seen{-1.0f};
        void OnCreate() override { seen = GetTransform().Position(); }
    };
    Engine::World world;
    world.resources.RegisterTemplate("Test/Posed", [](Engine::World& w) {
        Engine::SceneObject* root = w.CreateObject("Root");
        root->AddComponent<Seer>();
        Engine::SceneObject* arm = w.CreateObject("Arm");  // made loose, then attached
        arm->AddComponent<Seer>();
        arm->GetTransform().SetParent(&root->GetTransform(), false);
        arm->GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 2.0f));
        w.CreateObject("Loose")->GetTransform().SetLocalPosition(Engine::Vector3(1.0f, 0.0f, 0.0f));
        return root;
    });
    const Engine::Vector3 place(5.0f, 1.0f, -3.0f);
    Engine::SceneObject* root = world.Instantiate("Test/Posed", place, Engine::Math::Euler(0.0f, 90.0f, 0.0f));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<Seer>()->seen, place);
    EXPECT_TRUE(root->ActiveInHierarchy());
    EXPECT_EQ(root->GetTransform().Parent(), nullptr);
    Engine::SceneObject* arm = root->Find("Arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_LT(glm::distance(arm->GetComponent<Seer>()->seen, place + Engine::Vector3(2.0f, 0.0f, 0.0f)), 1e-4f)
        << "the arm, 2 m ahead of a root turned to the right";
    Engine::SceneObject* loose = world.FindObject("Loose");
    ASSERT_NE(loose, nullptr) << "an object the builder left at the top stays there, awake";
    EXPECT_EQ(loose->GetTransform().Position(), Engine::Vector3(1.0f, 0.0f, 0.0f));
    world.Step();
    EXPECT_EQ(world.Objects().size(), 3u) << "root, arm and the loose one";
}

} // namespace

namespace {

// What a path builds never changes under a running game: a second registration is an error and the
// first builder stays.
TEST(TemplateRegistryTest, ASecondRegistrationOfAPathIsAnErrorAndTheFirstStays) {
    Engine::World world;
    Engine::ConsoleCapture capture(world.console);
    world.resources.RegisterTemplate("Test/Part", [](Engine::World& w) { return w.CreateObject("Real"); });
    world.resources.RegisterTemplate("Test/Part", [](Engine::World& w) { return w.CreateObject("Plain"); });
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Error, "Template Test/Part registered twice"), 1);
    Engine::SceneObject* made = world.Instantiate("Test/Part");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "Real");
}

} // namespace
