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
