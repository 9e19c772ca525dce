/*
 * Checks which colliders a sphere query returns, and in what order, in small scenes whose surfaces
 * are easy to work out by hand. The fixture gives each test a fresh world and one helper that
 * makes an object with a single collider. Results are turned into names and compared as vectors,
 * so order counts as well as membership, and the order expected is that of creation, not of
 * distance.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"

using namespace Engine;

namespace {

// Keeps the order of the query, which the comparisons rely on. Each collider must still be
// attached to a living object.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (Collider* c : colliders) names.push_back(c->GetSceneObject()->Name());
    return names;
}

class OverlapTest : public ::testing::Test {
protected:
    World world;

    // The object is placed and layered before the collider is added. The collider comes back so
    // that a test can size it in the same statement.
    template <class C>
    C* Make(const char* name, const Vector3& position, const char* layer = "Default") {
        SceneObject* o = world.CreateObject(name);
        o->GetTransform().SetPosition(position);
        o->SetLayer(LayerMask::NameToLayer(layer));
        return o->AddComponent<C>();
    }
};

TEST_F(OverlapTest, OrderIsCreationOrderWhateverThePlacesAndMoves) {
    // Created far to near, and in a spread Bullet's tree will order its own way.
    Make<SphereCollider>("A", {0.3f, 0, 0})->SetRadius(0.1f);
    Make<BoxCollider>("B", {-0.2f, 0, 0})->SetSize({0.1f, 0.1f, 0.1f});
    Make<CapsuleCollider>("C", {0, 0.25f, 0})->SetRadius(0.05f);
    Make<SphereCollider>("D", {0, 0, -0.1f})->SetRadius(0.05f);
    Make<SphereCollider>("Far", {0, 0, 5});
    // Sorting by distance would give another order: D's surface is 0.05 from the origin, B's 0.15
    // and A's 0.2, yet D comes last. Far is well outside the radius of 0.5.
    const std::vector<std::string> expected = {"A", "B", "C", "D"};
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.5f)), expected);

    // Moving them about, and switching one off and on, keeps the order.
    world.FindObject("A")->GetTransform().SetPosition({-0.3f, 0, 0});
    world.FindObject("D")->GetTransform().SetPosition({0.3f, 0.1f, 0});
    world.FindObject("B")->GetComponent<BoxCollider>()->SetEnabled(false);
    // B stays off for whole frames, so it has to regain its old place between A and C when it
    // returns, not join at the end.
    world.RunFrames(3);
    world.FindObject("B")->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.5f)), expected);
    // Asked again with nothing changed, so the first query after a change and a repeated one must
    // agree.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.5f)), expected);
}

TEST_F(OverlapTest, ShapesMasksTriggersAndBadInput) {
    Make<BoxCollider>("Box", {1.5f, 0, 0});  // near face at x = 1
    Make<SphereCollider>("Sphere", {0, 2.0f, 0})->SetRadius(0.5f);  // nearest point at y = 1.5
    auto* trigger = Make<BoxCollider>("Trigger", {0, 0, 0}, "TouchableObject");
    trigger->SetSize({0.2f, 0.2f, 0.2f});
    trigger->SetTrigger(true);
    auto* capsule = Make<CapsuleCollider>("Capsule", {0, 0, 3});
    capsule->SetDirection(2);  // along z: ends of the core at z = 2.5 and 3.5, radius 0.5: surface at z = 2
    capsule->SetRadius(0.5f);

    struct Case {
        const char* label;
        Vector3 center;
        float radius;
        int mask;
        QueryTriggerInteraction triggers;
        std::vector<std::string> expected;
    };
    const int all = Physics::ALL_LAYERS;
    const auto global = QueryTriggerInteraction::UseGlobal;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Distances are from the query centre to the nearest surface, and equality counts. Radius 1
    // just meets Box at x = 1 but not Sphere at 1.5, which radius 1.5 then touches. From z = 1.5
    // the capsule's surface at z = 2 needs radius 0.5, so 0.49 finds nothing. Radius 0 is valid
    // and acts as a point test, while negative or NaN input gives an empty result.
    const std::vector<Case> cases = {
        {"everything near the origin", {0, 0, 0}, 1.0f, all, global, {"Box", "Trigger"}},
        {"touching counts", {0, 0, 0}, 1.5f, all, global, {"Box", "Sphere", "Trigger"}},
        {"triggers left out", {0, 0, 0}, 1.5f, all, QueryTriggerInteraction::Ignore, {"Box", "Sphere"}},
        {"touch layer only", {0, 0, 0}, 5.0f, LayerMask::GetMask({"TouchableObject"}), global, {"Trigger"}},
        {"capsule reached at its cap", {0, 0, 1.5f}, 0.5f, all, global, {"Capsule"}},
        {"capsule just missed", {0, 0, 1.5f}, 0.49f, all, global, {}},
        {"a point inside a box", {1.5f, 0, 0}, 0.0f, all, global, {"Box"}},
        {"negative radius", {0, 0, 0}, -1.0f, all, global, {}},
        {"NaN radius", {0, 0, 0}, nan, all, global, {}},
        {"NaN centre", {nan, 0, 0}, 1.0f, all, global, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Names(Physics::OverlapSphere(c.center, c.radius, c.mask, c.triggers)), c.expected);
    }
}

TEST_F(OverlapTest, TurnedAndScaledShapesAreMetWhereTheyAre) {
    // A long thin box turned 90 degrees about y lies along x instead of z.
    auto* rod = Make<BoxCollider>("Rod", {0, 0, 0});
    rod->SetSize({0.1f, 0.1f, 4.0f});
    world.FindObject("Rod")->GetTransform().SetEulerAngles({0, 90, 0});
    // Half of the length 4 is 2, so x = 1.9 is inside the turned rod, while along z it now reaches
    // only 0.05.
    EXPECT_EQ(Names(Physics::OverlapSphere({1.9f, 0, 0}, 0.05f)), std::vector<std::string>{"Rod"});
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 1.9f}, 0.05f).empty());

    // A sphere's radius follows the largest axis of its scale.
    auto* ball = Make<SphereCollider>("Ball", {10, 0, 0});
    ball->SetRadius(0.5f);
    world.FindObject("Ball")->GetTransform().SetLocalScale({1, 3, 1});
    // The probe is on z, whose own scale is 1, to show that y's scale of 3 counts in all
    // directions: the radius is 0.5 * 3 = 1.5, which covers 1.45. Using z's scale would give 0.5
    // and a miss.
    EXPECT_EQ(Names(Physics::OverlapSphere({10, 0, 1.45f}, 0.01f)), std::vector<std::string>{"Ball"});
}

} // namespace
