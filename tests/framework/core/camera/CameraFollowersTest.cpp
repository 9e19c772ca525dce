/*
 * Checks how scene objects place and turn themselves relative to the player's head: billboards,
 * look-at followers with and without damping, a tracking copy and a one-time front positioner. The
 * fixture sets up a camera rig by hand, with a bare transform as the head, so no camera template
 * or headset is involved. A test moves that head, builds a configured component, and compares its
 * pose either straight after activation, which snaps, or after stepping the world, which runs the
 * per-frame update. The head pointer is null until the rig has been initialised, so that call
 * comes before any move of the head.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/core/camera/Billboard.h"
#include "framework/core/camera/CameraDampedLookAtFollower.h"
#include "framework/core/camera/CameraFrontPositioner.h"
#include "framework/core/camera/CameraLookAtFollower.h"
#include "framework/core/camera/CameraManager.h"
#include "framework/core/camera/CameraTrackingFollower.h"
#include "framework/core/Layers.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "tests/support/ExpectNear.h"

using namespace ZUNT::VR;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;
namespace Math = Engine::Math;

namespace {

using TestSupport::ExpectNear;

// The damping test works out its expected angles by hand from this, so it has to match the time by
// which one world step advances.
constexpr float kFrame = 1.0f / 60.0f;

// Compares by the angle between the two rotations, in degrees, so different Euler angles that
// describe the same rotation count as equal. The printed Euler angles serve the failure message
// alone.
void ExpectRotation(const Quaternion& actual, const Quaternion& expected, float tolerance = 0.05f) {
    const Vector3 e = Math::EulerAngles(actual);
    EXPECT_LT(Math::Angle(actual, expected), tolerance) << "euler " << e.x << ", " << e.y << ", " << e.z;
}

class CameraFollowersTest : public ::testing::Test {
protected:
    /// The camera rig with its head (the rendering camera's transform) under the root.
    void InitializeRig() {
        rig = CameraManager::Instance();
        head = &world.CreateObject("Head", rig->GetSceneObject())->GetTransform();
        rig->cameraTransform = head;
        // Set by hand in place of a call to Initialize(), which would build a camera from a
        // template. The flag alone is not enough: a rig without a camera transform counts as
        // absent.
        rig->initialized = true;
    }
    void Look(const Vector3& position, const Vector3& euler) {
        head->SetPositionAndRotation(position, Math::Euler(euler));
    }

    /// A component on a new object, with its scene data set before creation.
    template <class T, class Setup>
    T* Make(const Vector3& position, Setup setup) {
        SceneObject* object = world.CreateObject("Follower");
        // The object stays inactive while the component is added and set up, so the activation at
        // the end is the first moment at which the component acts, and it sees the final settings.
        // Otherwise it would snap with its defaults as soon as it was added.
        object->SetActive(false);
        object->GetTransform().SetPosition(position);
        T* component = object->AddComponent<T>();
        setup(*component);
        object->SetActive(true);
        return component;
    }

    void Wall(const Vector3& center, int layer) {
        SceneObject* wall = world.CreateObject("Wall");
        wall->GetTransform().SetPosition(center);
        wall->SetLayer(layer);
        // A slab 0.02 deep along z, so its near face lies 0.01 in front of the centre. A caller
        // that needs an exact distance to the face adds that 0.01.
        wall->AddComponent<Engine::BoxCollider>()->SetSize(Vector3(10, 10, 0.02f));
    }

    Engine::World world;
    CameraManager* rig = nullptr;
    Transform* head = nullptr;
};

// --- billboard --------------------------------------------------------------------

TEST_F(CameraFollowersTest, BillboardFacesTheCameraOnTheChosenAxes) {
    InitializeRig();
    Look(Vector3(5, 10, 5), Vector3(0, 0, 0));
    auto* full = Make<Billboard>(Vector3(0), [](Billboard&) {});
    auto* upright = Make<Billboard>(Vector3(0), [](Billboard& b) {
        b.followXRotation = false;
        b.followZRotation = false;
    });
    auto* canvas = Make<Billboard>(Vector3(0), [](Billboard& b) { b.flipForCanvas = true; });

    // Activation snaps at once.
    const Vector3 toCamera = Math::Normalize(Vector3(5, 10, 5));
    ExpectNear(full->GetTransform().Forward(), toCamera);
    ExpectNear(canvas->GetTransform().Forward(), -toCamera);
    // Yaw only: upright whatever the camera's height.
    ExpectRotation(upright->GetTransform().Rotation(), Math::Euler(0, 45, 0));

    // The camera is now below the object and along negative x: the yaw is atan2(-3, 0) = -90
    // degrees, the same as 270. The height of -20 would tip the upright billboard if pitch leaked
    // in.
    Look(Vector3(-3, -20, 0), Vector3(0, 0, 0));
    world.Step();
    ExpectRotation(upright->GetTransform().Rotation(), Math::Euler(0, 270, 0));
    ExpectNear(upright->GetTransform().Up(), Vector3(0, 1, 0));
    ExpectNear(full->GetTransform().Forward(), Math::Normalize(Vector3(-3, -20, 0)));
}

TEST_F(CameraFollowersTest, BillboardUnfollowedAxesKeepItsOwnLastAngles) {
    InitializeRig();
    Look(Vector3(0, 0, 5), Vector3(0));
    auto* billboard = Make<Billboard>(Vector3(0), [](Billboard& b) {
        b.followXRotation = false;
        b.currentRotation = Math::Euler(20, 0, 0);
    });
    ExpectRotation(billboard->currentRotation, Math::Euler(20, 0, 0));
    // The camera moves to the side, which changes the yaw from 0 to 90. The pitch of 20 has to
    // come through the update and not fall back to 0.
    Look(Vector3(5, 0, 0), Vector3(0));
    world.Step();
    ExpectRotation(billboard->GetTransform().Rotation(), Math::Euler(20, 90, 0));
}

TEST_F(CameraFollowersTest, NothingMovesBeforeTheRigIsInitialised) {
    auto* billboard = Make<Billboard>(Vector3(1, 0, 0), [](Billboard&) {});
    auto* lookAt = Make<CameraLookAtFollower>(Vector3(2, 0, 0), [](CameraLookAtFollower&) {});
    auto* damped = Make<CameraDampedLookAtFollower>(Vector3(3, 0, 0), [](CameraDampedLookAtFollower&) {});
    auto* tracking = Make<CameraTrackingFollower>(Vector3(4, 0, 0), [](CameraTrackingFollower&) {});
    billboard->GetTransform().SetRotation(Math::Euler(0, 10, 0));
    world.RunFrames(3);
    EXPECT_FALSE(CameraManager::HasInstance());  // asking did not create the rig
    ExpectRotation(billboard->GetTransform().Rotation(), Math::Euler(0, 10, 0));
    ExpectNear(lookAt->GetTransform().Position(), Vector3(2, 0, 0));
    ExpectNear(damped->GetTransform().Position(), Vector3(3, 0, 0));
    ExpectNear(tracking->GetTransform().Position(), Vector3(4, 0, 0));

    // A rig that exists but has no camera yet counts as not there.
    CameraManager::Instance();
    world.RunFrames(2);
    ExpectNear(lookAt->GetTransform().Position(), Vector3(2, 0, 0));
    ExpectNear(tracking->GetTransform().Position(), Vector3(4, 0, 0));
}

// --- look-at followers ----------------------------------------------------------------

TEST_F(CameraFollowersTest, LookAtFollowerDistanceAndScale) {
    // The follower sits at the distance of the first surface along the view, held at 0.15 or more,
    // and at 800 when nothing on its layers is hit. The scale grows in step: at distance 3 the
    // default scale (2, 1, 0.5) becomes (6, 3, 1.5).
    struct Case {
        const char* label;
        int wallLayer;  // -1: no wall
        float wallDistance;
        float expected;
    };
    const Case cases[] = {
        {"wall too close is held at the minimum", Layers::EnvironmentGeometry, 0.05f, 0.15f},
        {"on the first surface hit", Layers::CameraLookAtPositioning, 3.0f, 3.0f},
        {"other layers are seen through", Layers::Ground, 3.0f, 800.0f},
        {"nothing hit", -1, 0.0f, 800.0f},
    };
    InitializeRig();
    const Vector3 eyes(1, 1.5f, -2);
    head->SetPositionAndRotation(eyes, Math::Euler(0, 0, 0));
    const Vector3 forward(0, 0, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The wall's near face at the given distance in front of the eyes.
        if (c.wallLayer >= 0) Wall(eyes + forward * (c.wallDistance + 0.01f), c.wallLayer);
        auto* follower = Make<CameraLookAtFollower>(Vector3(0), [](CameraLookAtFollower& f) {
            f.GetTransform().SetLocalScale(Vector3(2, 1, 0.5f));
            f.EnableAutomaticScaling();
        });
        ExpectNear(follower->defaultScale, Vector3(2, 1, 0.5f));
        ExpectNear(follower->GetTransform().Position(), eyes + forward * c.expected, 1e-3f * c.expected);
        ExpectNear(follower->GetTransform().LocalScale(), Vector3(2, 1, 0.5f) * c.expected, 1e-3f * c.expected);
        // Both objects go before the next case, because a leftover wall could stop its view ray
        // and walls are looked up by name. The last case has no wall, so the lookup gives null
        // there.
        for (SceneObject* o : {world.FindObject("Wall"), &follower->Owner()})
            if (o) world.Destroy(o);
        world.Step();
    }
}

TEST_F(CameraFollowersTest, LookAtFollowerFixedDistanceAndAxes) {
    InitializeRig();
    Look(Vector3(0, 1.5f, 0), Vector3(30, 60, 10));
    auto* follower = Make<CameraLookAtFollower>(Vector3(0), [](CameraLookAtFollower& f) {
        f.automaticallyScaleToDistance = true;
        f.followZRotation = false;
    });
    follower->SetFixedUnscaledDistance(2.0f);
    EXPECT_FALSE(follower->automaticallyScaleToDistance);
    world.Step();
    const Vector3 forward = Math::Forward(Math::Euler(30, 60, 10));
    ExpectNear(follower->GetTransform().Position(), Vector3(0, 1.5f, 0) + forward * 2.0f);
    // The scale equals the distance, 2 on each axis, although the automatic flag is now false.
    ExpectNear(follower->GetTransform().LocalScale(), Vector3(2.0f));
    // An unfollowed axis is 0 here, not the last value.
    ExpectRotation(follower->GetTransform().Rotation(), Math::Euler(30, 60, 0));
}

TEST_F(CameraFollowersTest, DampedFollowerCatchesUpFasterTheFurtherItLags) {
    struct Case {
        float lag;
        float speed;
    };
    // 4 closes per second when aligned, 8 when facing away.
    const Case cases[] = {{180.0f, 8.0f}, {90.0f, 6.0f}, {1.0f, 4.0f + 4.0f / 180.0f}};
    InitializeRig();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lag);
        Look(Vector3(0, 1, 0), Vector3(0, 0, 0));
        auto* follower = Make<CameraDampedLookAtFollower>(Vector3(0), [](CameraDampedLookAtFollower&) {});
        ExpectRotation(follower->currentRotation, Engine::IdentityRotation());  // activation snaps
        Look(Vector3(0, 1, 0), Vector3(0, c.lag, 0));
        world.Step();
        const float left = Math::Angle(follower->currentRotation, head->Rotation());
        EXPECT_NEAR(left, c.lag * (1.0f - c.speed * kFrame), c.lag * 1e-3f + 1e-3f);
        // Placed along its own lagging direction, not the view.
        ExpectNear(follower->GetTransform().Position(), Vector3(0, 1, 0) + Math::Forward(follower->currentRotation));
        world.Destroy(&follower->Owner());
        world.Step();
    }
}

TEST_F(CameraFollowersTest, DampedFollowerTimeSource) {
    InitializeRig();
    // Stops scaled time while frames still run. The first follower keeps the default, which is
    // unscaled time; the second opts out and so has no time in which to catch up.
    world.time.timeScale = 0.0f;
    Look(Vector3(0), Vector3(0));
    auto* unscaled = Make<CameraDampedLookAtFollower>(Vector3(0), [](CameraDampedLookAtFollower&) {});
    auto* scaled = Make<CameraDampedLookAtFollower>(Vector3(0), [](CameraDampedLookAtFollower& f) { f.useUnscaledTime = false; });
    Look(Vector3(0), Vector3(0, 40, 0));
    world.RunFrames(10);
    // From a lag of 40, ten frames at 4 to 5 closes per second leave about 18 degrees, under the
    // limit of 24. The margin keeps the check independent of the exact curve.
    EXPECT_LT(Math::Angle(unscaled->currentRotation, head->Rotation()), 40.0f * 0.6f);  // moves while paused
    ExpectRotation(scaled->currentRotation, Engine::IdentityRotation());
}

TEST_F(CameraFollowersTest, DampedFollowerClampStaysInTheCone) {
    InitializeRig();
    Look(Vector3(0), Vector3(0));
    auto* follower = Make<CameraDampedLookAtFollower>(Vector3(0), [](CameraDampedLookAtFollower& f) {
        f.clampAngleY = {true, 30.0f};
    });
    // The head keeps turning faster than the follower catches up, both ways.
    for (int i = 1; i <= 40; ++i) {
        // Yaw climbs 6 degrees a frame to 120, then drops 9 a frame to -60. At a lag of 30 the
        // damping closes about 4.67 / 60 * 30 = 2.3 degrees a frame, so the clamp has to do the
        // rest in both directions.
        const float yaw = i <= 20 ? 6.0f * i : 120.0f - 9.0f * (i - 20);
        Look(Vector3(0), Vector3(0, yaw, 0));
        world.Step();
        // The follower's rotation as seen from the head. A yaw of -30 may come out as 330, and
        // DeltaAngle folds that back before the limit is checked.
        const Vector3 rel = Math::EulerAngles(Math::Inverse(head->Rotation()) * follower->GetTransform().Rotation());
        EXPECT_LE(std::fabs(Math::DeltaAngle(0.0f, rel.y)), 30.0f + 1e-2f) << "frame " << i;
    }
    // Lagging to the far side of the cone: exactly at its edge.
    const Vector3 rel = Math::EulerAngles(Math::Inverse(head->Rotation()) * follower->currentRotation);
    EXPECT_NEAR(std::fabs(Math::DeltaAngle(0.0f, rel.y)), 30.0f, 1e-2f);
}

// --- tracking follower ------------------------------------------------------------------

TEST_F(CameraFollowersTest, TrackingFollowerCopiesMirrorsAndFlips) {
    InitializeRig();
    // The rig stands away from the origin so that world and local position differ: 3 + 0.1 = 3.1
    // on z against 0.1. It is not turned, so local and world rotation agree.
    rig->GetTransform().SetPosition(Vector3(0, 0, 3));
    head->SetLocalPosition(Vector3(0.2f, 1.6f, 0.1f));
    head->SetLocalRotation(Math::Euler(0, 30, 10));  // turned right, rolled
    struct Case {
        const char* label;
        bool useLocalPosition, mirror, flip;
        Vector3 position;
        Quaternion rotation;
    };
    // Mirroring changes the yaw from 30 to -30 but leaves x at 0.2, so the position is not
    // mirrored. The flip multiplies on the right, which makes it a half turn about the head's own,
    // rolled up axis and not the world's.
    const Case cases[] = {
        {"copy", false, false, false, {0.2f, 1.6f, 3.1f}, Math::Euler(0, 30, 10)},
        {"local position", true, false, false, {0.2f, 1.6f, 0.1f}, Math::Euler(0, 30, 10)},
        {"mirror: yaw reversed, roll kept", false, true, false, {0.2f, 1.6f, 3.1f}, Math::Euler(0, -30, 10)},
        {"flip", false, false, true, {0.2f, 1.6f, 3.1f}, Math::Euler(0, 30, 10) * Math::Euler(0, 180, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts at (9, 9, 9), away from the expected positions. No step follows, so the checks
        // cover the snap on activation.
        auto* follower = Make<CameraTrackingFollower>(Vector3(9), [&c](CameraTrackingFollower& f) {
            f.useLocalPosition = c.useLocalPosition;
            f.mirror = c.mirror;
            f.flip = c.flip;
        });
        ExpectNear(follower->GetTransform().Position(), c.position);
        ExpectRotation(follower->GetTransform().Rotation(), c.rotation);
    }
}

TEST_F(CameraFollowersTest, TrackingFollowerStopsWhileDisabled) {
    InitializeRig();
    auto* follower = Make<CameraTrackingFollower>(Vector3(0), [](CameraTrackingFollower&) {});
    Look(Vector3(1, 2, 3), Vector3(0));
    world.Step();
    ExpectNear(follower->GetTransform().Position(), Vector3(1, 2, 3));
    follower->Disable();
    Look(Vector3(4, 5, 6), Vector3(0));
    world.Step();
    ExpectNear(follower->GetTransform().Position(), Vector3(1, 2, 3));
    follower->Enable();  // snaps on the spot
    ExpectNear(follower->GetTransform().Position(), Vector3(4, 5, 6));
}

// --- front positioner -------------------------------------------------------------------

TEST_F(CameraFollowersTest, FrontPositionerPlacesOnceInFrontAndAboveTheLowerBound) {
    using PositionType = CameraFrontPositioner::PositionType;
    struct Case {
        const char* label;
        PositionType type;
        Vector3 eyes;
        Vector3 expected;
    };
    // Looking steeply down and turned 90 to the right.
    const Case cases[] = {
        {"along the horizontal view", PositionType::RelativeToCamera, {0, 1, 0}, {2, 1, 0}},
        {"along the world's forward", PositionType::Absolute, {0, 1, 0}, {0, 1, 2}},
        {"held above the lower bound", PositionType::Absolute, {0, 0.2f, 0}, {0, 0.5f, 2}},
    };
    InitializeRig();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // With a pitch of 80 the view points mostly down, but just its horizontal part counts. Yaw
        // 90 makes that +x, so a distance of 2 puts the object at (2, 1, 0), still at eye height.
        Look(c.eyes, Vector3(80, 90, 0));
        auto* positioner = Make<CameraFrontPositioner>(Vector3(0), [&c](CameraFrontPositioner& p) {
            p.positionType = c.type;
            p.distance = 2.0f;
            p.yLowerBounds = 0.5f;
        });
        ExpectNear(positioner->GetTransform().Position(), c.expected);
        ExpectRotation(positioner->GetTransform().Rotation(), Engine::IdentityRotation());  // not facing

        // It does not follow afterwards.
        Look(Vector3(5, 5, 5), Vector3(0));
        world.RunFrames(2);
        ExpectNear(positioner->GetTransform().Position(), c.expected);
    }
}

TEST_F(CameraFollowersTest, FrontPositionerFacesTheCameraOnTheChosenAxes) {
    InitializeRig();
    Look(Vector3(0), Vector3(0));
    struct Case {
        const char* label;
        bool flip, followX;
        Quaternion rotation;
    };
    // Held up at (0, 1, 2) by the lower bound: facing back at the eyes means looking down.
    const float pitch = std::atan2(1.0f, 2.0f) * Math::Rad2Deg;
    const Case cases[] = {
        {"facing", false, true, Math::Euler(pitch, 180, 0)},
        {"flipped", true, true, Math::Euler(-pitch, 0, 0)},
        {"yaw only", false, false, Math::Euler(0, 180, 0)},
        {"flipped yaw only", true, false, Math::Euler(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto* positioner = Make<CameraFrontPositioner>(Vector3(0), [&c](CameraFrontPositioner& p) {
            p.distance = 2.0f;
            p.yLowerBounds = 1.0f;
            p.faceCamera = true;
            p.flipFace = c.flip;
            p.followXRotation = c.followX;
        });
        ExpectNear(positioner->GetTransform().Position(), Vector3(0, 1, 2));
        ExpectRotation(positioner->GetTransform().Rotation(), c.rotation);
    }
}

TEST_F(CameraFollowersTest, FrontPositionerActivatedBeforeTheRigWaitsForIt) {
    auto* positioner = Make<CameraFrontPositioner>(Vector3(0, 0, -1), [](CameraFrontPositioner& p) {
        p.distance = 1.0f;
        p.yLowerBounds = -10.0f;
    });
    world.RunFrames(3);
    ExpectNear(positioner->GetTransform().Position(), Vector3(0, 0, -1));

    InitializeRig();
    Look(Vector3(3, 1, 0), Vector3(0));
    world.Step();  // the frame in which it sees the rig ready
    ExpectNear(positioner->GetTransform().Position(), Vector3(0, 0, -1));
    // The placement comes one frame after the positioner sees the rig ready: eyes at (3, 1, 0)
    // plus 1 along the view gives (3, 1, 1).
    world.Step();
    ExpectNear(positioner->GetTransform().Position(), Vector3(3, 1, 1));
    Look(Vector3(0), Vector3(0));
    world.RunFrames(3);
    ExpectNear(positioner->GetTransform().Position(), Vector3(3, 1, 1));

    // Each activation places it again, at once now that the rig is ready.
    positioner->Owner().SetActive(false);
    positioner->Owner().SetActive(true);
    ExpectNear(positioner->GetTransform().Position(), Vector3(0, 0, 1));
}

} // namespace
