#include <gtest/gtest.h>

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
