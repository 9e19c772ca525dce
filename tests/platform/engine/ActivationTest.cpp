#include <gtest/gtest.h>

#include <functional>
#include <string>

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

// Templates registered on demand: their registrar runs once, on the first lookup under one of its
// prefixes, whichever way the lookup comes (a check, an instantiation, a load by path).
TEST(TemplateRegistryTest, OnDemandTemplatesAppearOnTheirFirstLookupAndOnlyThen) {
    struct Case {
        const char* name;
        std::function<bool(Engine::World&)> lookUp;  // true when the model was found
    };
    const Case cases[] = {
        {"HasTemplate", [](Engine::World& w) { return w.resources.HasTemplate("Models/Fish/Fish001"); }},
        {"Exists", [](Engine::World& w) { return w.resources.Exists("Models/Fish/Fish001"); }},
        {"Instantiate",
         [](Engine::World& w) {
             Engine::SceneObject* made = w.Instantiate("Models/Fish/Fish001");
             return made && made->Name() == "Fish001";
         }},
        {"Load", [](Engine::World& w) { return w.resources.Load<Engine::TemplateAsset>("Models/Fish/Fish001") != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::World world;
        int runs = 0;
        world.resources.RegisterTemplatesOnDemand({"Models/Fish/", "Models/Rod/"}, [&runs](Engine::World& w) {
            ++runs;
            // A registrar that looks its own paths up finds what it has registered so far, without running again.
            EXPECT_FALSE(w.resources.HasTemplate("Models/Rod/Rod001"));
            for (const char* path : {"Models/Fish/Fish001", "Models/Rod/Rod001"}) {
                const std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
                w.resources.RegisterTemplate(path, [name](Engine::World& inner) { return inner.CreateObject(name); });
            }
        });
        EXPECT_EQ(runs, 0) << "registering runs nothing";
        // Paths outside the prefixes, a file path and a look-alike among them, leave it waiting.
        EXPECT_FALSE(world.resources.HasTemplate("Models/FishShadow/Small"));
        EXPECT_EQ(world.resources.Load("Models/Fishing/Absent"), nullptr);
        EXPECT_EQ(runs, 0);

        EXPECT_TRUE(c.lookUp(world));
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(world.resources.HasTemplate("Models/Rod/Rod001"));
        EXPECT_FALSE(world.resources.HasTemplate("Models/Rod/Rod999"));
        EXPECT_EQ(runs, 1) << "a registrar runs once";
    }
}

} // namespace
