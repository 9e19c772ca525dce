/*
 * Compares the game's transform follower, which adds a rotation offset, with the framework
 * follower and with poses worked out by hand. The fixture supplies a camera rig and a target; a
 * test creates followers through Follower, binds them with SetFollowTransform, moves the target
 * and steps the world. The follower's own transform is checked only after that step, because the
 * step is what writes it. The pose getters, by contrast, answer before it.
 */
#include "game/foundation/TransformFollower.h"

#include <gtest/gtest.h>

#include "framework/core/camera/CameraManager.h"
#include "platform/engine/Math.h"
#include "tests/game/foundation/GameDataTestSupport.h"
#include "tests/support/ExpectNear.h"

using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;
namespace Math = Engine::Math;
using OffsetFollower = ZUNT::VR::Morv::TransformFollower;
using BaseFollower = ZUNT::VR::TransformFollower;

namespace {

using TestSupport::ExpectNear;

// Bounds the angle between the rotations in degrees. A quaternion and its negation describe the
// same turn, so comparing components could reject equal rotations.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected, float degrees = 0.01f) {
    EXPECT_LT(Math::Angle(actual, expected), degrees);
}

class TransformFollowerTest : public GameDataTest::WorldTest {
protected:
    // Runs before the test body, so the rig has its head transform and counts as initialized
    // before a follower exists or the world steps.
    TransformFollowerTest() {
        ZUNT::VR::CameraManager* rig = ZUNT::VR::CameraManager::Instance();
        rig->cameraTransform = &world.CreateObject("Head", rig->GetSceneObject())->GetTransform();
        rig->initialized = true;
        target = &world.CreateObject("Target")->GetTransform();
    }

    template <class T>
    T* Follower(const char* name, const Vector3& positionOffset) {
        T* follower = world.CreateObject(name)->AddComponent<T>();
        follower->positionOffset = positionOffset;
        return follower;
    }

    Transform* target = nullptr;
};

// Turned and tilted poses matter: at the identity, target * offset and offset * target are the
// same, and for a pure yaw offset they also agree at the yaw-only pose. Only the last two poses
// tell a turn about the target's own up from one about the world's.
const Quaternion TARGET_POSES[] = {
    Engine::IdentityRotation(),
    Math::Euler(0, 90, 0),
    Math::Euler(30, -45, 10),
    Math::Euler(-80, 170, 60),
};

TEST_F(TransformFollowerTest, AZeroOffsetFollowsLikeTheFrameworkFollower) {
    auto* plain = Follower<BaseFollower>("Plain", {0.2f, 0.1f, 0.3f});
    // Both followers get the same position offset and the game one leaves rotationOffset
    // untouched, so any difference in pose would come from the added offset code.
    auto* game = Follower<OffsetFollower>("Game", {0.2f, 0.1f, 0.3f});
    plain->SetFollowTransform(target);
    game->SetFollowTransform(target);
    for (const Quaternion& pose : TARGET_POSES) {
        target->SetPositionAndRotation({1, 2, 3}, pose);
        world.Step();
        ExpectNear(game->GetTransform().Position(), plain->GetTransform().Position());
        ExpectSameRotation(game->GetTransform().Rotation(), plain->GetTransform().Rotation());
    }
}

TEST_F(TransformFollowerTest, AQuarterTurnOffsetTurnsAboutTheTargetsOwnUp) {
    // With the target at the identity, a 90 degree yaw carries forward (0, 0, 1) to (1, 0, 0),
    // which is the target's right, and leaves up alone.
    auto* follower = Follower<OffsetFollower>("Hand", {0, 0, 0});
    follower->rotationOffset = {0, 90, 0};
    follower->SetFollowTransform(target);
    for (const Quaternion& pose : TARGET_POSES) {
        target->SetRotation(pose);
        world.Step();
        const Transform& t = follower->GetTransform();
        // The follower's forward is the target's right, its up the target's own up.
        ExpectNear(t.Forward(), target->Right());
        ExpectNear(t.Up(), target->Up());
    }
}

TEST_F(TransformFollowerTest, TheAnsweredPoseIsTheOneTheNextLatePassWrites) {
    auto* follower = Follower<OffsetFollower>("Hand", {0.1f, -0.2f, 0.4f});
    follower->rotationOffset = {20, -35, 5};
    follower->SetFollowTransform(target);
    EXPECT_EQ(follower->GetFollowTransform(), target);
    target->SetPositionAndRotation({-1, 1.5f, 2}, Math::Euler(10, 60, -20));
    // Read after the target has moved but before the step, so the getters must work from the
    // target's present pose and not from what the follower last wrote.
    const Vector3 position = follower->GetFollowPosition();
    const Quaternion rotation = follower->GetFollowRotation();
    world.Step();
    ExpectNear(follower->GetTransform().Position(), position);
    ExpectSameRotation(follower->GetTransform().Rotation(), rotation);
    // The offset stands on the right of the product, which applies it in the target's own frame.
    ExpectSameRotation(rotation, target->Rotation() * Math::Euler(20, -35, 5));
}

TEST_F(TransformFollowerTest, WithoutATargetThereIsNoFollowTransform) {
    auto* follower = Follower<OffsetFollower>("Hand", {0, 0, 0});
    EXPECT_EQ(follower->GetFollowTransform(), nullptr);
    // The position must survive the step untouched, hence the exact comparison instead of a
    // tolerance.
    follower->GetTransform().SetPosition({4, 5, 6});
    world.Step();
    EXPECT_EQ(follower->GetTransform().Position(), Vector3(4, 5, 6));
}

} // namespace
