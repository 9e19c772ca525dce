/*
 * Checks ray queries against distances, points and normals worked out by hand from simple shapes.
 * The fixture rebuilds one stage of five colliders before each of its tests, so a test may move,
 * switch off or destroy parts of it without upsetting the next. Some tests run through tables of
 * cases; others query, alter the scene and query again, mostly with no frame stepped in between,
 * because changes have to count at once. The tests outside the fixture build their own worlds
 * where they need one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

using namespace Engine;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

int Layer(const char* name) { return LayerMask::NameToLayer(name); }
// A name without a layer adds no bit, so a misspelt name silently narrows the mask instead of
// failing.
int Mask(std::initializer_list<std::string_view> names) { return LayerMask::GetMask(names); }

/// A small stage along +z: a ground box, a wall sphere, a gaze trigger box, a
/// turned obstacle box and a capsule, each on its own layer.
class RaycastTest : public ::testing::Test {
protected:
    World world;

    // Returns the object without a collider, so that the caller can turn or scale it first and
    // then choose the shape.
    SceneObject* Place(const char* name, const Vector3& position, int layer) {
        SceneObject* o = world.CreateObject(name);
        o->GetTransform().SetPosition(position);
        o->SetLayer(layer);
        return o;
    }

    // A ray from the origin along +z meets Gaze at 1.5, Ground at 4 and Wall at 9, and most
    // expected values below follow from these three. Turned stands aside at x = 5 and Pillar
    // behind at z = -5, so neither is on that ray. Changing a size or place here changes the
    // tables too.
    void SetUp() override {
        auto* ground = Place("Ground", {0, 0, 5}, Layer("Ground"))->AddComponent<BoxCollider>();
        ground->SetSize({2, 2, 2});  // faces at z = 4 and 6
        auto* wall = Place("Wall", {0, 0, 10}, Layer("Wall"))->AddComponent<SphereCollider>();
        wall->SetRadius(1.0f);  // front at z = 9
        auto* gaze = Place("Gaze", {0, 0, 2}, Layer("GazeObject"))->AddComponent<BoxCollider>();
        gaze->SetSize({1, 1, 1});  // front at z = 1.5
        gaze->SetTrigger(true);
        SceneObject* turned = Place("Turned", {5, 0, 0}, Layer("Obstacle"));
        // Turned about y, the box shows a vertical edge towards -z, sqrt(2) from its centre,
        // instead of a flat face 1 away.
        turned->GetTransform().SetEulerAngles({0, 45, 0});
        turned->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
        SceneObject* pillar = Place("Pillar", {0, 0, -5}, Layer("Obstacle"));
        pillar->GetTransform().SetLocalScale({2, 2, 2});
        auto* capsule = pillar->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.5f);  // scaled: radius 1, height 4 (core from y -1 to 1)
        capsule->SetHeight(2.0f);
    }
};

struct RayCase {
    const char* label;
    Vector3 origin;
    Vector3 direction;
    // Measured in world units whatever the length of the direction, and inclusive: a face at
    // exactly this distance is hit.
    float maxDistance;
    int mask;
    QueryTriggerInteraction triggers;
    const char* expected;  // object name, or nullptr for no hit
    // This and the normal are compared only when a hit is expected; rows for a miss fill them with
    // zeros.
    float distance;
    Vector3 normal;
};

TEST_F(RaycastTest, NearestHitHonoursMasksDistancesAndTriggers) {
    const int all = Physics::ALL_LAYERS;
    const auto global = QueryTriggerInteraction::UseGlobal;
    // For the turned box, the near edge is at x = 5, z = -sqrt(2). At x = 5.5 the 45 degree face
    // has receded by 0.5, so from z = -10 the distance is 10 - sqrt(2) + 0.5, about 9.09. The
    // pillar's side is at x = 1, 2 from x = 3, and its top at y = 2, 8 from y = 10. A ray starting
    // inside Ground does not report it and goes on to Wall, at 9 - 5 = 4.
    const std::vector<RayCase> cases = {
        {"trigger first by default", {0, 0, 0}, {0, 0, 1}, kInf, all, global, "Gaze", 1.5f, {0, 0, -1}},
        {"triggers ignored on request", {0, 0, 0}, {0, 0, 1}, kInf, all, QueryTriggerInteraction::Ignore, "Ground",
         4.0f, {0, 0, -1}},
        {"mask skips the trigger", {0, 0, 0}, {0, 0, 1}, 100.0f, Mask({"Ground", "Wall"}), global, "Ground", 4.0f,
         {0, 0, -1}},
        {"mask reaches past the box", {0, 0, 0}, {0, 0, 1}, 100.0f, Mask({"Wall"}), global, "Wall", 9.0f, {0, 0, -1}},
        {"distance stops short of the box", {0, 0, 0}, {0, 0, 1}, 3.99f, Mask({"Ground"}), global, nullptr, 0, {}},
        {"distance just reaching the face", {0, 0, 0}, {0, 0, 1}, 4.0f, Mask({"Ground"}), global, "Ground", 4.0f,
         {0, 0, -1}},
        {"direction need not be unit", {0, 0, 0}, {0, 0, 7}, 10.0f, Mask({"Ground"}), global, "Ground", 4.0f,
         {0, 0, -1}},
        {"from above onto the top face", {0, 1000, 5}, {0, -1, 0}, kInf, all, global, "Ground", 999.0f, {0, 1, 0}},
        {"origin inside the box skips it", {0, 0, 5}, {0, 0, 1}, kInf, all, global, "Wall", 4.0f, {0, 0, -1}},
        {"grazing past the sphere", {1.01f, 0, 0}, {0, 0, 1}, kInf, Mask({"Wall"}), global, nullptr, 0, {}},
        {"turned box: a slanted face", {5.5f, 0, -10}, {0, 0, 1}, kInf, Mask({"Obstacle"}), global, "Turned",
         10.5f - std::sqrt(2.0f), {0.70710677f, 0, -0.70710677f}},
        {"scaled capsule side", {3, 0, -5}, {-1, 0, 0}, kInf, Mask({"Obstacle"}), global, "Pillar", 2.0f, {1, 0, 0}},
        {"scaled capsule cap", {0, 10, -5}, {0, -1, 0}, kInf, Mask({"Obstacle"}), global, "Pillar", 8.0f, {0, 1, 0}},
        {"behind the origin is never hit", {0, 0, 20}, {0, 0, 1}, kInf, all, global, nullptr, 0, {}},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, kInf, all, global, nullptr, 0, {}},
        {"NaN direction", {0, 0, 0}, {kNaN, 0, 1}, kInf, all, global, nullptr, 0, {}},
        {"NaN origin", {kNaN, 0, 0}, {0, 0, 1}, kInf, all, global, nullptr, 0, {}},
        {"negative distance", {0, 0, 0}, {0, 0, 1}, -1.0f, all, global, nullptr, 0, {}},
        {"NaN distance", {0, 0, 0}, {0, 0, 1}, kNaN, all, global, nullptr, 0, {}},
        {"empty mask", {0, 0, 0}, {0, 0, 1}, kInf, 0, global, nullptr, 0, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.label);
        RaycastHit hit;
        hit.distance = 123.0f;  // a miss must clear what was there
        const bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(found);
            EXPECT_EQ(hit.GetCollider(), nullptr);
            EXPECT_EQ(hit.distance, 0.0f);
            // The checks below need a hit and a name, and this case has neither.
            continue;
        }
        // A failed ASSERT leaves the whole test, not just this case, which keeps the lines below
        // from using an empty hit.
        ASSERT_TRUE(found);
        ASSERT_NE(hit.GetSceneObject(), nullptr);
        EXPECT_EQ(hit.GetSceneObject()->Name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // The direction has to be normalised because one case passes a length of 7: unscaled, its
        // point would be expected at z = 28 instead of 4.
        const Vector3 expectedPoint = c.origin + glm::normalize(c.direction) * c.distance;
        EXPECT_NEAR(glm::length(hit.point - expectedPoint), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f);
    }
}

TEST_F(RaycastTest, GlobalSwitchDecidesWhetherTriggersAreHit) {
    // Queries that name no trigger mode follow this switch, so the first ray passes through Gaze
    // and reaches Ground. The second asks for Collide, which overrides the switch.
    Physics::Of(world).queriesHitTriggers = false;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.GetSceneObject()->Name(), "Ground");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kInf, Physics::ALL_LAYERS, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.GetSceneObject()->Name(), "Gaze");
}

TEST_F(RaycastTest, DefaultMaskLeavesOutIgnoreRaycast) {
    // Gaze stays a trigger in the same place, so the layer alone decides that the ray now goes on
    // to Ground. The query must use the default mask, since a mask given by the caller would not
    // test this.
    world.FindObject("Gaze")->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.GetSceneObject()->Name(), "Ground");
}

TEST_F(RaycastTest, QueriesSeeMovesLayersAndSwitchesAtOnce) {
    SceneObject* ground = world.FindObject("Ground");
    // Keeps Gaze and Wall out of the answers, so a miss below means that Ground itself was not
    // found. The steps build on each other: each distance depends on the moves before it.
    const int groundMask = Mask({"Ground"});
    RaycastHit hit;

    // Moved by its transform with no frame in between.
    ground->GetTransform().SetPosition({0, 0, 20});
    // Half the depth of 2 is 1, so the front face is at 20 - 1 = 19.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kInf, groundMask));
    EXPECT_NEAR(hit.distance, 19.0f, 1e-4f);

    // Moved through its parent.
    SceneObject* parent = world.CreateObject("Parent");
    // Passing true keeps the world position, so Ground stays at z = 20 until the parent moves.
    ground->GetTransform().SetParent(&parent->GetTransform(), true);
    parent->GetTransform().SetPosition({0, 0, -10});
    // The parent's move to -10 carries Ground from 20 to 10 without touching its own transform,
    // which puts the front at 9.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kInf, groundMask));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);

    // Resized.
    ground->GetComponent<BoxCollider>()->SetSize({2, 2, 4});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kInf, groundMask));
    // The depth is now 4, so the front is 2 before the centre at 10.
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);

    // Layer changes count at once.
    ground->SetLayer(Layer("Wall"));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kInf, groundMask));
    ground->SetLayer(Layer("Ground"));

    // A disabled collider or an inactive object is not there.
    ground->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kInf, groundMask));
    ground->GetComponent<BoxCollider>()->SetEnabled(true);
    // Ground itself stays active; an inactive parent is enough to take its collider out of
    // queries.
    parent->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kInf, groundMask));
    parent->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kInf, groundMask));
}

TEST_F(RaycastTest, HitRecordOutlivesItsColliderAsAnEmptyReference) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kInf, Mask({"Ground"})));
    // Destruction is put off until the frame ends, so the record still resolves here and turns
    // empty only after the step below.
    world.Destroy(hit.GetSceneObject());
    EXPECT_NE(hit.GetCollider(), nullptr);  // still there until the end of the frame
    world.Step();
    EXPECT_EQ(hit.GetCollider(), nullptr);
    EXPECT_EQ(hit.GetSceneObject(), nullptr);
    EXPECT_EQ(hit.GetRigidbody(), nullptr);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, kInf, Mask({"Ground"})));
    // The stage starts with five colliders, so the destroyed one has also left the physics world's
    // count.
    EXPECT_EQ(Physics::Of(world).ColliderCount(), 4u);
}

TEST_F(RaycastTest, RaycastAllReportsEveryColliderOnceNearestFirst) {
    const std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) names.push_back(hit.GetSceneObject()->Name());
    // The trigger is included by default. The objects were created as Ground, Wall, Gaze, so this
    // order can come only from distance.
    EXPECT_EQ(names, (std::vector<std::string>{"Gaze", "Ground", "Wall"}));
    // Wall's front at 9 is beyond the limit of 5.
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 5.0f, Mask({"Wall"})).empty());
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 0}).empty());
}

TEST_F(RaycastTest, ColliderOwnQueries) {
    auto* box = world.FindObject("Ground")->GetComponent<BoxCollider>();
    const Bounds bounds = box->GetBounds();
    EXPECT_NEAR(glm::length(bounds.Min() - Vector3(-1, -1, 4)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(bounds.Max() - Vector3(1, 1, 6)), 0.0f, 1e-5f);
    // The point is above the box, so only y is pulled in, from 5 to the top face at 1.
    EXPECT_NEAR(glm::length(box->ClosestPoint({0, 5, 5}) - Vector3(0, 1, 5)), 0.0f, 1e-5f);
    EXPECT_EQ(box->ClosestPoint({0.5f, 0, 5}), Vector3(0.5f, 0, 5));  // inside: the point itself

    // A turned box's bounds hold all its corners.
    const Bounds turned = world.FindObject("Turned")->GetComponent<BoxCollider>()->GetBounds();
    // Extents are half sizes. With half sides of 1 at 45 degrees, x reaches cos 45 + sin 45 =
    // sqrt(2), while y, the axis of the turn, keeps 1.
    EXPECT_NEAR(turned.extents.x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(turned.extents.y, 1.0f, 1e-4f);

    RaycastHit hit;
    // Tests this collider alone: Gaze lies nearer on the same ray, at 1.5, but is not reported.
    EXPECT_TRUE(box->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 10.0f));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_EQ(hit.GetCollider(), box);
    EXPECT_FALSE(box->Raycast(Ray({0, 0, 0}, {0, 0, -1}), hit, 10.0f));
}

// Guards against a query answering from an outdated shape. Each case queries once, moves the box
// in one way and queries again without a frame in between. A new way of changing a transform
// belongs in the table.
TEST(PhysicsQueryTest, EveryWayOfMovingATransformIsSeenByTheNextQuery) {
    // Half the diagonal of a unit square is sqrt(0.5), about 0.707, so the edge is at about 4.293.
    const float corner = 5.0f - std::sqrt(0.5f);  // a unit box turned 45 degrees meets the ray at an edge
    struct Case {
        const char* label;
        std::function<void(Transform& box, Transform& holder)> move;
        float distance;  // < 0: no hit
    };
    // The box starts at z = 5 with half depth 0.5 and the holder at z = 3. Scaling z by 3 makes
    // the half depth 1.5, so the front is at 3.5. RotateAround swings the box off the ray onto the
    // x axis. LookAt faces along (5, 0, 5), again 45 degrees. SetParent with false keeps the local
    // position of 5, giving 3 + 5 = 8 and a front at 7.5.
    const std::vector<Case> cases = {
        {"SetLocalPosition", [](Transform& t, Transform&) { t.SetLocalPosition({0, 0, 8}); }, 7.5f},
        {"SetPosition", [](Transform& t, Transform&) { t.SetPosition({0, 0, 10}); }, 9.5f},
        {"SetLocalScale", [](Transform& t, Transform&) { t.SetLocalScale({1, 1, 3}); }, 3.5f},
        {"SetLocalEulerAngles", [](Transform& t, Transform&) { t.SetLocalEulerAngles({0, 45, 0}); }, corner},
        {"SetEulerAngles", [](Transform& t, Transform&) { t.SetEulerAngles({0, 45, 0}); }, corner},
        {"Rotate", [](Transform& t, Transform&) { t.Rotate({0, 45, 0}); }, corner},
        {"Translate", [](Transform& t, Transform&) { t.Translate({0, 0, 2}, true); }, 6.5f},
        {"RotateAround", [](Transform& t, Transform&) { t.RotateAround({0, 0, 0}, {0, 1, 0}, 90.0f); }, -1.0f},
        {"LookAt", [](Transform& t, Transform&) { t.LookAt({5, 0, 10}); }, corner},
        {"SetParent", [](Transform& t, Transform& holder) { t.SetParent(&holder, false); }, 7.5f},
        {"parent moved", [](Transform& t, Transform& holder) {
             // Keeping the world position makes the local z 5 - 3 = 2. When the holder goes to 6
             // the box is at 8, with its front at 7.5.
             t.SetParent(&holder, true);
             RaycastHit warm;  // bring the shapes up to date before the parent moves
             Physics::Raycast({0, 0, 0}, {0, 0, 1}, warm);
             holder.SetLocalPosition({0, 0, 6});
         }, 7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new world for each case, so that no move carries over into the next.
        World world;
        SceneObject* holder = world.CreateObject("Holder");
        holder->GetTransform().SetPosition({0, 0, 3});
        SceneObject* box = world.CreateObject("Box");
        box->GetTransform().SetPosition({0, 0, 5});
        box->AddComponent<BoxCollider>();
        RaycastHit hit;
        // Besides checking the starting distance, this query makes the physics side take in the
        // box before it moves. Without it the second query would be the first to see the box and
        // could not show an outdated shape.
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
        EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
        c.move(box->GetTransform(), holder->GetTransform());
        const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit);
        if (c.distance < 0.0f) {
            EXPECT_FALSE(found);
        } else {
            ASSERT_TRUE(found);
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        }
    }
}

TEST(LayerMaskTest, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    // Every named layer of the game has its own number.
    for (const char* name : {"UICanvasSelector", "GazeObject", "WaterSurface", "CastProhibitedArea",
                             "PlayerOffLimitsWall", "Ground", "Wall", "Obstacle"}) {
        const int layer = LayerMask::NameToLayer(name);
        ASSERT_GE(layer, 4) << name;
        // The way back proves the numbers distinct: if two names shared one, it could give back
        // only one of them.
        EXPECT_EQ(LayerMask::LayerToName(layer), name);
    }
    // Layers are bits of a 32-bit mask, so 31 is the highest and 32 is just past the end.
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    // Default is layer 0 and UI layer 3, so the mask is 1 + 8 = 9.
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI"}), 0b1001);
    // An unknown name has the number -1, which must not be used as a shift; it adds nothing to the
    // mask.
    EXPECT_EQ(LayerMask::GetMask({"NoSuchLayer"}), 0);
    const int last = LayerMask::NameToLayer("PlayerOffLimitsWall");
    EXPECT_TRUE(LayerMask::Contains(LayerMask::GetMask({"PlayerOffLimitsWall"}), last));
}

TEST(PhysicsQueryTest, WaterTestFromFarAboveFindsOnlyTheWaterLayer) {
    // The stage's water check: from 1000 above a point, straight down, no length limit.
    World world;
    SceneObject* water = world.CreateObject("Water");
    water->SetLayer(LayerMask::NameToLayer("WaterSurface"));
    // The water reaches 25 from the centre along x and z, so the ray at x = 2 meets it and the one
    // at x = 30 passes outside.
    water->AddComponent<BoxCollider>()->SetSize({50, 0.1f, 50});
    SceneObject* rock = world.CreateObject("Rock");
    rock->GetTransform().SetPosition({0, 3, 0});
    rock->AddComponent<BoxCollider>();
    const int waterMask = LayerMask::GetMask({"WaterSurface"});
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Vector3(2, -0.5f, 2) + Vector3(0, 1000, 0), {0, -1, 0}, hit, kInf, waterMask));
    EXPECT_EQ(hit.GetSceneObject(), water);
    EXPECT_FALSE(Physics::Raycast(Vector3(30, -0.5f, 2) + Vector3(0, 1000, 0), {0, -1, 0}, hit, kInf, waterMask));
}

// No collider is ever added to this world, so both kinds of query must cope with having nothing to
// search.
TEST(PhysicsQueryTest, WithoutCollidersNothingIsFound) {
    World world;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 10.0f).empty());
}

} // namespace
