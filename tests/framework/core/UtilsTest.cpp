/*
 * Checks the small shared helpers: layer masks and names, child search, attaching and copying
 * transforms, shuffling, and turning line-break tags into newlines. Layer and string tests call
 * plain functions without a world. The transform and shuffle tests use a fixture world, which
 * holds the objects and whose random generator the shuffle draws from. World positions and
 * rotations are compared within a small tolerance, as they are computed in floating point through
 * a parent.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/core/Layers.h"
#include "framework/core/StringUtils.h"
#include "framework/core/Utils.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

using namespace ZUNT::VR;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

TEST(LayersTest, GenerateLayerMask) {
    struct Case {
        std::vector<int> layers;
        int32_t mask;
    };
    // Only the low five bits of a layer number count: 35 becomes 3 and gives 8, and -1 becomes 31
    // and gives the sign bit. Bits are combined with OR, so naming layer 3 twice still gives 8 and
    // not 16.
    const Case cases[] = {
        {{}, 0},
        {{3, 3}, 8},
        {{35}, 8},
        {{0, 1}, 3},
        {{-1}, INT32_MIN},  // a missing layer sets bit 31
        {{Layers::Ground, Layers::Wall}, (1 << 18) | (1 << 19)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.layers));
        EXPECT_EQ(Layers::GenerateLayerMask(c.layers), c.mask);
    }
    EXPECT_EQ(Layers::GenerateLayerMask({3, 3}), 8);
}

TEST(LayersTest, TableNamesEveryLayerOnceAndLeavesTheEngineLayersFree) {
    const std::vector<std::string> names = {
        "UICanvasSelector", "UICanvasHoverableObject", "UI3DPointableObject", "UI3DHoverableObject",
        "MotionControllerHand", "EnvironmentGeometry", "CameraLookAtPositioning", "ExternalCameraFade",
        "NoExternalCamera", "TouchableObject", "GrabbableObject", "GrabbableObjectHandSwap", "GazeObject",
        "PhysicsAffected", "Ground", "Wall", "Obstacle", "PostReprojection", "CameraBlock", "RayReactor",
        "WaterSurface", "CastProhibitedArea", "PlayerSelf", "PlayerOther", "FishOffLimitsArea", "AvatarSnapshot",
        "PlayerOffLimitsGround", "PlayerOffLimitsWall",
    };
    // A set drops duplicates, so it ends up as large as the name list only if no two names share a
    // number.
    std::set<int> numbers;
    for (const std::string& name : names) {
        const int layer = Layers::NameToLayer(name);
        // Numbers 0 to 2 must not be taken by these names; "Default", for one, is layer 0. That
        // leaves 3 to 31, 29 places for the 28 names.
        EXPECT_GE(layer, 3) << name;
        EXPECT_LE(layer, 31) << name;
        EXPECT_EQ(Layers::LayerToName(layer), name);
        numbers.insert(layer);
    }
    EXPECT_EQ(numbers.size(), names.size());
    // An unknown name gives -1, which GenerateLayerMask would turn into bit 31 and not into an
    // empty mask.
    EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
}

TEST(LayersTest, NamedConstantsMatchTheEngineTable) {
    // The constants repeat numbers that the engine's table also holds. Changing one side alone
    // fails here, with the name of the layer in the message.
    const std::pair<int, const char*> constants[] = {
        {Layers::UICanvasSelector, "UICanvasSelector"},     {Layers::UI3DPointableObject, "UI3DPointableObject"},
        {Layers::ExternalCameraFade, "ExternalCameraFade"}, {Layers::TouchableObject, "TouchableObject"},
        {Layers::GazeObject, "GazeObject"},                 {Layers::Ground, "Ground"},
        {Layers::RayReactor, "RayReactor"},                 {Layers::WaterSurface, "WaterSurface"},
        {Layers::CastProhibitedArea, "CastProhibitedArea"}, {Layers::FishOffLimitsArea, "FishOffLimitsArea"},
        {Layers::AvatarSnapshot, "AvatarSnapshot"},         {Layers::PlayerOffLimitsWall, "PlayerOffLimitsWall"},
    };
    for (const auto& [layer, name] : constants) EXPECT_EQ(Layers::NameToLayer(name), layer) << name;
}

class UtilsTest : public ::testing::Test {
protected:
    Engine::World world;
};

TEST_F(UtilsTest, FindChildSearchesRootFirstThenDepthFirstIncludingInactive) {
    SceneObject* root = world.CreateObject("Root");
    SceneObject* a = world.CreateObject("A", root);
    SceneObject* hidden = world.CreateObject("Hidden", a);
    SceneObject* deep = world.CreateObject("Target", hidden);
    world.CreateObject("Target", root);  // shallower, but after A's branch
    // Makes the whole branch under A inactive, so the search must not skip inactive objects to
    // reach the deep target.
    a->SetActive(false);

    // The search starts with the object it is given, so a root can find itself.
    EXPECT_EQ(Utils::FindChild(root->GetTransform(), "Root"), &root->GetTransform());
    // The order is Root, A, Hidden, then the Target below it, so the deeper one wins over the
    // Target directly under the root.
    EXPECT_EQ(Utils::FindChild(root->GetTransform(), "Target"), &deep->GetTransform());
    // Names are compared with regard to case.
    EXPECT_EQ(Utils::FindChild(root->GetTransform(), "target"), nullptr);
    EXPECT_EQ(Utils::FindChild(root->GetTransform(), "Missing"), nullptr);
}

TEST_F(UtilsTest, AttachChildKeepsTheWorldPoseOrSnapsOntoTheParent) {
    SceneObject* parent = world.CreateObject("Parent");
    // Position, rotation and scale all differ from the defaults, so a child that wrongly took over
    // or ignored the parent's pose would show it.
    parent->GetTransform().SetPosition(Vector3(1, 2, 3));
    parent->GetTransform().SetRotation(Engine::Math::Euler(0, 90, 0));
    parent->GetTransform().SetLocalScale(Vector3(2));

    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        SceneObject* child = world.CreateObject("Child");
        child->GetTransform().SetPosition(Vector3(5, 0, 0));
        Utils::AttachChild(child->GetTransform(), parent->GetTransform(), keep);
        EXPECT_EQ(child->Parent(), parent);
        // Kept, the child stays at its own world position (5, 0, 0). Otherwise it moves onto the
        // parent at (1, 2, 3).
        const Vector3 expected = keep ? Vector3(5, 0, 0) : Vector3(1, 2, 3);
        EXPECT_NEAR(glm::distance(child->GetTransform().Position(), expected), 0.0f, 1e-4f);
        if (!keep) {
            // Snapping resets the local values, not the world ones: a local scale of 1 leaves the
            // child under the parent's scale of 2.
            EXPECT_EQ(child->GetTransform().LocalScale(), Vector3(1));
            EXPECT_EQ(child->GetTransform().LocalPosition(), Vector3(0));
            EXPECT_NEAR(Engine::Math::Angle(child->GetTransform().Rotation(), parent->GetTransform().Rotation()), 0.0f, 1e-3f);
        }
    }
}

TEST_F(UtilsTest, MatchTransformValuesCopiesWorldPoseAndOptionallyScale) {
    SceneObject* holder = world.CreateObject("Holder");
    // Gives the source a world position that differs from its local one: (1, 0, 0) under a holder
    // at (0, 10, 0) is (1, 10, 0). Copying local values by mistake would miss the 10.
    holder->GetTransform().SetPosition(Vector3(0, 10, 0));
    SceneObject* source = world.CreateObject("Source", holder);
    source->GetTransform().SetLocalPosition(Vector3(1, 0, 0));
    source->GetTransform().SetLocalScale(Vector3(3));
    source->GetTransform().SetRotation(Engine::Math::Euler(30, 0, 0));

    for (bool matchScale : {false, true}) {
        SCOPED_TRACE(matchScale);
        // A fresh object for each pass, so the scale is still 1 when it is not to be copied.
        SceneObject* target = world.CreateObject("Target");
        Utils::MatchTransformValues(target->GetTransform(), source->GetTransform(), matchScale);
        EXPECT_NEAR(glm::distance(target->GetTransform().Position(), Vector3(1, 10, 0)), 0.0f, 1e-4f);
        EXPECT_NEAR(Engine::Math::Angle(target->GetTransform().Rotation(), source->GetTransform().Rotation()), 0.0f, 1e-3f);
        // The scale compared is the local one, unlike position and rotation, which are taken in
        // world space.
        EXPECT_EQ(target->GetTransform().LocalScale(), matchScale ? Vector3(3) : Vector3(1));
    }
}

TEST_F(UtilsTest, ShuffleDrawsOncePerElementFromTheWorldGenerator) {
    // Expected from the same draws made by hand.
    Engine::Random reference(world.random);
    std::vector<int> expected = {1, 2, 3, 4, 5};
    // Goes from the last index down to 0 and swaps each element with one at or before it. The
    // upper bound of Range is exclusive: for i = 4 it draws 0 to 4. The step for i = 0 changes
    // nothing but still uses a draw, so it cannot be left out.
    for (int i = 4; i >= 0; --i) std::swap(expected[i], expected[reference.Range(0, i + 1)]);

    std::vector<int> list = {1, 2, 3, 4, 5};
    Utils::ShuffleList(list);
    EXPECT_EQ(list, expected);
    // Equal next values show that both generators advanced by the same number of draws. The call
    // moves both on by one, so they stay in step.
    EXPECT_EQ(world.random.NextUInt(), reference.NextUInt());

    // One element: unchanged, one draw. Empty: no draw.
    int single[] = {7};
    // A copy taken before the shuffle, to be advanced by hand and compared afterwards.
    Engine::Random before(world.random);
    Utils::ShuffleArray(std::span<int>(single));
    EXPECT_EQ(single[0], 7);
    // Stands for the one draw made for the single element; the empty list below must add none.
    before.NextUInt();
    std::vector<int> empty;
    Utils::ShuffleList(empty);
    EXPECT_EQ(world.random.NextUInt(), before.NextUInt());
}

TEST(StringUtilsTest, ReplaceBR) {
    EXPECT_EQ(StringUtils::ReplaceBR("no tag here"), "no tag here");
    // Each tag becomes its own newline, so two tags in a row give two.
    EXPECT_EQ(StringUtils::ReplaceBR("a<br>b<br><br>"), "a\nb\n\n");
    // Neither the upper-case tag nor the one without its closing bracket is replaced.
    EXPECT_EQ(StringUtils::ReplaceBR("<BR> <br"), "<BR> <br");
    EXPECT_EQ(StringUtils::ReplaceBR(""), "");
}

} // namespace
