/*
 * Steps a simulated world frame by frame and compares the animator floats that two rod-bending
 * components write. The first group feeds a signed input per axis and expects its magnitude,
 * shaped by a curve, on one of two opposing parameters. The second group moves the rod itself and
 * expects the sine of a decaying sway on "horizontal" and "vertical". Both groups share a small
 * animator controller, and each test gets a new world from its fixture. Results appear only after
 * a world step, except where a forced update is tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/fishing/tackle/BendFreely.h"
#include "game/fishing/tackle/BendVectorially.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Console.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

using namespace ZUNT::VR::Morv;
using Engine::Vector3;

namespace {

/// A rod model's animator: straight until "down" passes 0.5, then bent.
std::shared_ptr<Engine::AnimatorController> RodController() {
    auto c = std::make_shared<Engine::AnimatorController>();
    for (const char* p : {"up", "down", "left", "right", "horizontal", "vertical"}) c->AddFloat(p);
    auto& layer = c->AddLayer("Base Layer");
    // The comparison is strict, so "down" at exactly 0.5 stays in Straight. No transition leads
    // back from Bent, so a test that needs Straight must check it before bending.
    layer.AddState("Straight").AddTransition("Bent").When(Engine::AnimatorConditionMode::Greater, "down", 0.5f);
    layer.AddState("Bent");
    return c;
}

// --- bend from the owner's values ----------------------------------------------------------

class BendVectoriallyTest : public ::testing::Test {
protected:
    BendVectoriallyTest() {
        Engine::SceneObject* model = world.CreateObject("RodModel");
        animator = model->AddComponent<Engine::Animator>(RodController());
        bend = world.CreateObject("Rod")->AddComponent<BendVectorially>();
        // A curve that is not the identity, so its use is visible: 0.1 at rest, squared above.
        bend->verticalBendAnimationCurve = Engine::AnimationCurve({{0.0f, 0.1f}, {0.5f, 0.25f, 0.9f, 0.9f}, {1.0f, 1.0f}});
        // Both axes share one curve, so a single expected value per case serves "up" and "left"
        // alike.
        bend->horizontalBendAnimationCurve = bend->verticalBendAnimationCurve;
        bend->SetAnimator(animator);
    }

    // The console capture is built from the world's console, so the world has to be declared
    // first; it is then also destroyed last.
    Engine::World world;
    Engine::ConsoleCapture capture{world.console};
    Engine::Animator* animator = nullptr;
    BendVectorially* bend = nullptr;
};

TEST_F(BendVectoriallyTest, EachBendGoesToOneSideShapedByItsCurve) {
    const Engine::AnimationCurve& curve = bend->verticalBendAnimationCurve;
    struct Case {
        const char* label;
        float input;
        float positive, negative;  // "up"/"left" and "down"/"right"
    };
    // Expected values come from the curve itself, so the table checks side and clamping, not
    // interpolation. For example, -7 is limited to a magnitude of 1 and puts Evaluate(1) = 1 on
    // "down" and "right", leaving 0 on "up" and "left".
    const Case cases[] = {
        {"zero counts as positive", 0.0f, curve.Evaluate(0.0f), 0.0f},
        {"full negative", -1.0f, 0.0f, curve.Evaluate(1.0f)},
        {"half positive", 0.5f, curve.Evaluate(0.5f), 0.0f},
        {"beyond the range is the end", 3.0f, curve.Evaluate(1.0f), 0.0f},
        {"beyond the negative end", -7.0f, 0.0f, curve.Evaluate(1.0f)},
    };
    for (const Case& c : cases) {
        // Both inputs are set again before every step, because the component keeps the shaped
        // value and would otherwise shape it a second time.
        bend->SetVerticalBend(c.input);
        bend->SetHorizontalBend(c.input);
        world.Step();
        EXPECT_FLOAT_EQ(animator->GetFloat("up"), c.positive) << c.label;
        EXPECT_FLOAT_EQ(animator->GetFloat("down"), c.negative) << c.label;
        EXPECT_FLOAT_EQ(animator->GetFloat("left"), c.positive) << c.label;
        EXPECT_FLOAT_EQ(animator->GetFloat("right"), c.negative) << c.label;
        // One of the two expected sides is 0 in every case, so their sum is the magnitude; the
        // sign is dropped to cover negative inputs too.
        EXPECT_FLOAT_EQ(std::fabs(bend->VerticalBend()), c.positive + c.negative) << "the shaped value is kept";
    }
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(BendVectoriallyTest, AnInputNotSetAgainIsShapedAgain) {
    bend->SetVerticalBend(0.5f);
    world.Step();
    const float once = bend->VerticalBend();
    world.Step();
    // The first step turns 0.5 into 0.25, and the second takes 0.25 as its input rather than the
    // original 0.5.
    EXPECT_FLOAT_EQ(bend->VerticalBend(), bend->verticalBendAnimationCurve.Evaluate(once));
}

TEST_F(BendVectoriallyTest, ForceUpdateChangesThePoseWithinTheFrame) {
    // A step first lets the animator settle in Straight, so the later change to Bent can only come
    // from the forced update.
    world.Step();
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Straight"));
    bend->SetVerticalBend(-1.0f);
    bend->ForceUpdate();
    EXPECT_FLOAT_EQ(animator->GetFloat("down"), 1.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Bent"));
}

TEST_F(BendVectoriallyTest, ADisabledBendOrOneWithoutAnimatorWritesNothing) {
    bend->SetEnabled(false);
    bend->SetVerticalBend(-1.0f);
    world.Step();
    EXPECT_FLOAT_EQ(animator->GetFloat("down"), 0.0f);
    EXPECT_FLOAT_EQ(bend->VerticalBend(), -1.0f);

    bend->SetEnabled(true);
    // The input of -1 is still stored when the component is enabled again, so only the missing
    // animator keeps "down" at 0.
    bend->SetAnimator(nullptr);
    world.Step();
    EXPECT_FLOAT_EQ(animator->GetFloat("down"), 0.0f);
    EXPECT_TRUE(capture.Lines().empty());
}

// --- self-driven sway -------------------------------------------------------------------------

/// One fixed step (0.02 s) per frame, so frames count the sway's steps.
class BendFreelyTest : public ::testing::Test {
protected:
    static constexpr float STEP = 0.02f;

    BendFreelyTest() {
        world.time.fixedDeltaTime = STEP;
        Engine::SceneObject* rod = world.CreateObject("Rod");
        // A start away from the origin lets a test tell a recorded position from the untouched
        // zero in lastPosition.
        rod->GetTransform().SetPosition({1, 1, 1});
        animator = rod->AddComponent<Engine::Animator>(RodController());
        sway = rod->AddComponent<BendFreely>();
    }
    Engine::Transform& Rod() { return sway->GetTransform(); }
    /// Steps until the sway has updated once more (its timer went back to 0).
    void RunUpdate() {
        // The limit of 100 frames is 2 s, far beyond the 0.2 s between updates, so a stuck timer
        // ends in a failure instead of an endless loop. FAIL leaves only this helper; the calling
        // test carries on.
        for (int i = 0; i < 100; ++i) {
            world.Step();
            if (sway->lastUpdateTime == 0.0f) return;
        }
        FAIL() << "the sway never updated";
    }

    Engine::World world{Engine::WorldOptions{1, "", Engine::Clock::Simulated(STEP)}};
    Engine::Animator* animator = nullptr;
    BendFreely* sway = nullptr;
};

TEST_F(BendFreelyTest, StaysInertUntilEnabledAndTheFirstTwoStepsAddNoSway) {
    // Thirty frames are 0.6 s, long enough for several updates if the sway were running.
    for (int i = 0; i < 30; ++i) world.Step();
    EXPECT_EQ(sway->velocity, Engine::Vector2(0.0f));
    EXPECT_TRUE(sway->isFirstUpdate);

    sway->EnableUpdate();
    world.Step();  // arms the timer only
    EXPECT_FALSE(sway->isFirstUpdate);
    EXPECT_EQ(sway->lastPosition, Vector3(0.0f));
    Rod().SetPosition({9, 1, 9});  // a big move before the first measurement
    world.Step();  // measures from where the rod is now
    EXPECT_EQ(sway->lastPosition, Vector3(9, 1, 9));
    EXPECT_EQ(sway->velocity, Engine::Vector2(0.0f));
    EXPECT_FLOAT_EQ(animator->GetFloat("horizontal"), 0.0f);
}

TEST_F(BendFreelyTest, MovesBelowTheThresholdOnEitherLocalAxisAddNoSway) {
    // Turned a quarter: world x is the rod's local z, so the threshold applies in the rod's own axes.
    Rod().SetRotation(Engine::Math::Euler(0, 90, 0));
    sway->EnableUpdate();
    world.Step();
    // This first update only records the starting position, so the moves below are measured from a
    // known place.
    RunUpdate();
    // The last move also rises by 5, which shows that height adds nothing to either sway axis.
    const Vector3 moves[] = {{0.49f, 0, 0}, {0, 0, -0.49f}, {0.3f, 5, 0.3f}};
    for (const Vector3& move : moves) {
        Rod().SetPosition(Rod().Position() + move);
        RunUpdate();
        EXPECT_EQ(sway->velocity, Engine::Vector2(0.0f));
    }
    // A move along world x is a move along the rod's local z: the vertical sway.
    Rod().SetPosition(Rod().Position() + Vector3(2, 0, 0));
    RunUpdate();
    // A move of 2 adds 0.02 of sway, and the animator receives the sine of it.
    EXPECT_FLOAT_EQ(animator->GetFloat("vertical"), std::sin(0.02f));
    EXPECT_FLOAT_EQ(animator->GetFloat("horizontal"), 0.0f);
}

TEST_F(BendFreelyTest, AFullSwayDiesOutInFiveUpdates) {
    sway->EnableUpdate();
    world.Step();
    RunUpdate();
    // Setting the sway directly gets past the small limit on what one update may add, so the decay
    // can start from a full 1.
    sway->velocity = {1.0f, 1.0f};
    std::vector<float> written;
    // Six updates are needed to see five reductions, since the first one writes the untouched 1.0
    // and the sixth writes 0.
    for (int i = 0; i < 6; ++i) {
        RunUpdate();
        written.push_back(animator->GetFloat("horizontal"));
    }
    // Each update writes the sway, then takes its span (0.2 s x 1) off it.
    const float expected[] = {1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(written[i], std::sin(expected[i]), 1e-3f) << "update " << i + 1;
    // This comparison is exact, so the decay must stop at zero without a rounding remainder or a
    // swing to the negative side.
    EXPECT_EQ(sway->velocity, Engine::Vector2(0.0f));
}

TEST_F(BendFreelyTest, AJumpAddsAtMostALittleSwayPerUpdate) {
    sway->offset = 1.0f;  // a 1 m move would add a full sway
    sway->EnableUpdate();
    world.Step();
    RunUpdate();
    Rod().SetPosition(Rod().Position() + Vector3(1, 0, 0));
    RunUpdate();
    // Unlimited, the move would write sin(1); only 0.05 is let in. It shows in full because the
    // value is written before the decay is taken off.
    EXPECT_FLOAT_EQ(animator->GetFloat("horizontal"), std::sin(0.05f));
}

} // namespace
