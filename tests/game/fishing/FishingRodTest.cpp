/*
 * Drives the rod through scripted controller motions in a running game and checks what its
 * detectors, bend and model swap do in answer. The fixture opens the game anew for each test, and
 * its Play feeds one motion in and steps the world until that motion is over. The cast, strike and
 * interrupt tests share one pattern: arm a detector with a counting callback, let the rod rest for
 * some frames, play the motion, then read the count and whether the detector is still armed. The
 * bend and model tests read the rod's own fields and components instead, so there the moment of
 * reading matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/fishing/tackle/BendVectorially.h"
#include "platform/engine/Math.h"
#include "platform/vr/ControllerMotion.h"
#include "tests/game/fishing/FishingTackleTestSupport.h"

using namespace FishingTackleTest;
using ZUNT::VR::Morv::AbilityType;
using Engine::Vector3;
using Platform::ControllerMotion;
namespace M = Engine::Math;

namespace {

/// The game at the seat with the rod in the hand, the controller resting slightly down.
class FishingRodGestures : public ::testing::Test {
protected:
    // A fatal failure in here makes gtest skip the test body, so the tests use rod without
    // checking it again.
    void SetUp() override {
        ASSERT_TRUE(game.Open()) << game.ErrorText();
        rod = game.Rod();
        ASSERT_TRUE(rod->GetTransform().Parent()) << "held by the rod hand";
        game.Vr().SetOrientation(ControllerMotion::Pitched(-10.0f));
        game.world.RunFrames(5);
    }
    /// Plays the motion and steps until it is over (plus a little), counting callbacks.
    void Play(ControllerMotion motion, int extraFrames = 30) {
        // Starting the motion runs no frame by itself. One step is taken before IsMotionPlaying is
        // first asked, and the loop has no frame limit, so a motion passed in must come to an end.
        // The extra frames let late callbacks arrive before the caller counts them.
        game.Vr().PlayMotion(std::move(motion));
        game.world.Step();
        while (game.Vr().IsMotionPlaying()) game.world.Step();
        game.world.RunFrames(extraFrames);
    }

    Game game;
    // Borrowed from game, which is a member too, so the pointer holds for the whole test.
    FishingRod* rod = nullptr;
};

// --- cast ---------------------------------------------------------------------------------------

TEST_F(FishingRodGestures, CastSwingIsOneCastWhoseForceGrowsWithTheSwing) {
    // The threshold is compared with a squared acceleration, so its root is the peak that just
    // reaches it. A peak of 1.1 times the root gives 1.21 times the threshold and casts; 0.9 times
    // gives 0.81 and does not.
    const float runUp = std::sqrt(rod->castRunupAccelerationThreshold);
    const struct {
        const char* label;
        float peak;
        bool casts;
        float minSquared, maxSquared;  // the cast sound's bands
    } cases[] = {
        {"gentle", 30.0f, true, 0.0f, 200000.0f},
        {"strong", 60.0f, true, 300000.0f, 1e9f},
        {"just above the run-up", runUp * 1.1f, true, 0.0f, 200000.0f},
        {"just below the run-up", runUp * 0.9f, false, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<Vector3> forces;
        // The callback refers to a vector that lives for one row only, so no row may end with the
        // detection armed. A cast disarms it by itself; the row without a cast has to stop it.
        rod->StartCastDetection([&](const Vector3& f) { forces.push_back(f); });
        game.world.RunFrames(40);  // past the grace time
        Play(ControllerMotion::CastSwing(c.peak));
        if (!c.casts) {
            EXPECT_TRUE(forces.empty());
            EXPECT_TRUE(rod->IsCastDetecting()) << "still waiting for a swing";
            rod->StopCastDetection();
            continue;
        }
        // Fatal on purpose, since forces[0] is read below.
        ASSERT_EQ(forces.size(), 1u) << "fires once";
        EXPECT_FALSE(rod->IsCastDetecting());
        // The bands are squared lengths and leave a gap: below 200000 is a force under about 447,
        // from 300000 on is one above about 547. Small changes in tuning pass, but a strong swing
        // that lands in the gentle band does not.
        const float squared = M::SqrMagnitude(forces[0]);
        EXPECT_GE(squared, c.minSquared);
        EXPECT_LT(squared, c.maxSquared);
        // Thrown the way the player looks (the seat faces +z).
        EXPECT_GT(forces[0].z, 0.0f);
    }
}

TEST_F(FishingRodGestures, TheGraceTimeAndAChopAreNoCast) {
    int casts = 0;
    // A swing right after arming falls in the half second of grace and its run-up is missed.
    rod->StartCastDetection([&](const Vector3&) { ++casts; });
    // The push of 30 forward is held from the first moment and ends at 0.4 s, inside the grace.
    // The gentle cast above peaks at 30 as well, so it is the timing and not the strength that is
    // tested.
    game.Vr().PlayMotion(ControllerMotion::AccelerationProfile({{0.0f, {0.0f, 9.8f, 30.0f}}, {0.4f, {0.0f, 9.8f, 30.0f}}}));
    game.world.RunFrames(30);
    EXPECT_EQ(casts, 0);
    // A hard upward strike is mainly vertical: never a run-up, however strong.
    Play(ControllerMotion::StrikePull(80.0f), 90);
    Play(ControllerMotion::LiftGesture(80.0f));
    EXPECT_EQ(casts, 0);
    // Still armed, so the zero above means the motions were turned down, not that the detection
    // had ended early.
    EXPECT_TRUE(rod->IsCastDetecting());
    // Stopping ends the wait: a swing afterwards throws nothing.
    rod->StopCastDetection();
    Play(ControllerMotion::CastSwing(50.0f));
    EXPECT_EQ(casts, 0);
}

TEST_F(FishingRodGestures, RestartingTheCastForgetsTheFirstCallback) {
    int first = 0, second = 0;
    rod->StartCastDetection([&](const Vector3&) { ++first; });
    // Armed again with no stop in between: the second call replaces the callback instead of adding
    // one, so a single swing counts 0 and 1.
    rod->StartCastDetection([&](const Vector3&) { ++second; });
    game.world.RunFrames(40);
    Play(ControllerMotion::CastSwing(40.0f));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// --- strike -------------------------------------------------------------------------------------

/// An upward jolt of the controller with the rod not moving at all.
ControllerMotion Jolt(float beyondGravity) {
    // A controller at rest reads gravity as 9.8 along +y, and the jolt comes on top: beyondGravity
    // of 2 peaks at 11.8.
    const Vector3 rest(0.0f, 9.8f, 0.0f), up(0.0f, 9.8f + beyondGravity, 0.0f);
    return ControllerMotion::AccelerationProfile({{0.0f, rest}, {0.02f, up}, {0.3f, up}, {0.32f, rest}});
}

// Two things can trigger a strike, and the table tells them apart. With an accelerometer, half a
// unit on either side of HOOKING_ACCELERATION decides. Without one only the rise of the rod
// counts, so a pull still fires while a jolt of four times the limit, which leaves the rod where
// it is, does not.
TEST_F(FishingRodGestures, StrikeFiresOnAJoltOrARiseOfTheRod) {
    const float jolt = FishingRod::HOOKING_ACCELERATION;
    const struct {
        const char* label;
        std::function<ControllerMotion()> motion;
        bool accelerometer;
        bool fires;
    } cases[] = {
        {"jolt just above", [&] { return Jolt(jolt + 0.5f); }, true, true},
        {"jolt just below", [&] { return Jolt(jolt - 0.5f); }, true, false},
        {"strike pull", [] { return ControllerMotion::StrikePull(); }, true, true},
        {"lift", [] { return ControllerMotion::LiftGesture(); }, true, true},
        {"strike pull without accelerometer: by the rise", [] { return ControllerMotion::StrikePull(); }, false, true},
        {"a hard jolt without accelerometer", [&] { return Jolt(jolt * 4.0f); }, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        game.Vr().SetAccelerationSupported(c.accelerometer);
        // The controller reports the new setting only after the world has run, so the check below
        // would be too early without these frames.
        game.world.RunFrames(2);
        EXPECT_EQ(game.RightController()->IsSupportAcceleration(), c.accelerometer);
        int strikes = 0;
        rod->StartHookDetection([&] { ++strikes; });
        game.world.RunFrames(20);
        EXPECT_EQ(strikes, 0) << "a resting rod never strikes";
        Play(c.motion());
        EXPECT_EQ(strikes, c.fires ? 1 : 0);
        // A strike ends its own detection; without one it stays armed until stopped. The stop
        // below therefore runs in both conditions and has to be harmless after a strike.
        EXPECT_EQ(rod->IsHookDetecting(), !c.fires);
        rod->StopHookDetection();
        EXPECT_FALSE(rod->IsHookDetecting());
    }
}

// --- interrupt ----------------------------------------------------------------------------------

TEST_F(FishingRodGestures, InterruptFiresOnAStrongJerkToTheFishsSide) {
    // The fish lies to the -x side of the hook rig: the jerk that counts goes toward -x.
    Engine::SceneObject* fish = game.world.CreateObject("Fish");
    Engine::SceneObject* rig = game.world.CreateObject("Rig");
    fish->GetTransform().SetPosition(Vector3(-9.0f, 0.0f, 8.0f));
    rig->GetTransform().SetPosition(Vector3(-8.0f, 0.0f, 8.0f));
    // Squared like the cast's run-up: 1.1 times the root is 1.21 times the threshold. The jerk to
    // the other side reaches four times the threshold and still must not fire, so direction is
    // tested apart from strength.
    const float power = std::sqrt(FishingRod::INTERRUPT_POWER_THRESHOLD);
    const struct {
        const char* label;
        float peak, direction;
        bool fires;
    } cases[] = {
        {"just above, to the fish's side", power * 1.1f, -1.0f, true},
        {"just below, to the fish's side", power * 0.9f, -1.0f, false},
        {"strong, to the other side", power * 2.0f, 1.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        int interrupts = 0;
        rod->StartInterruptDetection(&fish->GetTransform(), &rig->GetTransform(), [&] { ++interrupts; });
        game.world.RunFrames(15);
        Play(ControllerMotion::Jerk(Vector3(c.direction, 0.0f, 0.0f), 0.3f, c.peak));
        EXPECT_EQ(interrupts, c.fires ? 1 : 0);
        // The state is read only after this stop, so the test does not settle whether an interrupt
        // ends the detection by itself.
        rod->StopInterruptDetection();
        EXPECT_FALSE(rod->IsInterruptDetecting());
    }
}

// --- bend ---------------------------------------------------------------------------------------

TEST_F(FishingRodGestures, IdleSwayFollowsTheHandAndAResetLeavesNoJump) {
    ZUNT::VR::Morv::BendVectorially* idle = rod->bendVectoricallyForIdle.Get();
    ASSERT_TRUE(idle);
    ASSERT_TRUE(rod->ModelAnimator()) << "the rod's model is bent through its animator";
    EXPECT_EQ(rod->state, FishingRod::State::Idle);
    // No extra frames here: the force has to be read before the sway dies down.
    Play(ControllerMotion::CastSwing(40.0f), 0);
    EXPECT_GT(M::Magnitude(rod->bendForce), 0.01f) << "the swing pushes the rod";
    // Moved a long way within one frame: with a reset first, the move makes no sway.
    Engine::Transform* hand = rod->GetTransform().Parent();
    ASSERT_TRUE(hand);
    game.world.RunFrames(120);
    rod->GetTransform().SetParent(nullptr, true);
    rod->GetTransform().SetPosition(rod->GetTransform().Position() + Vector3(5.0f, 0.0f, 0.0f));
    // The order counts: move, reset, then step. The reset takes the new place as its starting
    // point, so the next step sees no movement. Reset before the move, the 5 units would count as
    // one frame's motion, as they do at the end of this test.
    rod->ResetRodBend();
    EXPECT_EQ(idle->HorizontalBend(), 0.0f);
    EXPECT_EQ(idle->VerticalBend(), 0.0f);
    game.world.Step();
    EXPECT_LT(M::Magnitude(rod->bendForce), 1.0f);
    // Without a reset the same jump is a violent sway.
    rod->GetTransform().SetPosition(rod->GetTransform().Position() + Vector3(5.0f, 0.0f, 0.0f));
    game.world.Step();
    EXPECT_GT(M::Magnitude(rod->bendForce), 10.0f);
}

TEST_F(FishingRodGestures, BattleBendPointsAtTheFish) {
    ZUNT::VR::Morv::BendVectorially* idle = rod->bendVectoricallyForIdle.Get();
    ZUNT::VR::Morv::BendVectorially* battle = rod->bendVectoricallyForBattle.Get();
    rod->ChangeState(FishingRod::State::Battle);
    EXPECT_FALSE(idle->IsEnabled());
    EXPECT_TRUE(battle->IsEnabled());
    // Read once, so each target lies exactly 10 units from the same point.
    const Vector3 tip = rod->Tip()->Position();
    const Engine::Transform& axes = battle->GetTransform();
    // The bend leans out of the plane of the component's up and forward toward a fish at its side,
    // and out of the plane of its right and up toward a fish ahead; none for a fish in both planes.
    const struct {
        const char* label;
        Vector3 toFish;
        float horizontal, vertical;
    } cases[] = {
        {"to the right", axes.Right(), -1.0f, 0.0f},
        {"to the left", -axes.Right(), 1.0f, 0.0f},
        {"ahead", axes.Forward(), 0.0f, -1.0f},
        {"straight up", axes.Up(), 0.0f, 0.0f},
        {"right and ahead", M::Normalize(axes.Right() + axes.Forward()), -0.5f, -0.5f},
    };
    for (const auto& c : cases) {
        // The bend is set at once, with no world step needed. Its sign is opposite to the fish's
        // side. On the diagonal the direction has about 0.707 along each axis, yet -0.5 is
        // expected, so the bend is not the plain component along the axis.
        rod->UpdateRodBendBattle(tip + c.toFish * 10.0f);
        EXPECT_NEAR(battle->HorizontalBend(), c.horizontal, 1e-3f) << c.label;
        EXPECT_NEAR(battle->VerticalBend(), c.vertical, 1e-3f) << c.label;
    }
    rod->ChangeState(FishingRod::State::Idle);
    EXPECT_TRUE(idle->IsEnabled());
    EXPECT_FALSE(battle->IsEnabled());
    // Read before any step, so it is the state change itself that clears the force.
    EXPECT_EQ(rod->bendForce, Vector3(0.0f));
}

// --- model and abilities ------------------------------------------------------------------------

TEST_F(FishingRodGestures, ChangingTheRodSwapsTheModelAndItsAbilities) {
    const struct {
        int rodId;
        std::vector<int> abilities;
        int hitTime;  // id of its HitTime ability, 0 for none
        int damage;
    } cases[] = {
        {10000, {}, 0, 0},
        {10001, {2, 3}, 3, 2},
        {10004, {13, 8, 9, 1}, 0, 1},
    };
    // The order of the rows matters after the loop: the last one leaves rod 10004 in the hand, and
    // the check for an unchanged model relies on that.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rodId);
        rod->Change(c.rodId);
        ASSERT_TRUE(rod->MasterData());
        EXPECT_EQ(rod->MasterData()->id, c.rodId);
        ASSERT_TRUE(rod->View());
        EXPECT_EQ(rod->View()->GetTransform().Parent(), &rod->GetTransform());
        ASSERT_TRUE(rod->Tip());
        EXPECT_TRUE(rod->Tip()->IsChildOf(rod->View()->GetTransform()));
        EXPECT_EQ(rod->LureAnchor(), rod->Tip());
        // The master data holds softness in thousandths: 250 there is 0.25 on the rod.
        EXPECT_FLOAT_EQ(rod->softness, static_cast<float>(rod->MasterData()->softness) * 0.001f);
        std::vector<int> ids;
        for (const auto& a : rod->GetAbilityList()) ids.push_back(a->id);
        // Compares the order too: for 10004 the list has to read 13, 8, 9, 1.
        EXPECT_EQ(ids, c.abilities);
        auto hit = rod->GetAbility(AbilityType::HitTime);
        // A missing ability comes back empty and is mapped to 0, the table's mark for none.
        EXPECT_EQ(hit ? hit->id : 0, c.hitTime);
        auto damage = rod->GetAbility(AbilityType::Damage);
        EXPECT_EQ(damage ? damage->id : 0, c.damage);
        EXPECT_FALSE(rod->GetAbility(AbilityType::LiftUpTime));
    }
    // The same rod again keeps its model.
    Engine::SceneObject* model = rod->View();
    rod->Change(10004);
    // Gives a swap that is put off to the next frame the chance to show before the pointers are
    // compared.
    game.world.Step();
    EXPECT_EQ(rod->View(), model);
    EXPECT_EQ(game.Errors(), 0) << game.ErrorText();
}

} // namespace
