#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

using namespace Engine;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

/// A stage of mixed colliders that keeps changing: some move every frame, some move
/// once and stay, some are switched off and on, turned into triggers, put on other
/// layers, destroyed or added. Rays through the flat tree of settled colliders must
/// find exactly what the walk of every collider's tree finds.
class RayTreeTest : public ::testing::Test {
protected:
    World world;
    PhysicsWorld& physics = Physics::Of(world);
    std::mt19937 random{11};
    std::vector<Collider*> colliders;

    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    Collider* Add() {
        SceneObject* o = world.CreateObject("C" + std::to_string(colliders.size()));
        o->GetTransform().SetPosition({Uniform(-12, 12), Uniform(0, 6), Uniform(-12, 12)});
        o->GetTransform().SetEulerAngles({Uniform(0, 90), Uniform(0, 360), 0});
        o->SetLayer(Pick(6));
        Collider* c = nullptr;
        switch (Pick(3)) {
        case 0: {
            auto* box = o->AddComponent<BoxCollider>();
            box->SetSize({Uniform(0.3f, 3), Uniform(0.3f, 3), Uniform(0.3f, 3)});
            c = box;
            break;
        }
        case 1: {
            auto* sphere = o->AddComponent<SphereCollider>();
            sphere->SetRadius(Uniform(0.2f, 1.5f));
            c = sphere;
            break;
        }
        default: {
            auto* capsule = o->AddComponent<CapsuleCollider>();
            capsule->SetRadius(Uniform(0.1f, 0.8f));
            capsule->SetHeight(Uniform(0.5f, 4));
            c = capsule;
            break;
        }
        }
        c->SetTrigger(Pick(4) == 0);
        colliders.push_back(c);
        return c;
    }

    struct Cast {
        bool found;
        RaycastHit hit;
        std::vector<RaycastHit> all;
    };

    Cast Run(bool flat, const Vector3& origin, const Vector3& direction, float distance, int mask,
             QueryTriggerInteraction triggers) {
        physics.useRayTree = flat;
        Cast cast;
        cast.found = physics.Raycast(origin, direction, cast.hit, distance, mask, triggers);
        cast.all = physics.RaycastAll(origin, direction, distance, mask, triggers);
        physics.useRayTree = true;
        return cast;
    }

    static void ExpectSame(const RaycastHit& fast, const RaycastHit& plain) {
        EXPECT_EQ(fast.GetCollider(), plain.GetCollider());
        EXPECT_EQ(fast.distance, plain.distance);
        EXPECT_EQ(fast.point, plain.point);
        EXPECT_EQ(fast.normal, plain.normal);
    }

    /// Random rays from inside and around the stage, with every kind of filter.
    void CompareRays(const char* phase, int count) {
        const QueryTriggerInteraction modes[] = {QueryTriggerInteraction::UseGlobal, QueryTriggerInteraction::Ignore,
                                                 QueryTriggerInteraction::Collide};
        const float distances[] = {kInf, 8.0f, 30.0f, 0.0f};
        int hits = 0;
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(std::string(phase) + " ray " + std::to_string(i));
            const Vector3 origin(Uniform(-15, 15), Uniform(-1, 7), Uniform(-15, 15));
            // Mostly towards somewhere inside the stage.
            const Vector3 toward(Uniform(-10, 10), Uniform(0, 6), Uniform(-10, 10));
            const Vector3 direction =
                Pick(4) == 0 ? Vector3(Uniform(-1, 1), Uniform(-0.5f, 0.5f), Uniform(-1, 1)) : toward - origin;
            const float distance = distances[Pick(4)];
            const int mask = Pick(3) == 0 ? Physics::ALL_LAYERS : static_cast<int>(random() & 0x3f);
            const QueryTriggerInteraction triggers = modes[Pick(3)];
            const Cast fast = Run(true, origin, direction, distance, mask, triggers);
            const Cast plain = Run(false, origin, direction, distance, mask, triggers);
            ASSERT_EQ(fast.found, plain.found);
            ExpectSame(fast.hit, plain.hit);
            ASSERT_EQ(fast.all.size(), plain.all.size());
            for (size_t k = 0; k < fast.all.size(); ++k) ExpectSame(fast.all[k], plain.all[k]);
            hits += plain.found;
        }
        // The stage is dense enough that the comparison covers hits as well as misses.
        EXPECT_GT(hits, count / 5) << phase;
    }
};

TEST_F(RayTreeTest, SameHitsAsThePlainWalkWhileTheStageChanges) {
    for (int i = 0; i < 120; ++i) Add();
    world.Step();
    CompareRays("settled stage", 300);

    // Movers: a few go every frame, a few once; the rest stay put.
    std::vector<Collider*> movers(colliders.begin(), colliders.begin() + 10);
    for (Collider* c : movers) c->GetTransform().SetPosition({Uniform(-12, 12), Uniform(0, 6), Uniform(-12, 12)});
    CompareRays("right after moves", 200);
    for (int frame = 0; frame < 40; ++frame) {
        for (size_t k = 0; k < 4; ++k)
            movers[k]->GetTransform().SetPosition({Uniform(-12, 12), Uniform(0, 6), Uniform(-12, 12)});
        world.Step();
        if (frame % 10 == 0) CompareRays("moving every frame", 50);
    }
    CompareRays("after the once-moved settled", 200);

    // Switched off, turned into triggers, resized, put on other layers.
    for (int k = 20; k < 30; ++k) colliders[k]->SetEnabled(false);
    for (int k = 30; k < 35; ++k) colliders[k]->SetTrigger(!colliders[k]->IsTrigger());
    for (int k = 35; k < 40; ++k) colliders[k]->GetSceneObject()->SetLayer(7);
    for (int k = 40; k < 45; ++k) colliders[k]->GetTransform().SetLocalScale({2, 2, 2});
    CompareRays("switched, retyped, relayered, rescaled", 200);
    for (int k = 20; k < 25; ++k) colliders[k]->SetEnabled(true);
    world.RunFrames(35);
    CompareRays("switched back on and settled", 200);

    // Gone and new.
    for (int k = 50; k < 60; ++k) world.Destroy(colliders[k]->GetSceneObject());
    world.Step();
    for (int k = 0; k < 15; ++k) Add();
    CompareRays("destroyed and added", 200);
    world.RunFrames(35);
    CompareRays("destroyed and added, settled", 200);
}

TEST_F(RayTreeTest, ColliderMovedIntoARaysPathIsHitAtOnce) {
    for (int i = 0; i < 60; ++i) Add();
    world.Step();
    // Far outside the stage, so nothing else is on the ray.
    auto* target = world.CreateObject("Target")->AddComponent<SphereCollider>();
    target->GetTransform().SetPosition({0, 0, 100});
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 0, 90}, {0, 0, 1}, hit));  // the stage's tree is built here
    EXPECT_EQ(hit.GetCollider(), target);
    target->GetTransform().SetPosition({0, 0, 200});
    ASSERT_TRUE(physics.Raycast({0, 0, 190}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.GetCollider(), target);
    EXPECT_FALSE(physics.Raycast({0, 0, 90}, {0, 0, 1}, hit, 50.0f));
    world.Destroy(target->GetSceneObject());
    world.Step();
    EXPECT_FALSE(physics.Raycast({0, 0, 190}, {0, 0, 1}, hit));
}

} // namespace
