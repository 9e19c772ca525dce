/*
 * Checks how a character's head and eyes ease toward a target and back, by stepping a world and
 * comparing weights, positions and angles with worked values. The head tests go through an
 * animator: its IK pass makes the component ease its weight and hand weights and position over.
 * The eyeball tests turn the eye transforms directly, with a clamp that limits the turn and a
 * moveWeight that blends between poses. Tests set the target first, then start looking and step;
 * with the usual speed of 2, a frame covers 1/30 of what is left.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/visual/CharacterEyeballController.h"
#include "framework/core/visual/CharacterLookAtIK.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

using namespace ZUNT::VR;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;
namespace Math = Engine::Math;

namespace {

// The frame length of a world made without options. The expected weights below are worked out from
// it.
constexpr float FRAME = 1.0f / 60.0f;

// --- CharacterLookAtIK ---------------------------------------------------------------

class CharacterLookAtIKTest : public testing::Test {
protected:
    // A guide with an animator whose upper layer asks for the IK pass; a
    // second IK layer shows the weight still eases once per frame.
    void Build(int ikLayers = 1) {
        auto controller = std::make_shared<Engine::AnimatorController>();
        controller->AddLayer("Base Layer").AddState("Idle");
        for (int i = 0; i < ikLayers; ++i) {
            Engine::AnimatorLayer& layer = controller->AddLayer("Look " + std::to_string(i));
            layer.ikPass = true;
            layer.AddState("Look");
        }
        guide = world.CreateObject("Guide");
        // Inactive until the animator is in place and the weights are set, because the component
        // looks for its animator at creation.
        guide->SetActive(false);
        animator = guide->AddComponent<Engine::Animator>(controller);
        look = guide->AddComponent<CharacterLookAtIK>();
        // In this order: head, body, clamp and easing speed. The first test reads the first three
        // back from the animator.
        look->SetWeights(0.8f, 0.3f, 0.6f, 2.0f);
        guide->SetActive(true);

        target = world.CreateObject("Camera");
        target->GetTransform().SetPosition(Vector3(1, 1.6f, 2));
    }

    // Owns the objects below. The pointers are null until Build() runs, so a test calls it first.
    Engine::World world;
    SceneObject* guide = nullptr;
    SceneObject* target = nullptr;
    Engine::Animator* animator = nullptr;
    CharacterLookAtIK* look = nullptr;
};

TEST_F(CharacterLookAtIKTest, WeightEasesInTowardOneAndHandsTheWeightsOver) {
    Build();
    EXPECT_EQ(look->animator.Get(), animator) << "the animator is found at creation";
    look->SetLookAtTarget(&target->GetTransform());
    look->StartLookAt();
    EXPECT_TRUE(look->LookingAt());

    float expected = 0.0f;
    for (int frame = 0; frame < 3; ++frame) {
        world.Step();
        // The weight gains a share of the remaining distance, not a fixed amount: 0.0333, then
        // 0.0656, then 0.0967.
        expected += (1.0f - expected) * FRAME * 2.0f;  // 1/30 of what is left
        EXPECT_NEAR(look->weight, expected, 1e-6f) << "frame " << frame;
    }
    const Engine::LookAtWeights& w = animator->LookAtWeight();
    EXPECT_NEAR(w.weight, expected, 1e-6f);
    EXPECT_FLOAT_EQ(w.bodyWeight, 0.3f);
    EXPECT_FLOAT_EQ(w.headWeight, 0.8f);
    // The animator is given no weight for the eyes.
    EXPECT_FLOAT_EQ(w.eyesWeight, 0.0f);
    EXPECT_FLOAT_EQ(w.clampWeight, 0.6f);
    EXPECT_EQ(animator->LookAtPosition(), Vector3(1, 1.6f, 2));

    // What is left shrinks by 29/30 in each frame, so after 600 frames it is far below the
    // tolerance.
    world.RunFrames(600);
    EXPECT_NEAR(look->weight, 1.0f, 1e-4f);
}

TEST_F(CharacterLookAtIKTest, StopFadesOutWhileTheHeadKeepsFacingTheLastPosition) {
    Build();
    look->SetLookAtTarget(&target->GetTransform());
    look->StartLookAt();
    world.RunFrames(600);
    const float start = look->weight;

    look->StopLookAt();
    // Moved after the stop, so reading the live target during the fade would give (-5, 0, 0) and
    // fail.
    target->GetTransform().SetPosition(Vector3(-5, 0, 0));
    world.Step();
    // The fade starts from the weight reached so far and takes 1/30 of it in the first frame.
    EXPECT_NEAR(look->weight, start - start * FRAME * 2.0f, 1e-6f) << "1/30 of the way to 0";
    EXPECT_EQ(animator->LookAtPosition(), Vector3(1, 1.6f, 2)) << "the fading head keeps its last target";
    world.RunFrames(600);
    EXPECT_NEAR(animator->LookAtWeight().weight, 0.0f, 1e-4f);
}

TEST_F(CharacterLookAtIKTest, SeveralIKLayersStillEaseOncePerFrame) {
    Build(2);
    look->SetLookAtTarget(&target->GetTransform());
    look->StartLookAt();
    world.Step();
    // Easing once for each IK layer would give 1/30 + 29/900, about 0.066, instead of 0.033.
    EXPECT_NEAR(look->weight, FRAME * 2.0f, 1e-6f);
}

TEST_F(CharacterLookAtIKTest, LookingAtADestroyedTargetKeepsTheLastPosition) {
    Build();
    look->SetLookAtTarget(&target->GetTransform());
    look->StartLookAt();
    // The component needs one frame with a living target to have a position that it can keep.
    world.Step();
    world.Destroy(target);
    world.Step();
    // Read after the target is gone, so the growth checked below happens without one.
    const float before = look->weight;
    world.Step();
    EXPECT_EQ(look->lookAtTarget.Get(), nullptr);
    EXPECT_EQ(animator->LookAtPosition(), Vector3(1, 1.6f, 2));
    EXPECT_GT(look->weight, before) << "still easing in";
}

// --- CharacterEyeballController --------------------------------------------------------

TEST(CharacterEyeballClampTest, ClampFactorFollowsTheConeAroundTheParentsForward) {
    struct Case {
        float clamp;
        float degreesOff;
        float factor;
    };
    // The factor is the share of the turn that the eyes may make: 1 aims fully, 0 keeps them at
    // rest. With a clamp of 0.5 it is still 1 at 45 degrees, partial at 135 and 0 straight behind.
    // The rows of 1 and above and of 0 and below hold the two special ranges, where the angle no
    // longer matters.
    const Case cases[] = {
        {0.5f, 0.0f, 1.0f},    // straight ahead
        {0.5f, 45.0f, 1.0f},   // inside the cone
        {0.5f, 135.0f, 0.597f},
        {0.5f, 180.0f, 0.0f},  // straight behind
        {0.1f, 180.0f, 0.0f},
        {0.9f, 180.0f, 0.0f},
        {0.9f, 0.0f, 1.0f},
        {1.0f, 0.0f, 0.0f},    // 1 or more keeps the eyes at rest
        {2.0f, 45.0f, 0.0f},
        {0.0f, 180.0f, 1.0f},  // 0 or less removes the limit
        {-1.0f, 120.0f, 1.0f},
    };
    // No eyeballs or target are set, since the factor comes from the clamp and the two directions
    // passed in.
    Engine::World world;
    auto* eyes = world.CreateObject("Face")->AddComponent<CharacterEyeballController>();
    const Vector3 forward(0, 0, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clamp " << c.clamp << ", " << c.degreesOff << " degrees off");
        eyes->angleClampFactor = c.clamp;
        // Turned about the vertical axis, so the angle between the two directions is degreesOff
        // itself.
        const Vector3 target = Math::AngleAxis(c.degreesOff, Vector3(0, 1, 0)) * forward;
        EXPECT_NEAR(eyes->GetClampAngleFactor(forward, target), c.factor, 1e-3f);
    }
}

class CharacterEyeballTest : public testing::Test {
protected:
    // A head turned 90 degrees to the right, with two eyeballs; the left one
    // has a tilted rest pose.
    void SetUp() override {
        head = world.CreateObject("Head");
        head->GetTransform().SetPosition(Vector3(0, 1.5f, 0));
        // The head's forward now points along x instead of z. A cone measured from the world's
        // forward would therefore give other results than one measured from the head.
        head->GetTransform().SetRotation(Math::Euler(0, 90, 0));
        left = world.CreateObject("LeftEye", head);
        left->GetTransform().SetLocalPosition(Vector3(-0.03f, 0, 0.1f));
        left->GetTransform().SetLocalRotation(leftRest);
        right = world.CreateObject("RightEye", head);
        right->GetTransform().SetLocalPosition(Vector3(0.03f, 0, 0.1f));

        // The head is the parent of the face and of both eyes, so the cone is centred on its
        // forward direction. The face stays inactive until the eyeballs are set, because creation
        // reads their rest poses.
        face = world.CreateObject("Face", head);
        face->SetActive(false);
        eyes = face->AddComponent<CharacterEyeballController>();
        eyes->leftEyeball = &left->GetTransform();
        eyes->rightEyeball = &right->GetTransform();
        // In this order: clamp, overall weight and movement speed.
        eyes->SetWeights(0.5f, 1.0f, 2.0f);
        face->SetActive(true);

        target = world.CreateObject("Target");
    }

    // The target at an angle from the head's forward, at eye height.
    void PlaceTarget(float degreesOff, float distance = 3.0f) {
        // The angle is applied in the head's own space and then turned with the head. Distance and
        // angle count from the head's centre; seen from an eye, which sits off that centre, the
        // angle differs slightly.
        const Vector3 dir = head->GetTransform().Rotation() * (Math::AngleAxis(degreesOff, Vector3(0, 1, 0)) * Vector3(0, 0, 1));
        target->GetTransform().SetPosition(head->GetTransform().Position() + dir * distance);
    }

    // Measured from the eye's own position, so 0 means that it looks straight at the target.
    float DegreesFromTarget(SceneObject* eye) const {
        const Transform& t = eye->GetTransform();
        return Math::Angle(t.Forward(), target->GetTransform().Position() - t.Position());
    }

    static float DegreesBetween(const Quaternion& a, const Quaternion& b) { return Math::Angle(a, b); }

    Engine::World world;
    // Tilted, so an eye that went back to no rotation instead of to its own rest pose would be
    // found out.
    const Quaternion leftRest = Math::Euler(10, 0, 5);
    SceneObject* head = nullptr;
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
    SceneObject* face = nullptr;
    SceneObject* target = nullptr;
    CharacterEyeballController* eyes = nullptr;
};

TEST_F(CharacterEyeballTest, CreationTakesTheRestPoses) {
    EXPECT_LT(DegreesBetween(eyes->leftDefaultLocalRotation, leftRest), 1e-3f);
    EXPECT_LT(DegreesBetween(eyes->leftLastTargetLocalRotation, leftRest), 1e-3f);
    // The quaternion is written with w first, so this is no rotation: the rest pose of the right
    // eye, which was never turned.
    EXPECT_LT(DegreesBetween(eyes->rightDefaultLocalRotation, Quaternion(1, 0, 0, 0)), 1e-3f);

    // SetEyeballs takes the new eyes' poses, swapped here.
    eyes->SetEyeballs(&right->GetTransform(), &left->GetTransform());
    EXPECT_LT(DegreesBetween(eyes->rightDefaultLocalRotation, leftRest), 1e-3f);
    EXPECT_LT(DegreesBetween(eyes->rightLastTargetLocalRotation, leftRest), 1e-3f);
    EXPECT_LT(DegreesBetween(eyes->leftDefaultLocalRotation, Quaternion(1, 0, 0, 0)), 1e-3f);
}

TEST_F(CharacterEyeballTest, TheConeIsMeasuredFromTheParentsForward) {
    // 45 degrees off the turned head is inside the cone of 0.5 (but 135 off world forward).
    PlaceTarget(45.0f);
    eyes->moveSmoothFactor = 60.0f;  // each movement completes in one frame
    eyes->SetLookAtTarget(&target->GetTransform());
    eyes->StartLookAt();
    EXPECT_TRUE(eyes->LookingAt());
    world.Step();
    // One frame adds (1 - 0) * 1/60 * 60 = 1.
    EXPECT_FLOAT_EQ(eyes->moveWeight, 1.0f);
    EXPECT_LT(DegreesFromTarget(right), 0.05f) << "the eye at rest facing forward aims straight at the target";
}

TEST_F(CharacterEyeballTest, EyesEaseTowardThePartialAimAndBackToRest) {
    PlaceTarget(135.0f);  // factor about 0.6: a partial turn
    eyes->SetLookAtTarget(&target->GetTransform());
    eyes->StartLookAt();
    world.Step();
    const float firstWeight = eyes->moveWeight;
    EXPECT_NEAR(firstWeight, FRAME * 2.0f, 1e-6f) << "updated before use";
    const float firstTurn = DegreesBetween(right->GetTransform().LocalRotation(), Quaternion(1, 0, 0, 0));
    EXPECT_GT(firstTurn, 0.0f);

    // Brings moveWeight close enough to 1 to take the pose as the full turn.
    world.RunFrames(600);
    const Quaternion aimed = right->GetTransform().LocalRotation();
    const float fullTurn = DegreesBetween(aimed, Quaternion(1, 0, 0, 0));
    // The turn from rest grows in proportion to moveWeight, so the first frame makes about 1/30 of
    // it.
    EXPECT_NEAR(firstTurn, fullTurn * firstWeight, 0.02f) << "the first frame covers moveWeight of the turn";
    EXPECT_GT(fullTurn, 10.0f);
    EXPECT_GT(DegreesFromTarget(right), 10.0f) << "the cone keeps the eye short of the target";
    EXPECT_LT(fullTurn, 135.0f);

    // Stopping begins a new movement: the weight restarts at 0 and the current pose becomes its
    // starting point, so the eyes don't jump.
    eyes->StopLookAt();
    EXPECT_FALSE(eyes->LookingAt());
    EXPECT_FLOAT_EQ(eyes->moveWeight, 0.0f);
    EXPECT_LT(DegreesBetween(eyes->rightLastTargetLocalRotation, aimed), 1e-3f) << "the pose at the stop";
    world.Step();
    const float back = DegreesBetween(right->GetTransform().LocalRotation(), Quaternion(1, 0, 0, 0));
    // One frame on, 1/30 of the way back is done and 29/30 of the turn remains.
    EXPECT_NEAR(back, fullTurn * (1.0f - FRAME * 2.0f), 0.02f);
    world.RunFrames(600);
    EXPECT_LT(DegreesBetween(right->GetTransform().LocalRotation(), Quaternion(1, 0, 0, 0)), 0.01f);
    EXPECT_LT(DegreesBetween(left->GetTransform().LocalRotation(), leftRest), 0.01f);
}

TEST_F(CharacterEyeballTest, RestartHalfWayBackJumpsToRestAndEasesInFromThere) {
    PlaceTarget(30.0f);
    eyes->SetLookAtTarget(&target->GetTransform());
    eyes->StartLookAt();
    world.RunFrames(600);
    const float fullTurn = DegreesBetween(right->GetTransform().LocalRotation(), Quaternion(1, 0, 0, 0));
    ASSERT_GT(fullTurn, 20.0f);

    eyes->StopLookAt();
    // 1 - (29/30)^21 is about 0.51, so roughly half of the turn is left.
    world.RunFrames(21);  // moveWeight about one half
    const float halfWay = DegreesBetween(right->GetTransform().LocalRotation(), Quaternion(1, 0, 0, 0));
    ASSERT_GT(halfWay, fullTurn * 0.3f);

    eyes->StartLookAt();
    world.Step();
    const float restarted = DegreesBetween(right->GetTransform().LocalRotation(), Quaternion(1, 0, 0, 0));
    // Starting differs from stopping here: the eye is placed at rest and makes 1/30 of the turn
    // from there. Easing on from half way would leave it with about half of the turn.
    EXPECT_NEAR(restarted, fullTurn * FRAME * 2.0f, 0.02f) << "from the rest pose, not from half way";
}

TEST_F(CharacterEyeballTest, ClampOfOneOrMoreKeepsTheEyesAtRest) {
    for (float clamp : {1.0f, 3.0f}) {
        SCOPED_TRACE(clamp);
        eyes->angleClampFactor = clamp;
        PlaceTarget(10.0f);
        eyes->SetLookAtTarget(&target->GetTransform());
        eyes->StartLookAt();
        // moveWeight is above 0.98 by then, so even a turn of a tenth of a degree would exceed the
        // tolerance.
        world.RunFrames(120);
        EXPECT_LT(DegreesBetween(left->GetTransform().LocalRotation(), leftRest), 0.01f);
        EXPECT_LT(DegreesBetween(right->GetTransform().LocalRotation(), Quaternion(1, 0, 0, 0)), 0.01f);
    }
}

TEST_F(CharacterEyeballTest, NoLimitAimsFullyEvenBehind) {
    for (float clamp : {0.0f, -0.5f}) {
        SCOPED_TRACE(clamp);
        eyes->SetWeights(clamp, 1.0f, 60.0f);
        PlaceTarget(170.0f);
        // Raised as well, so the eye has to tilt up and not just turn sideways.
        target->GetTransform().SetPosition(target->GetTransform().Position() + Vector3(0, 0.8f, 0));
        eyes->SetLookAtTarget(&target->GetTransform());
        eyes->StartLookAt();
        world.Step();
        EXPECT_LT(DegreesFromTarget(right), 0.05f);
        // At speed 60 a single frame completes the way back, so the next clamp value starts from
        // the rest pose.
        eyes->StopLookAt();
        world.Step();
    }
}

TEST_F(CharacterEyeballTest, ZeroWeightLeavesTheEyesAtRest) {
    // A clamp of 0 lifts the limit and the speed completes the move in one frame, so the zero
    // weight alone holds the eye at rest.
    eyes->SetWeights(0.0f, 0.0f, 60.0f);
    PlaceTarget(20.0f);
    eyes->SetLookAtTarget(&target->GetTransform());
    eyes->StartLookAt();
    world.Step();
    EXPECT_LT(DegreesBetween(right->GetTransform().LocalRotation(), Quaternion(1, 0, 0, 0)), 0.01f);
}

TEST_F(CharacterEyeballTest, WithoutATargetTheEyesReturnToRest) {
    right->GetTransform().SetLocalRotation(Math::Euler(0, 40, 0));  // moved by something else
    // Stores the pose 40 degrees off as the start of the way back.
    eyes->StopLookAt();  // from this pose
    eyes->StartLookAt();  // looking, but at nothing
    // No target was ever set, so the eye eases from the stored pose to rest even though looking is
    // on.
    world.RunFrames(600);
    EXPECT_LT(DegreesBetween(right->GetTransform().LocalRotation(), Quaternion(1, 0, 0, 0)), 0.01f);
}

TEST_F(CharacterEyeballTest, DestroyedTargetReturnsFromThePoseOfTheLastStart) {
    PlaceTarget(30.0f);
    eyes->SetLookAtTarget(&target->GetTransform());
    eyes->StartLookAt();  // from rest
    world.RunFrames(600);
    ASSERT_GT(DegreesBetween(right->GetTransform().LocalRotation(), Quaternion(1, 0, 0, 0)), 20.0f);

    world.Destroy(target);
    // Two frames are too few for a new ease: from the aimed pose, about 93 percent of the turn
    // would remain. The movement is already near its end, so swapping its goal for the rest pose
    // takes effect almost at once.
    world.RunFrames(2);
    // Losing the target does not switch looking off.
    EXPECT_TRUE(eyes->LookingAt());
    EXPECT_LT(DegreesBetween(right->GetTransform().LocalRotation(), Quaternion(1, 0, 0, 0)), 0.01f)
        << "the last start was at rest, so that is where the eye goes";
}

TEST_F(CharacterEyeballTest, DestroyedEyeballIsSkipped) {
    PlaceTarget(30.0f);
    eyes->SetLookAtTarget(&target->GetTransform());
    eyes->StartLookAt();
    world.Destroy(left);
    // After 30 frames moveWeight is about 0.64, so the remaining eye has clearly turned. The lost
    // one must not keep it from being updated.
    world.RunFrames(30);
    EXPECT_EQ(eyes->leftEyeball.Get(), nullptr);
    EXPECT_GT(DegreesBetween(right->GetTransform().LocalRotation(), Quaternion(1, 0, 0, 0)), 1.0f);
}

} // namespace
