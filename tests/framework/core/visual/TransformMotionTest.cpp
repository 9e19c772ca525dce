/*
 * Drives the components that follow, spin or move a transform by stepping a small world frame by
 * frame and comparing the resulting poses with values worked out by hand. Each fixture owns its
 * world, so objects, time scale and console output belong to one test. The follower tests also
 * need a camera rig, which they set up by hand at a chosen moment, because what happens before and
 * after the rig is ready is part of what they check. The rotator and translator tests need no rig
 * and configure their component through a factory method before it runs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/core/camera/CameraManager.h"
#include "framework/core/camera/CameraTransformFollower.h"
#include "framework/core/visual/DampedTransformFollower.h"
#include "framework/core/visual/TransformFollower.h"
#include "framework/core/visual/TransformRotator.h"
#include "framework/core/visual/TransformTranslator.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "tests/support/ExpectNear.h"

using namespace ZUNT::VR;
using Engine::ConsoleCapture;
using Engine::LogSeverity;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;
namespace Math = Engine::Math;

namespace {

using TestSupport::ExpectNear;

// Length in seconds of one world step at normal time scale. Expected values build on it: a speed
// of 6 units per second gives 0.1 units per step.
constexpr float kFrame = 1.0f / 60.0f;

// Tolerance is the angle in degrees between the two rotations, not a limit per Euler component.
// The Euler values in the message only help to read a failure, since one rotation can be written
// as several triples.
void ExpectEuler(const Quaternion& q, const Vector3& expected, float tolerance = 0.05f) {
    // Compare as rotations so that 359.99 and 0 agree.
    EXPECT_LT(Math::Angle(q, Math::Euler(expected)), tolerance)
        << "euler " << Math::EulerAngles(q).x << ", " << Math::EulerAngles(q).y << ", " << Math::EulerAngles(q).z;
}

// Fixture for the follower tests. It starts without a usable rig, so a test that needs the camera
// calls InitializeRig first, and one that checks the waiting state leaves it out or calls it late.
class TransformMotionTest : public ::testing::Test {
protected:
    /// The camera rig with its head (the rendering camera's transform) under the root.
    void InitializeRig() {
        // Writes the rig's fields directly, so the tests decide in which frame the rig becomes
        // ready. The camera transform is assigned before the initialized flag, so the rig is never
        // marked ready without a camera.
        CameraManager* rig = CameraManager::Instance();
        head = &world.CreateObject("Head", rig->GetSceneObject())->GetTransform();
        rig->cameraTransform = head;
        rig->initialized = true;
    }

    Transform& Place(const char* name, const Vector3& position, const Quaternion& rotation = Engine::IdentityRotation()) {
        Transform& t = world.CreateObject(name)->GetTransform();
        t.SetPositionAndRotation(position, rotation);
        return t;
    }

    // The follower starts at the origin without a target. Tests set its options first and then
    // call SetFollowTransform, because that call already snaps the follower with the options in
    // force.
    template <class T>
    T* MakeFollower(const char* name = "Follower") {
        return world.CreateObject(name)->AddComponent<T>();
    }

    Engine::World world;
    // Null until InitializeRig has run, so a test may only move the head after that call. The
    // object belongs to the world.
    Transform* head = nullptr;
};

// --- followers ------------------------------------------------------------------

TEST_F(TransformMotionTest, OffsetTurnsWithTheHeadingOnlyAndNeverTilts) {
    // With yaw 90 the target's forward points along +x, so the offset (0, 1, 2) becomes (2, 1, 0)
    // and the follower lands on (2, 1, 5). If the 45 degree pitch counted as well, the height
    // would no longer be exactly 1. Seen from the camera at the origin the target lies along +z,
    // which leaves the offset unturned and gives (0, 1, 7).
    InitializeRig();
    head->SetPosition(Vector3(0, 0, 0));
    struct Case {
        const char* label;
        bool absolute;
        bool relativeToCamera;
        Vector3 expected;
    };
    // Target at (0, 0, 5), yawed 90 and pitched 45; offset (0, 1, 2).
    const Case cases[] = {
        {"absolute", true, false, {0, 1, 7}},
        {"along the target's heading", false, false, {2, 1, 5}},
        {"away from the camera", false, true, {0, 1, 7}},
    };
    Transform& target = Place("Target", Vector3(0, 0, 5), Math::Euler(45, 90, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto* follower = MakeFollower<TransformFollower>();
        follower->positionOffset = Vector3(0, 1, 2);
        follower->offsetAbsolute = c.absolute;
        follower->offsetRelativeToCamera = c.relativeToCamera;
        // No step follows: SetFollowTransform itself must place the follower, so the options above
        // have to be set before it.
        follower->SetFollowTransform(&target);
        ExpectNear(follower->GetTransform().Position(), c.expected);
        ExpectNear(follower->currentPosition, Vector3(0, 0, 5));  // before the offset
        ExpectEuler(follower->GetTransform().Rotation(), Vector3(45, 90, 0));
    }
}

TEST_F(TransformMotionTest, FollowsEveryLatePassAndMatchesOnlyTheChosenAxes) {
    // Only y is followed. The seeded rotation supplies x = 5 and z = 7 while the target supplies y
    // = 20, and after the target turns to 200 the same 5 and 7 must still be there.
    InitializeRig();
    Transform& target = Place("Target", Vector3(1, 2, 3), Math::Euler(10, 20, 30));
    auto* follower = MakeFollower<TransformFollower>();
    follower->followXRotation = false;
    follower->followZRotation = false;
    follower->currentRotation = Math::Euler(5, 0, 7);  // its last rotation keeps the unfollowed axes
    follower->SetFollowTransform(&target);
    ExpectEuler(follower->GetTransform().Rotation(), Vector3(5, 20, 7));

    target.SetPositionAndRotation(Vector3(-4, 0, 8), Math::Euler(0, 200, 0));
    // The target moved after the snap, so only the follower's own per-frame update can bring it to
    // the new pose.
    world.Step();
    ExpectNear(follower->GetTransform().Position(), Vector3(-4, 0, 8));
    ExpectEuler(follower->GetTransform().Rotation(), Vector3(5, 200, 7));
}

TEST_F(TransformMotionTest, FaceCameraTurnsFromThePreviousPositionAndKeepsUnfollowedAxes) {
    // Rotation is worked out before the position is updated, so the facing lags one pass behind a
    // jump. In the first pass the follower still stands at the origin and the camera is straight
    // ahead at yaw 0, although the follower ends that pass at (10, 0, 0).
    InitializeRig();
    head->SetPosition(Vector3(0, 4, 5));
    Transform& target = Place("Target", Vector3(10, 0, 0));
    auto* follower = MakeFollower<TransformFollower>();
    follower->rotationFollowType = TransformFollower::RotationFollowType::FaceCamera;
    follower->followXRotation = false;
    follower->followZRotation = false;

    // The first snap faces the camera from where the follower stood (the origin).
    follower->SetFollowTransform(&target);
    ExpectEuler(follower->GetTransform().Rotation(), Vector3(0, 0, 0));
    ExpectNear(follower->GetTransform().Position(), Vector3(10, 0, 0));
    EXPECT_NEAR(Math::Up(follower->GetTransform().Rotation()).y, 1.0f, 1e-5f);  // upright despite the camera's height

    // From (10, 0, 0) the camera lies toward (-10, 0, 5): a turn about the vertical only.
    world.Step();
    // atan2(-10, 5) is about -63.4 degrees, so the expected yaw is about 296.6. The camera's
    // height of 4 does not enter, because x rotation is not followed.
    const float yaw = std::atan2(-10.0f, 5.0f) * Math::Rad2Deg + 360.0f;
    ExpectEuler(follower->GetTransform().Rotation(), Vector3(0, yaw, 0));
}

TEST_F(TransformMotionTest, WithoutTargetOrRigTheObjectStaysWhereItIs) {
    // The target is set while there is no rig yet. The request must be remembered rather than
    // dropped, since the same follower is expected at the target later without a second call.
    Transform& target = Place("Target", Vector3(3, 0, 3));
    auto* beforeRig = MakeFollower<TransformFollower>("BeforeRig");
    beforeRig->GetTransform().SetPosition(Vector3(-1, 0, 0));
    beforeRig->SetFollowTransform(&target);
    world.RunFrames(3);
    ExpectNear(beforeRig->GetTransform().Position(), Vector3(-1, 0, 0));

    InitializeRig();
    auto* untargeted = MakeFollower<DampedTransformFollower>("Untargeted");
    untargeted->GetTransform().SetPosition(Vector3(0, 5, 0));
    world.RunFrames(3);
    ExpectNear(untargeted->GetTransform().Position(), Vector3(0, 5, 0));
    ExpectNear(beforeRig->GetTransform().Position(), Vector3(3, 0, 3));  // follows once the rig is there

    // A followed object that is destroyed reads as unset.
    world.Destroy(&target.Owner());
    world.Step();
    // Moves the follower away from its last followed position. Had it kept using the lost target
    // or a stored position, the next step would pull it back to (3, 0, 3).
    beforeRig->GetTransform().SetPosition(Vector3(9, 9, 9));
    world.Step();
    ExpectNear(beforeRig->GetTransform().Position(), Vector3(9, 9, 9));
}

TEST_F(TransformMotionTest, CameraTransformFollowerIgnoresRequestsAndBindsToTheCameraOnceTheRigIsReady) {
    auto* follower = MakeFollower<CameraTransformFollower>();
    Transform& other = Place("Other", Vector3(7, 0, 0));
    // Gives the follower frames to start and wait for the rig before the request arrives, so the
    // refusal is checked in the waiting state. The last lines repeat the request once it is bound.
    world.RunFrames(2);
    follower->SetFollowTransform(&other);
    world.Step();
    EXPECT_FALSE(follower->followTransform);
    ExpectNear(follower->GetTransform().Position(), Vector3(0, 0, 0));

    InitializeRig();
    head->SetPosition(Vector3(1, 1.5f, 2));
    head->SetRotation(Math::Euler(0, 45, 0));
    world.Step();
    EXPECT_EQ(follower->followTransform.Get(), head);
    ExpectNear(follower->GetTransform().Position(), Vector3(1, 1.5f, 2));
    ExpectEuler(follower->GetTransform().Rotation(), Vector3(0, 45, 0));

    follower->SetFollowTransform(&other);
    EXPECT_EQ(follower->followTransform.Get(), head);
}

TEST_F(TransformMotionTest, CameraTransformFollowerSwitchedOffBeforeTheRigStillBindsWhenBack) {
    // Switching the object off ends the routine that waits for the rig, and the rig becomes ready
    // while the follower is off. Binding therefore has to be taken up again on reactivation, or
    // the follower would stay unbound for good.
    auto* follower = MakeFollower<CameraTransformFollower>();
    world.Step();
    follower->Owner().SetActive(false);  // drops its waiting routine
    InitializeRig();
    head->SetPosition(Vector3(0, 2, 0));
    world.Step();
    follower->Owner().SetActive(true);
    world.Step();
    EXPECT_EQ(follower->followTransform.Get(), head);
    ExpectNear(follower->GetTransform().Position(), Vector3(0, 2, 0));
}

TEST_F(TransformMotionTest, DampedFollowerSwingsAlongAnArcAboutTheWorldOrigin) {
    // Both target positions lie 10 units from the world origin, a quarter turn apart. Each step
    // closes 5 * 1/60, one twelfth, of the remaining angle: 90 becomes 82.5, then about 75.6, and
    // about 6.6 degrees are left after 30 steps.
    InitializeRig();
    Transform& target = Place("Target", Vector3(10, 0, 0));
    auto* follower = MakeFollower<DampedTransformFollower>();
    follower->SetFollowTransform(&target);
    ExpectNear(follower->GetTransform().Position(), Vector3(10, 0, 0));

    target.SetPosition(Vector3(0, 0, 10));
    float remaining = 90.0f;
    for (int i = 0; i < 30; ++i) {
        world.Step();
        const Vector3 p = follower->GetTransform().Position();
        EXPECT_NEAR(Math::Magnitude(p), 10.0f, 1e-3f) << "frame " << i;  // the straight line would pass 7.07 from the origin
        const float left = Math::Angle(p, Vector3(0, 0, 10));
        EXPECT_NEAR(left, remaining * (1.0f - 5.0f * kFrame), 0.05f) << "frame " << i;
        // Uses the measured angle as the base for the next frame, so the tolerance applies to one
        // step and rounding errors do not add up over the loop.
        remaining = left;
    }
}

TEST_F(TransformMotionTest, DampedFollowerTimeSource) {
    struct Case {
        bool useUnscaledTime;
        bool moves;
    };
    InitializeRig();
    // With game time stopped only a follower on unscaled time can move. One twelfth of the gap
    // takes z from 1 to about 1.083, well past the 1.001 threshold, while the scaled follower
    // stays at 1.
    world.time.timeScale = 0.0f;
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.useUnscaledTime);
        Transform& target = Place("Target", Vector3(0, 0, 1));
        auto* follower = MakeFollower<DampedTransformFollower>();
        follower->useUnscaledTime = c.useUnscaledTime;
        follower->SetFollowTransform(&target);
        target.SetPosition(Vector3(0, 0, 2));
        world.Step();
        EXPECT_EQ(follower->GetTransform().Position().z > 1.001f, c.moves);
    }
}

// --- rotator ----------------------------------------------------------------------

class TransformRotatorTest : public ::testing::Test {
protected:
    // The object is inactive while its fields are filled, because startEnabled and angle are read
    // when the component wakes. Setting them on an active object would come too late to decide
    // whether it starts switched on.
    TransformRotator* MakeRotator(float angle, bool startEnabled) {
        SceneObject* object = world.CreateObject("Rotator");
        object->SetActive(false);  // scene data before creation
        auto* rotator = object->AddComponent<TransformRotator>();
        rotator->axis = Vector3(0, 1, 0);
        rotator->angle = angle;
        rotator->startEnabled = startEnabled;
        object->SetActive(true);
        return rotator;
    }
    float Yaw(const TransformRotator* r) const { return Math::EulerAngles(r->GetTransform().LocalRotation()).y; }

    Engine::World world;
};

TEST_F(TransformRotatorTest, SpinsAboutItsOwnAxisOnlyWhileOn) {
    TransformRotator* idle = MakeRotator(90, false);
    TransformRotator* spinning = MakeRotator(90, true);
    // Tilting the object separates its own y axis from the world's y axis, which would otherwise
    // give the same result.
    spinning->GetTransform().SetLocalRotation(Math::Euler(0, 0, 90));  // own y now lies along world -x
    EXPECT_FALSE(idle->IsEnabled());
    EXPECT_FLOAT_EQ(spinning->currentAngle, 90.0f);

    world.RunFrames(30);
    EXPECT_NEAR(Yaw(idle), 0.0f, 1e-4f);
    // 30 frames at 90 degrees per second make 45 degrees. The spin stands on the right of the
    // product, so it is applied in the object's own frame; on the left it would turn about the
    // world's y.
    const Quaternion turned = Math::Euler(0, 0, 90) * Math::AngleAxis(45, Vector3(0, 1, 0));
    EXPECT_LT(Math::Angle(spinning->GetTransform().LocalRotation(), turned), 0.1f);

    spinning->StopRotating();
    world.RunFrames(10);
    EXPECT_LT(Math::Angle(spinning->GetTransform().LocalRotation(), turned), 0.1f);
    idle->StartRotating();
    world.RunFrames(60);
    EXPECT_NEAR(Yaw(idle), 90.0f, 0.1f);
}

TEST_F(TransformRotatorTest, SmoothStopSlowsOverScaledSecondsThenSwitchesOff) {
    // The speed falls in a straight line from 90 to 0 over 2 seconds, so 45 is left after one. A
    // frame of the ramp changes it by 0.75, which the tolerance of 1 covers. The component stays
    // enabled until the ramp is done, since it still has to turn the object.
    TransformRotator* rotator = MakeRotator(90, true);
    world.Step();
    rotator->StopRotating(2.0f);
    world.RunSeconds(1.0);
    EXPECT_NEAR(rotator->currentAngle, 45.0f, 1.0f);
    EXPECT_TRUE(rotator->IsEnabled());
    world.RunSeconds(1.1);
    EXPECT_FALSE(rotator->IsEnabled());
    EXPECT_FLOAT_EQ(rotator->currentAngle, 0.0f);
}

TEST_F(TransformRotatorTest, SmoothingRunsOnScaledTimeEvenForAnUnscaledSpin) {
    // Two clocks are at work here: the spin uses unscaled time and turns 60 degrees in 60 frames,
    // while the ramp uses scaled time and makes no progress during the pause.
    TransformRotator* rotator = MakeRotator(60, true);
    rotator->useUnscaledTime = true;
    world.time.timeScale = 0.0f;
    world.Step();  // a paused frame, so the ramp's first step adds nothing
    rotator->StopRotating(1.0f);
    const float before = Yaw(rotator);
    world.RunFrames(60);
    EXPECT_NEAR(rotator->currentAngle, 60.0f, 1e-3f);  // the ramp waits for game time
    EXPECT_TRUE(rotator->IsEnabled());
    EXPECT_NEAR(Math::DeltaAngle(before, Yaw(rotator)), 60.0f, 0.1f);  // while the spin goes on
}

TEST_F(TransformRotatorTest, SmoothStartOfZeroSecondsIsFullSpeedAtOnceEvenWhilePaused) {
    // Zero seconds during a pause is the case where elapsed time over duration would be 0 / 0. The
    // isnan check guards the rotation against that, as a NaN would spoil the transform from then
    // on.
    TransformRotator* rotator = MakeRotator(90, false);
    world.time.timeScale = 0.0f;
    world.Step();
    rotator->StartRotating(0.0f);
    EXPECT_TRUE(rotator->IsEnabled());
    EXPECT_FLOAT_EQ(rotator->currentAngle, 90.0f);
    world.RunFrames(3);
    EXPECT_FLOAT_EQ(rotator->currentAngle, 90.0f);
    EXPECT_FALSE(std::isnan(Math::EulerAngles(rotator->GetTransform().LocalRotation()).y));

    // A smooth start ramps up from 0 over its seconds of scaled time.
    world.time.timeScale = 1.0f;
    TransformRotator* ramped = MakeRotator(90, false);
    // Runs one unpaused frame first, because the ramp takes its first step inside StartRotating
    // with the current frame's delta time. That step gives 90 / 60 = 1.5 at once; half a second
    // later about 46.5 is expected, with room for one more step.
    world.Step();
    ramped->StartRotating(1.0f);
    EXPECT_NEAR(ramped->currentAngle, 90.0f * kFrame, 1e-3f);
    world.RunSeconds(0.5);
    EXPECT_NEAR(ramped->currentAngle, 45.0f + 90.0f * kFrame, 1.6f);
}

// --- translator -----------------------------------------------------------------

class TransformTranslatorTest : public ::testing::Test {
protected:
    // Both ends are separate scene objects, so a test can destroy one while the translator is
    // under way. The translator is only configured here; moving begins with StartTranslating.
    TransformTranslator* MakeTranslator(const Vector3& from, const Vector3& to, float speed) {
        Transform& origin = world.CreateObject("Origin")->GetTransform();
        origin.SetPosition(from);
        Transform& destination = world.CreateObject("Destination")->GetTransform();
        destination.SetPosition(to);
        auto* translator = world.CreateObject("Translator")->AddComponent<TransformTranslator>();
        translator->SetTransforms(&origin, &destination);
        translator->SetSpeed(speed);
        return translator;
    }

    Engine::World world;
    // Counts arrivals. Callbacks that need telling apart add different amounts, such as 1, 10 or
    // 100.
    int finished = 0;
};

TEST_F(TransformTranslatorTest, MovesFacingItsPathAndStopsWithinOneStep) {
    TransformTranslator* translator = MakeTranslator(Vector3(0, 0, 0), Vector3(10, 0, 0), 6.0f);
    EXPECT_FALSE(translator->IsEnabled());  // off until started
    // Put somewhere else on purpose: StartTranslating must first set the object on the origin,
    // whatever its position was.
    translator->GetTransform().SetPosition(Vector3(-5, 0, 0));
    translator->StartTranslating([this] { ++finished; });
    ExpectNear(translator->GetTransform().Position(), Vector3(0, 0, 0));

    world.Step();
    ExpectNear(translator->GetTransform().Position(), Vector3(0.1f, 0, 0));
    ExpectEuler(translator->GetTransform().Rotation(), Vector3(0, 90, 0));

    // The 10 units need about 100 steps of 0.1, so two seconds leave time to spare and would
    // expose a second call of the callback. The object may stop up to one step short but must not
    // run past the destination.
    world.RunSeconds(2.0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(translator->IsEnabled());
    const float left = 10.0f - translator->GetTransform().Position().x;
    EXPECT_GE(left, -1e-4f);
    EXPECT_LE(left, 0.1f + 1e-4f);
    EXPECT_TRUE(translator->onFinished);  // kept after the call
}

TEST_F(TransformTranslatorTest, ZeroSpeedNeverArrivesAndOriginOnDestinationFinishesAtOnce) {
    TransformTranslator* stuck = MakeTranslator(Vector3(0, 0, 0), Vector3(0, 0, 5), 0.0f);
    stuck->StartTranslating([this] { ++finished; });
    world.RunSeconds(5.0);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(stuck->IsEnabled());

    // With equal ends the direction has zero length and gives no heading, so the rotation set
    // beforehand must survive. The callback still comes, in the first step rather than inside
    // StartTranslating.
    TransformTranslator* there = MakeTranslator(Vector3(2, 0, 2), Vector3(2, 0, 2), 1.0f);
    there->GetTransform().SetRotation(Math::Euler(0, 30, 0));
    there->StartTranslating([this] { finished += 10; });
    world.Step();
    EXPECT_EQ(finished, 10);
    EXPECT_FALSE(there->IsEnabled());
    ExpectEuler(there->GetTransform().Rotation(), Vector3(0, 30, 0));  // nothing to face: heading kept
}

TEST_F(TransformTranslatorTest, ArrivalCallbackMayStartTheNextLeg) {
    // At 60 units per second a step covers the whole leg, so five frames are enough for both legs.
    // The translator has to switch itself off before it calls back: done afterwards, it would
    // cancel the leg just started and finished would stay at 1 instead of 101.
    TransformTranslator* translator = MakeTranslator(Vector3(0, 0, 0), Vector3(0, 0, 1), 60.0f);
    std::function<void()> next = [this, translator] {
        ++finished;
        // Replaces the callback that is running.
        if (finished == 1) translator->StartTranslating([this] { finished += 100; });
    };
    translator->StartTranslating(next);
    world.RunFrames(5);
    EXPECT_EQ(finished, 101);
    EXPECT_FALSE(translator->IsEnabled());
}

TEST_F(TransformTranslatorTest, MissingEndsAreReportedNotFollowed) {
    ConsoleCapture capture{world.console};
    auto* lone = world.CreateObject("Lone")->AddComponent<TransformTranslator>();
    lone->StartTranslating([this] { ++finished; });
    EXPECT_FALSE(lone->IsEnabled());
    EXPECT_EQ(capture.Count(LogSeverity::Error, "Cannot start translating Lone without an origin and a destination"), 1);

    // 50 units at 1 unit per second cannot be covered in two frames, so the end can only come from
    // the lost destination. It switches the translator off without the callback, and the error
    // appears once because no later frame runs the check again.
    TransformTranslator* translator = MakeTranslator(Vector3(0, 0, 0), Vector3(0, 0, 50), 1.0f);
    translator->StartTranslating([this] { ++finished; });
    world.Destroy(&translator->destinationTransform->Owner());
    world.RunFrames(2);
    EXPECT_FALSE(translator->IsEnabled());
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(capture.Count(LogSeverity::Error, "destination of Translator is gone"), 1);
}

} // namespace
