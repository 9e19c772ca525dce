/*
 * Plays real matches until a player stands idle, then drives that state with controller input or
 * with commands sent to the player and checks the state machine, rod, rig and line together.
 * FishingIdle runs one client at 100 frames a second, and its Start must come first because it
 * fills the pointers the tests use. A throw belongs to idle: the state stays Idle with casted set
 * until the lure lands in WaitHit or comes back. The last test puts two clients in one hub room
 * and compares the owner's throw with the copy on the other client.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "game/foundation/records/FishInfo.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/tackle/FishingHook.h"
#include "game/fishing/tackle/FishingLine.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/player/FishingPlayerStates.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "platform/engine/Math.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rooms/RoomValue.h"
#include "platform/vr/ControllerMotion.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"
#include "tests/game/fishing/FishingTackleTestSupport.h"

using namespace FishingTackleTest;
using Engine::Vector3;
using Platform::ControllerButton;
using Platform::ControllerMotion;
using ZUNT::VR::Morv::FishingLine;
using ZUNT::VR::Morv::FishingPlayerIdleState;
using MachineState = ZUNT::VR::Morv::FishingPlayerStateMachine::State;
using Command = FishingPlayer::Command;
namespace M = Engine::Math;

namespace {

constexpr int COMPETITION_EVENT = 402;

// An empty optional equals no state, so the waiting loops can ask before the player exists and
// simply get false.
std::optional<MachineState> StateOf(const FishingPlayer* p) {
    return p ? p->StateMachine().CurrentStateValue() : std::nullopt;
}

/// A match played until the owner's player stands idle with the rod in hand.
class FishingIdle : public ::testing::Test {
protected:
    /// 100 frames a second, so that hold times fall on whole frames.
    explicit FishingIdle() : game(100.0f) {}
    void Start(int eventId = SINGLE_EVENT) {
        ASSERT_TRUE(game.Open(eventId)) << game.ErrorText();
        // At 100 frames a second, 6000 frames allow a minute of game time for the opening to end.
        ASSERT_TRUE(game.RunUntil([&] { return StateOf(game.Self()) == MachineState::Idle; }, 6000));
        // Entering idle leaves some work to its first frames, such as clearing disableInput, so
        // two of them run before a test looks.
        game.world.RunFrames(2);
        player = game.Self();
        rod = game.Rod();
        rig = game.Rig();
    }
    // Fetches the machine's own idle object, so its flags can be read whatever state is current.
    FishingPlayerIdleState* Idle() {
        return dynamic_cast<FishingPlayerIdleState*>(player->StateMachine().GetState(MachineState::Idle));
    }
    /// Steps until the rig reports the throw back (the player has left the flight) or time runs out.
    bool RunUntilNotFlying(int maxFrames = 1000) {
        // Any state but Casted ends the wait, so a caller first checks that the throw has begun.
        // The default limit is ten seconds of game time.
        return game.RunUntil([&] { return rig->state != FishingHookRig::LureState::Casted; }, maxFrames);
    }

    Game game;
    // Null until Start has found the idle player.
    FishingPlayer* player = nullptr;
    FishingRod* rod = nullptr;
    FishingHookRig* rig = nullptr;
};

TEST_F(FishingIdle, EnteringHangsTheLureAtTheTipAndWatchesForTheCast) {
    Start();
    EXPECT_TRUE(rod->IsCastDetecting());
    EXPECT_FALSE(Idle()->casted);
    EXPECT_FALSE(Idle()->disableInput) << "cleared on the first frame with cancel up";
    FishingLine* line = player->Line();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->state, FishingLine::State::Idle);
    EXPECT_EQ(line->targetTransform.Get(), rig->FloatTopAnchor());
    EXPECT_EQ(line->startingTransform.Get(), rod->Tip());
    EXPECT_EQ(line->Points().size(), 1u) << "an idle line is only the tip";
    EXPECT_EQ(rig->state, FishingHookRig::LureState::Idle);
    // While idle, the float's joint is tied to the rod's body, which is what makes the lure hang
    // from the rod.
    EXPECT_EQ(rig->floatJoint->ConnectedBody(), rod->CacheRigidBody());
    EXPECT_EQ(rig->targetTransform.Get(), rig->FloatTopAnchor());
    EXPECT_EQ(game.Errors(), 0) << game.ErrorText();
}

TEST_F(FishingIdle, AScriptedSwingLandsOnTheWaterAndTheLineFollowsEveryPhase) {
    Start();
    FishingLine* line = player->Line();
    game.Vr().PlayMotion(ControllerMotion::CastSwing(45.0f));
    ASSERT_TRUE(game.RunUntil([&] { return Idle()->casted; }, 300)) << "the swing is seen";
    EXPECT_EQ(rig->state, FishingHookRig::LureState::Casted);
    EXPECT_EQ(line->state, FishingLine::State::Cast);
    // The longest line is recorded during the flight, since the count after landing need not show
    // it. With points a tenth of a metre apart, more than 30 of them means at least 3 m of line
    // was laid.
    size_t longest = 0;
    ASSERT_TRUE(game.RunUntil([&] {
        longest = std::max(longest, line->Points().size());
        return StateOf(player) == MachineState::WaitHit;
    }, 1000));
    const Vector3 landed = rig->GetTransform().Position();
    // An exact match: the lure is placed on the surface height, not merely near it.
    EXPECT_EQ(landed.y, ZUNT::VR::Morv::FishingEnvironment::Instance()->WarterSurfaceY());
    EXPECT_TRUE(ZUNT::VR::Morv::FishingEnvironment::Instance()->IsOnWater(landed));
    EXPECT_GT(M::Distance(landed, rod->Tip()->Position()), 4.0f) << "thrown out, not dropped";
    // The line was laid behind the lure, a point every tenth of a metre.
    EXPECT_GT(longest, 30u);
    EXPECT_FALSE(rod->IsCastDetecting()) << "leaving idle stops watching for a swing";
    EXPECT_EQ(game.Errors(), 0) << game.ErrorText();
}

// A plain test with its own games, because the fixture fixes the rate at 100 frames a second.
TEST(FishingIdleFrameRates, TheSwingIsSeenAndLandsOnTheWaterAtEveryFrameRate) {
    for (float fps : {30.0f, 90.0f}) {
        SCOPED_TRACE(fps);
        Game game(fps);
        ASSERT_TRUE(game.Open()) << game.ErrorText();
        ASSERT_TRUE(game.RunUntil([&] { return StateOf(game.Self()) == MachineState::Idle; }, 3000));
        // Frame counts are scaled by the rate to keep the times equal: one second of idling here,
        // then up to six seconds for the throw, which is 180 frames at 30 and 540 at 90.
        game.world.RunFrames(static_cast<int>(fps));
        game.Vr().PlayMotion(ControllerMotion::CastSwing(45.0f));
        ASSERT_TRUE(game.RunUntil([&] { return StateOf(game.Self()) == MachineState::WaitHit; }, static_cast<int>(fps * 6)));
        const Vector3 landed = game.Rig()->GetTransform().Position();
        EXPECT_TRUE(ZUNT::VR::Morv::FishingEnvironment::Instance()->IsOnWater(landed));
        EXPECT_GT(landed.z, 4.0f) << "thrown ahead";
    }
}

TEST_F(FishingIdle, AThrowOffTheWaterComesBackAndIdleStartsOver) {
    Start();
    FishingLine* line = player->Line();
    // Over the left bank: no water below where it falls.
    player->SendFishingEvent(Command::Cast, Platform::RoomValue::array({Platform::ToRoomValue(Vector3(-500.0f, 250.0f, 0.0f))}));
    // No frame has run since the command was sent, so the cast takes effect within the call
    // itself.
    EXPECT_TRUE(Idle()->casted);
    EXPECT_EQ(rig->state, FishingHookRig::LureState::Casted);
    // Buttons do nothing while the lure flies.
    game.Vr().Press(ControllerButton::App);
    // Five frames are 0.05 s, short enough that the release would count as a click and open the
    // menu if the lure were not in the air.
    game.world.RunFrames(5);
    game.Vr().Release(ControllerButton::App);
    game.world.RunFrames(3);
    EXPECT_EQ(StateOf(player), MachineState::Idle);
    // The machine reads Idle both during the flight and after it, so the rig's state is what tells
    // that the throw is over.
    ASSERT_TRUE(RunUntilNotFlying());
    EXPECT_EQ(StateOf(player), MachineState::Idle) << "entered again";
    EXPECT_FALSE(Idle()->casted);
    EXPECT_EQ(rig->state, FishingHookRig::LureState::Idle);
    EXPECT_EQ(line->state, FishingLine::State::Idle);
    EXPECT_TRUE(rod->IsCastDetecting()) << "watching for the next swing";
    // The line drops its laid points when it is stepped, not at the moment idle is entered again.
    game.world.RunFrames(2);
    EXPECT_EQ(line->Points().size(), 1u);
}

TEST_F(FishingIdle, ButtonHoldsOpenTheMenuTheLeaveDialogOrTheTeleport) {
    Start();
    // The cases sit on both sides of a 0.3 s hold. Holding past it acts while the button is still
    // down; letting go earlier makes a click, which idle answers for cancel but not for confirm.
    const struct {
        const char* label;
        ControllerButton button;
        float seconds;
        bool release;
        MachineState expected;
    } cases[] = {
        {"cancel clicked", ControllerButton::App, 0.1f, true, MachineState::GlobalMenu},
        {"cancel held 0.29 s", ControllerButton::App, 0.29f, false, MachineState::Idle},
        {"cancel held 0.31 s", ControllerButton::App, 0.31f, false, MachineState::Leave},
        {"confirm held 0.29 s", ControllerButton::Click, 0.29f, false, MachineState::Idle},
        {"confirm held 0.31 s", ControllerButton::Click, 0.31f, false, MachineState::EasyTeleport},
        {"confirm clicked: left to the teleporter", ControllerButton::Click, 0.1f, true, MachineState::Idle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        game.Vr().Press(c.button);
        game.world.Step();  // published: the press starts its hold
        // Adding a half rounds to the nearest frame, so a product just under a whole number loses
        // none: 0.29 s gives 29 frames and 0.31 s gives 31.
        game.world.RunFrames(static_cast<int>(c.seconds * 100.0f + 0.5f));
        if (c.release) {
            game.Vr().Release(c.button);
            game.world.RunFrames(2);  // published, then read by the player's step
        }
        EXPECT_EQ(StateOf(player), c.expected);
        // Held buttons are let go only after the check, because the release of a short hold can
        // itself count as a click and change the state.
        if (!c.release) game.Vr().Release(c.button);
        game.world.RunFrames(3);
        // Brings every case back to idle with both buttons up, so the next one starts its hold
        // from nothing.
        player->ChangeIdleState();
        game.world.RunFrames(3);
        ASSERT_EQ(StateOf(player), MachineState::Idle);
    }
}

TEST_F(FishingIdle, InACompetitionHoldingCancelWaitsForItsRelease) {
    Start(COMPETITION_EVENT);
    game.Vr().Press(ControllerButton::App);
    // 0.6 s is twice the hold that opens the leave dialog in other events. Here the long hold is
    // kept, and its release still counts as a click that opens the menu.
    game.world.RunFrames(60);
    EXPECT_EQ(StateOf(player), MachineState::Idle) << "no leave dialog in a competition";
    game.Vr().Release(ControllerButton::App);
    game.world.RunFrames(2);
    EXPECT_EQ(StateOf(player), MachineState::GlobalMenu);
}

TEST_F(FishingIdle, TheCancelPressThatLedBackIsNotAClick) {
    Start();
    // The menu closes on a cancel press; idle begins while it is still down.
    player->StateMachine().ChangeState(MachineState::GlobalMenu);
    game.Vr().Press(ControllerButton::App);
    // The press has to be published before idle is entered, so that idle finds the button already
    // down and ignores it until it comes up.
    game.world.Step();
    player->ChangeIdleState();
    // Idle runs with the button still down, then sees the release. Without disableInput this would
    // look like a short click and open the menu again.
    game.world.RunFrames(3);
    game.Vr().Release(ControllerButton::App);
    game.world.RunFrames(3);
    EXPECT_EQ(StateOf(player), MachineState::Idle);
    EXPECT_FALSE(Idle()->disableInput);
}

TEST_F(FishingIdle, AFullCoolerBoxAsksToLeaveOnceAndStopsEveryCast) {
    Start();
    while (!player->IsCoolerBoxFull()) player->AddCatchedFishInfo(ZUNT::VR::Morv::FishInfo{});
    // Entering idle with a full box moves straight on to Leave, before any frame is run.
    player->ChangeIdleState();
    EXPECT_EQ(StateOf(player), MachineState::Leave);
    EXPECT_TRUE(Idle()->shownCoolerBoxFullWindow);
    // The flag set by the first entry lets this one stay in idle, or the player could never get
    // out of the dialog. It holds back only the dialog on entry; a swing still opens it.
    player->ChangeIdleState();
    EXPECT_EQ(StateOf(player), MachineState::Idle) << "the dialog is not opened again on entry";
    game.world.RunFrames(60);
    game.Vr().PlayMotion(ControllerMotion::CastSwing(45.0f));
    ASSERT_TRUE(game.RunUntil([&] { return StateOf(player) != MachineState::Idle; }, 300));
    EXPECT_EQ(StateOf(player), MachineState::Leave) << "a swing opens the dialog";
    EXPECT_EQ(rig->state, FishingHookRig::LureState::Idle) << "and throws nothing";
}

TEST_F(FishingIdle, AUsedUpBaitSwitchesToTheDefaultBait) {
    Start();
    auto& data = ZUNT::VR::Morv::UserDataManager::Instance()->Player();
    data.SetActiveBaitId(1002);  // consumed, and none held
    // Makes sure the precondition holds: with bait left, entering idle would have no reason to
    // switch.
    ASSERT_TRUE(data.IsEmptyActiveBait());
    player->ChangeIdleState();
    EXPECT_EQ(StateOf(player), MachineState::SwitchDefaultBait);
}

TEST_F(FishingIdle, ATackleChangeReachesTheRodTheHookAndTheLine) {
    Start();
    // Kept only to compare addresses and never read through, since the rod change brings in
    // another model.
    Engine::Transform* oldTip = rod->Tip();
    player->SendFishingEvent(Command::ChangeRod, Platform::RoomValue::array({10002}));
    ASSERT_TRUE(rod->MasterData());
    EXPECT_EQ(rod->MasterData()->id, 10002);
    EXPECT_NE(rod->Tip(), oldTip) << "a new model with its own tip";
    // The rod command carries a single id, and the hook takes the same one, so rod and hook change
    // together.
    EXPECT_EQ(rig->Hook()->Id(), 10002);
    EXPECT_EQ(player->Line()->startingTransform.Get(), rod->Tip()) << "the line starts at the new tip";
    player->SendFishingEvent(Command::ChangeBait, Platform::RoomValue::array({1003}));
    ASSERT_TRUE(rig->BaitMasterData());
    EXPECT_EQ(rig->BaitMasterData()->id, 1003);
    game.world.RunFrames(30);
    // The first point of the line is its start. After 30 frames it must still follow the new tip,
    // within a tenth of a millimetre.
    EXPECT_LT(M::Distance(player->Line()->Points()[0], rod->Tip()->Position()), 1e-4f);
    EXPECT_EQ(game.Errors(), 0) << game.ErrorText();
}

// --- two clients ------------------------------------------------------------------------------

class FishingIdleOnTwoClients : public FishingMatchTest::MatchFixture {};

TEST_F(FishingIdleOnTwoClients, TheOtherClientShowsTheThrowAndFollowsItToTheWater) {
    FormRoom(2);
    OpenMatch(FishingMatchTest::MULTI_EVENT);
    // Holds no real player until the loop below reads the first client's actor id, which is known
    // once it is in the room.
    int thrower = 0;
    // Singletons belong to the current world, so the client's world is made current before its
    // manager is asked. Both clients look up the same actor id: the first gets the owner, the
    // second its copy.
    auto playerOn = [&](FishingMatchTest::Client& c) -> FishingPlayer* {
        c.world.MakeCurrent();
        FishingManager* m = c.Manager();
        return m ? m->GetPlayer(thrower) : nullptr;
    };
    ASSERT_TRUE(RunUntil([&] {
        if (!AllFadedIn()) return false;
        thrower = clients[0]->Service().LocalActorId();
        FishingPlayer* a = playerOn(*clients[0]);
        FishingPlayer* b = playerOn(*clients[1]);
        return StateOf(a) == MachineState::Idle && StateOf(b) == MachineState::Idle;
    }, 4000));
    FishingPlayer* owner = playerOn(*clients[0]);
    FishingPlayer* copy = playerOn(*clients[1]);
    FishingHookRig* ownerRig = FishingHookRig::Of(*owner);
    FishingHookRig* copyRig = FishingHookRig::Of(*copy);
    ASSERT_TRUE(ownerRig && copyRig);
    Step(20);
    // The last lookup left the second client's world current, and the command has to be sent from
    // the owner's.
    clients[0]->world.MakeCurrent();
    owner->SendFishingEvent(Command::Cast, Platform::RoomValue::array({Platform::ToRoomValue(Vector3(0.0f, 200.0f, 450.0f))}));
    // The cast reaches the other client through the room, so the copy needs some rounds before its
    // line shows it.
    ASSERT_TRUE(RunUntil([&] { return copy->Line()->state == FishingLine::State::Cast; }, 200));
    // The copy lets go of the rod and holds the lure in its throwing pose.
    EXPECT_TRUE(copyRig->floatRigidbody->IsKinematic());
    // Zero local position puts the float exactly on its parent, and being kinematic keeps physics
    // from pulling it away.
    EXPECT_EQ(copyRig->floatRigidbody->GetTransform().LocalPosition(), Vector3(0.0f));
    EXPECT_EQ(copyRig->state, FishingHookRig::LureState::Idle) << "the copy never flies";
    // The wait is on the copy, which follows the owner; once it has reached WaitHit, the owner
    // must be there too.
    ASSERT_TRUE(RunUntil([&] { return StateOf(copy) == MachineState::WaitHit; }, 1000));
    EXPECT_EQ(StateOf(owner), MachineState::WaitHit);
    // Ten more rounds let the copy's position settle before it is compared, to within a
    // centimetre, with the owner's.
    Step(10);
    const Vector3 landed = ownerRig->GetTransform().Position();
    EXPECT_EQ(landed.y, 0.0f);
    EXPECT_LT(M::Distance(copyRig->GetTransform().Position(), landed), 0.01f) << "the copy lies where the owner's landed";
    EXPECT_EQ(clients[0]->Errors() + clients[1]->Errors(), 0) << clients[0]->ErrorText() << clients[1]->ErrorText();
}

} // namespace
