/*
 * Plays fishing matches with one, two or six simulated clients and checks what entering and
 * leaving a player state does to the windows, saved data, seats, tackle, fish and podium. Tests
 * start a match through the fixture, push a player's state machine into a state, step frames and
 * read the outcome, often from another client's copy of the same player. Each client has its own
 * world, and singletons such as CameraManager::Instance() are read from the current one, so
 * MakeCurrent has to come before them whenever another client may have run in between. Waits are
 * counted in frames, 60 to the second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/camera/CameraManager.h"
#include "framework/core/effect/EffectComponent.h"
#include "framework/interaction/input/IControllerTouchpad.h"
#include "framework/interaction/input/InputBindings.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "framework/interaction/locomotion/MobileControllerMovement.h"
#include "framework/interaction/ui/UIManager.h"
#include "game/fishing/drone/FishingDrone.h"
#include "game/fishing/drone/FishingDroneStateMachine.h"
#include "game/fishing/fish/FishingFishGraphAgent.h"
#include "game/fishing/graph/FishingGraphManager.h"
#include "game/fishing/graph/GraphNode.h"
#include "game/fishing/graph/GraphNodeGroup.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/player/FishingPlayerEmptyHand.h"
#include "game/fishing/player/FishingPlayerRodHand.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/player/FishingPlayerStates.h"
#include "game/fishing/tackle/FishingFloat.h"
#include "game/fishing/tackle/FishingHookRig.h"
#include "game/fishing/tackle/FishingLine.h"
#include "game/fishing/tackle/FishingRod.h"
#include "game/fishing/teleport/FishingTeleportManager.h"
#include "game/foundation/room/MatchingEvent.h"
#include "game/foundation/room/NetworkedEffectContainer.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/guidance/windows/FishingBaitSelectWindow.h"
#include "game/guidance/windows/FishingCoolerBoxTipsWindow.h"
#include "game/guidance/windows/FishingGeneralNotificationWindow.h"
#include "game/guidance/windows/FishingGlobalMenu.h"
#include "game/guidance/windows/FishingMoveConfirmWindow.h"
#include "game/guidance/windows/FishingRodSelectWindow.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "game/lobby/LobbyManager.h"
#include "platform/engine/Math.h"
#include "platform/vr/VrService.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"

using namespace FishingMatchTest;
using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;
using PState = FishingPlayerStateMachine::State;
using FishingState = FishingManager::FishingState;
using Engine::Vector3;

namespace {

// An event for one player alone that is no competition, so the cooler box has a limit and the
// lobby button shows.
constexpr int FREE_SINGLE_EVENT = 101;
// Owned in addition to the tackle a player starts with, rod 10000 and bait 1001, so a change of
// rod or bait shows up in the ids.
constexpr int SECOND_ROD = 10003;
constexpr int CONSUMED_BAIT = 1002;

// Self, CopyOf, Saved, Stored and the helpers built on them leave the world they looked in
// current. Naming another client in an expression therefore switches worlds for the lines after
// it, which is why the tests call MakeCurrent again before they touch a singleton or a window's
// handler.
class PlayerMatchStates : public MatchFixture {
protected:
    /// count players fishing together (alone: an offline single event; competitions run offline too).
    void Start(int count, int eventId) {
        // Offline mode is set before the match opens and no room is formed. With more players the
        // order is the room first, then the match for all of them.
        if (count == 1) {
            Client& c = Add();
            c.world.MakeCurrent();
            c.matching->EnableOfflineMode();
            OpenMatch(c, eventId);
        } else {
            FormRoom(count);
            OpenMatch(eventId);
        }
        // The match counts as started once every client has faded in, has its own player and lists
        // all count players, so tests may use copies on other clients straight away. The limit of
        // 6000 frames is 100 seconds. ASSERT_TRUE returns without a value, so Start has to stay
        // void.
        ASSERT_TRUE(RunUntil([&] {
            for (auto& c : clients)
                if (!c->FadedIn() || !c->Manager()->Self() || c->Manager()->GetPlayerCount() != count) return false;
            return true;
        }, 6000));
    }
    // Dereferences the player without a check, so it is meant for use after Start has seen the
    // player exist.
    FishingPlayer& Self(Client& c) {
        c.world.MakeCurrent();
        return *c.Manager()->Self();
    }
    /// Client c's copy of the player owned by owner's client.
    FishingPlayer* CopyOf(Client& c, Client& owner) {
        // Reading the id makes the owner's world current, so it has to happen before the switch to
        // c's world. The other way round the lookup would run in the owner's world.
        const int id = Self(owner).Id();
        c.world.MakeCurrent();
        return c.Manager()->GetPlayer(id);
    }
    FishingPlayerStateMachine& Machine(Client& c) { return Self(c).StateMachine(); }
    // Calls the state machine directly instead of sending a command, so a test can enter a state
    // at a chosen frame.
    void Enter(Client& c, PState state) { Machine(c).ChangeState(state); }
    /// A solo match's player, once idle, fighting the first fish, put where the lure lies.
    FishingFish* FightAtTheLure(Client& c) {
        FishingPlayer& self = Self(c);
        // EXPECT and not ASSERT, since this helper returns a pointer and gtest's ASSERT macros
        // need a void function.
        EXPECT_TRUE(RunUntil([&] { return self.StateMachine().IsIdleState(); }, 600));
        c.world.MakeCurrent();
        FishingFish* fish = c.Manager()->GetFishList().front();
        const Vector3 lure = self.HookRig()->GetTransform().Position();
        // Only x and z come from the lure; the fish keeps its own depth. A lure at (1, 0, 4) and a
        // fish at height -0.5 put the fish at (1, -0.5, 4).
        fish->GetTransform().SetPosition(Vector3(lure.x, fish->GetTransform().Position().y, lure.z));
        // The target is set before the state change, so it is already there when Battle is
        // entered.
        self.SetTargetFish(fish);
        Enter(c, PState::Battle);
        c.world.MakeCurrent();
        return fish;
    }
    // An empty optional compares unequal to every state, so callers can write Current(a) ==
    // PState::Idle without testing for a value first.
    std::optional<PState> Current(Client& c) { return Machine(c).CurrentStateValue(); }
    FishingUIManager& UI(Client& c) { return *c.Get<FishingUIManager>(); }
    UIGroup* ActiveGroup(Client& c) { return c.Get<UIManager>()->ActiveGroup(); }
    PlayerData& Saved(Client& c) {
        c.world.MakeCurrent();
        return UserDataManager::Instance()->Player();
    }
    // The JSON the store holds, as opposed to Saved, which gives the player data in memory.
    // Comparing the two tells a change in memory from a saved one.
    std::string Stored(Client& c) {
        c.world.MakeCurrent();
        return UserDataManager::GetUserDataJson();
    }
    /// Fills the player's caught list to n fish.
    void Catch(Client& c, int n) {
        // Adds identical entries straight to the list, with no command sent. It only grows the
        // list: from 2 fish, n = 5 adds three, while n = 1 changes nothing.
        auto& list = *Self(c).CaughtFishInfoList();
        while (static_cast<int>(list.size()) < n) list.emplace_back(1, 1, 1.0f, 1.0f, std::nullopt);
    }
};

// --- tackle ----------------------------------------------------------------------------------------

TEST_F(PlayerMatchStates, RodAndBaitChangesReachTheStoreOnlyWithTheLobbysSave) {
    Start(2, MULTI_EVENT);
    Client& a = *clients[0];
    Client& b = *clients[1];
    // Both additions come before the snapshot below, so the later comparison is about choosing
    // tackle and not about coming to own it.
    Saved(a).AddRodData(SECOND_ROD);
    Saved(a).AddBaitData(CONSUMED_BAIT, 5);
    const std::string storedBefore = Stored(a);

    Enter(a, PState::RodSelect);
    Step(3);
    auto* rods = UI(a).fishingRodSelectWindow.Get();
    ASSERT_EQ(ActiveGroup(a), rods);
    ASSERT_EQ(rods->dataList.size(), 2u);
    EXPECT_EQ(rods->dataList[0].id, 10000) << "the owned rods in their stored order, the equipped one selected";
    // Stepping runs the other client too, so a's world is made current again before the handler is
    // called the way a button press would.
    a.world.MakeCurrent();
    // The second entry is the added rod, since the list keeps the stored order and rod 10000 comes
    // first.
    rods->OnSubmit(rods->dataList[1]);
    EXPECT_EQ(Current(a), PState::Idle) << "on the same frame: the command is handled inside the send";
    EXPECT_EQ(Saved(a).ActiveRodId(), SECOND_ROD);
    EXPECT_EQ(Self(a).ActiveRodId(), SECOND_ROD);

    Step(3);
    Enter(a, PState::BaitSelect);
    Step(3);
    auto* baits = UI(a).fishingBaitSelectWindow.Get();
    ASSERT_EQ(ActiveGroup(a), baits);
    a.world.MakeCurrent();
    // The submitted entry is built here from the id and count rather than taken from the window's
    // list.
    baits->OnSubmit(BaitData(CONSUMED_BAIT, 5));
    EXPECT_EQ(Saved(a).ActiveBaitId(), CONSUMED_BAIT);
    // Both ids have to be seen on b's copy at the same time, which shows that the rod change and
    // the bait change each crossed to the other client.
    ASSERT_TRUE(RunUntil([&] { return CopyOf(b, a)->ActiveRodId() == SECOND_ROD && CopyOf(b, a)->ActiveBaitId() == CONSUMED_BAIT; }));

    EXPECT_EQ(Stored(a), storedBefore) << "the fishing scene never saves";
    a.world.MakeCurrent();
    UserDataManager::Instance()->Save();  // the lobby's save after the match
    // Searches for the key and value written without a space, as in "activeRodId":10003, so the
    // check depends on the compact JSON the store writes.
    EXPECT_NE(Stored(a).find("\"activeRodId\":" + std::to_string(SECOND_ROD)), std::string::npos);
    EXPECT_NE(Stored(a).find("\"activeBaitId\":" + std::to_string(CONSUMED_BAIT)), std::string::npos);
    EXPECT_EQ(a.Errors(), 0) << a.ErrorText();
}

TEST_F(PlayerMatchStates, CancellingTheListsLeavesTheSavedPlayerAsItWas) {
    Start(1, FREE_SINGLE_EVENT);
    Client& a = *clients[0];
    for (PState list : {PState::RodSelect, PState::BaitSelect}) {
        Enter(a, list);
        Step(3);
        // Taking whichever group is active lets one loop body serve both lists. The pointer is
        // kept because the hidden window is looked at again after the state has been left.
        UIGroup* window = ActiveGroup(a);
        ASSERT_NE(window, nullptr);
        a.world.MakeCurrent();
        window->OnCancelPressed();
        EXPECT_EQ(Current(a), PState::Idle);
        // The state is back to Idle within the cancel call, but the window is given three frames
        // before it is expected to be hidden.
        Step(3);
        EXPECT_FALSE(window->Owner().ActiveSelf()) << "leaving the state hides the list";
    }
    // The ids a player starts with; the loop opened both lists without submitting anything.
    EXPECT_EQ(Saved(a).ActiveRodId(), 10000);
    EXPECT_EQ(Saved(a).ActiveBaitId(), 1001);
}

// The bait ran out: the default bait goes on here only, the notice stands 3 s, then Idle.
TEST_F(PlayerMatchStates, UsedUpBaitFallsBackToTheDefaultBaitOnThisClientOnly) {
    Start(2, MULTI_EVENT);
    Client& a = *clients[0];
    Client& b = *clients[1];
    Saved(a).AddBaitData(CONSUMED_BAIT, 1);
    // This change goes out as a command and so reaches b. Waiting for it gives the last check its
    // meaning: b has to show bait 1002 before a falls back, or b's bait would say nothing about
    // the fallback.
    Self(a).SendFishingEvent(FishingPlayer::Command::ChangeBait, Platform::RoomValue::array({CONSUMED_BAIT}));
    ASSERT_TRUE(RunUntil([&] { return CopyOf(b, a)->ActiveBaitId() == CONSUMED_BAIT; }));

    Enter(a, PState::SwitchDefaultBait);
    // No frame is stepped after the state change, so the saved bait and the player's bait have to
    // switch while the state is being entered.
    EXPECT_EQ(Saved(a).ActiveBaitId(), MorvConstants::DEFAULT_BAIT_ID);
    EXPECT_EQ(Self(a).ActiveBaitId(), MorvConstants::DEFAULT_BAIT_ID);
    auto* notice = UI(a).fishingGeneralNotificationWindow.Get();
    EXPECT_TRUE(notice->Owner().ActiveSelf());
    a.world.MakeCurrent();
    const Vector3 eye = CameraManager::Instance()->CameraPosition();
    // The notice stands three metres from the camera; the distance alone is checked, so the
    // direction is left open.
    EXPECT_NEAR(Engine::Math::Distance(notice->GetTransform().Position(), Vector3(eye.x, eye.y, eye.z)), 3.0f, 1e-3f);

    Step(150);  // 2.5 s
    EXPECT_EQ(Current(a), PState::SwitchDefaultBait);
    // About 30 of the notice's 180 frames are left here, so a limit of 120 leaves room without
    // letting a notice that stays up pass.
    ASSERT_TRUE(RunUntil([&] { return Current(a) == PState::Idle; }, 120));
    EXPECT_FALSE(notice->Owner().ActiveSelf());
    // At least 150 frames have passed since the fallback, time enough for a command to have
    // reached b, so the old bait shows that none was sent.
    EXPECT_EQ(CopyOf(b, a)->ActiveBaitId(), CONSUMED_BAIT) << "no command: the others still show the old bait";
}

// --- menu and leaving -------------------------------------------------------------------------------

struct MenuCase {
    // Becomes the last part of the test's name, so it has to be unique among the cases and made of
    // letters, digits or underscores.
    const char* name;
    int eventId;
    bool competition;
};

// Joins the match fixture with gtest's parameter interface, so a TEST_P body can use the helpers
// and GetParam together.
class GlobalMenuCount : public PlayerMatchStates, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(GlobalMenuCount, ReadsTheCoolerBoxFillAndOffersTheLobbyOutsideCompetitions) {
    const MenuCase& c = GetParam();
    Start(1, c.eventId);
    Client& a = *clients[0];
    // The fish are in the list before the menu opens, so the count is there when the menu's texts
    // are filled.
    Catch(a, 2);
    Enter(a, PState::GlobalMenu);
    Step(3);
    FishingGlobalMenu* menu = UI(a).fishingGlobalMenu.Get();
    ASSERT_EQ(ActiveGroup(a), menu);
    // A competition shows the bare count because the box's limit plays no part in its text. With a
    // capacity of 10 the free event would show "2/10" and the competition "2".
    const std::string expected = c.competition ? "2" : "2/" + std::to_string(Self(a).GetCoolerBoxCapacity());
    EXPECT_EQ(menu->fishCountText->text, expected);
    // The shadow is a second text object drawn with the first, so it has to be given the same
    // string or the two would drift apart.
    EXPECT_EQ(menu->fishCountShadowText->text, expected);
    EXPECT_EQ(menu->backToLobbyButton->ActiveSelf(), !c.competition);
    EXPECT_EQ(menu->baitCountText->text, "∞") << "the default bait is never used up";

    a.world.MakeCurrent();
    menu->SubmitMovementMode();
    EXPECT_EQ(Current(a), PState::GlobalMenu) << "no state for the movement choice: the menu stays";
    menu->OnCancelPressed();
    // The menu may take some frames to close, so Idle is waited for here, unlike the rod and bait
    // lists, which are back in Idle within the call.
    ASSERT_TRUE(RunUntil([&] { return Current(a) == PState::Idle; }, 30));
    EXPECT_FALSE(menu->Owner().ActiveSelf());
}

// The names come out as Events/GlobalMenuCount with the test's name and then /Free or
// /Competition, which is what a test filter has to match.
INSTANTIATE_TEST_SUITE_P(Events, GlobalMenuCount,
                         ::testing::Values(MenuCase{"Free", FREE_SINGLE_EVENT, false},
                                           MenuCase{"Competition", COMPETITION_EVENT, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerMatchStates, LeavingWithAFullCoolerBoxShowsTheTipsThenEndsTheMatch) {
    Start(1, FREE_SINGLE_EVENT);
    Client& a = *clients[0];
    // The capacity is read from the player, so the test holds for whatever size the box has.
    const int capacity = Self(a).GetCoolerBoxCapacity();
    Catch(a, capacity);
    ASSERT_TRUE(Self(a).IsCoolerBoxFull());

    Enter(a, PState::Leave);
    Step(3);
    auto* confirm = UI(a).fishingMoveConfirmWindow.Get();
    ASSERT_EQ(ActiveGroup(a), confirm);
    a.world.MakeCurrent();
    // With a full box, submitting this dialog does not finish the match; it leads to the tips,
    // whose own submit does.
    confirm->Submit();
    auto* tips = UI(a).fishingCoolerBoxTipsWindow.Get();
    ASSERT_TRUE(RunUntil([&] { return ActiveGroup(a) == tips; }, 30)) << "the tips follow the dialog";
    // Looked up by world and held by reference, so the polling below sees new values no matter
    // which world is current at the time.
    auto& lobby = LobbyManager::Statics::Of(a.world);
    // The lobby's result pointer is the sign that the match has ended: null until then, afterwards
    // the list of caught fish.
    EXPECT_EQ(lobby.fishingResultData, nullptr) << "not finished before the tips are answered";
    a.world.MakeCurrent();
    tips->Submit();
    // Twenty seconds at most, since the farewell line is spoken before the result is handed over.
    ASSERT_TRUE(RunUntil([&] { return lobby.fishingResultData != nullptr; }, 1200)) << "after the farewell line";
    EXPECT_EQ(lobby.fishingResultData->size(), static_cast<size_t>(capacity));
    EXPECT_TRUE(a.Scene()->leaving);
}

TEST_F(PlayerMatchStates, CancellingTheLeaveDialogReturnsToIdle) {
    Start(1, FREE_SINGLE_EVENT);
    Client& a = *clients[0];
    Enter(a, PState::Leave);
    Step(3);
    a.world.MakeCurrent();
    // Cancelling changes the state within the call, while the dialog is checked as hidden only
    // after three more frames.
    UI(a).fishingMoveConfirmWindow->OnCancelPressed();
    EXPECT_EQ(Current(a), PState::Idle);
    Step(3);
    EXPECT_FALSE(UI(a).fishingMoveConfirmWindow->Owner().ActiveSelf());
    // The scene's flag still being false shows that opening the dialog alone does not begin the
    // departure.
    EXPECT_FALSE(a.Scene()->leaving);
}

// --- teleport ---------------------------------------------------------------------------------------

TEST_F(PlayerMatchStates, LandingChecksKeepClearOfOtherPlayersAndTheGuide) {
    Start(2, MULTI_EVENT);
    Client& a = *clients[0];
    Client& b = *clients[1];
    // The two landing checks belong to the base class of the teleport states. The state is fetched
    // without being entered, so the checks can be called with no teleport under way.
    auto* teleport = static_cast<FishingPlayerTeleportBaseState*>(Machine(a).GetState(PState::EasyTeleport));
    a.world.MakeCurrent();
    // Read from a's copy of b, because the check runs on a's client and measures against the
    // players as that client sees them.
    const Vector3 head = CopyOf(a, b)->HeadTransform()->Position();
    const Vector3 guide = FishingEnvironment::Instance()->GetNavigatorAnchor()->Position();
    struct Case {
        const char* name;
        Vector3 offset;
        bool valid;
    };
    // Distance is measured on the ground and height is ignored. The offset (0.5, 5, 0) is over 5 m
    // away in space but 0.5 m on the ground, so it is refused; (3, -4, 0) is 3 m away on the
    // ground and passes. Exactly 2 m is allowed and 1.99 m is not.
    const Case players[] = {{"2 m away", {2.0f, 0.0f, 0.0f}, true},
                            {"just inside 2 m", {0.0f, 0.0f, 1.99f}, false},
                            {"above the head", {0.5f, 5.0f, 0.0f}, false},
                            {"far below", {3.0f, -4.0f, 0.0f}, true}};
    for (const Case& c : players)
        EXPECT_EQ(teleport->ValidTeleportPositionPlayerOverlap(head + c.offset), c.valid) << c.name;
    // The guide's circle is smaller and treats its edge the other way: 0.7 m is still refused and
    // 0.71 m is allowed. The point 3 m above the anchor is 0.1 m away on the ground, so it fails
    // too.
    const Case guides[] = {{"0.7 m away", {0.7f, 0.0f, 0.0f}, false},
                           {"0.71 m away", {0.0f, 0.0f, 0.71f}, true},
                           {"above the anchor", {0.1f, 3.0f, 0.0f}, false}};
    for (const Case& c : guides)
        EXPECT_EQ(teleport->ValidTeleportPositionNavigatorOverlap(guide + c.offset), c.valid) << c.name;
    // Our own head does not count.
    a.world.MakeCurrent();
    // At distance zero this point would be refused if the player's own head were among those
    // measured.
    EXPECT_TRUE(teleport->ValidTeleportPositionPlayerOverlap(Self(a).HeadTransform()->Position()));
}

TEST_F(PlayerMatchStates, EasyTeleportMovesEveryCopyAndAlwaysReturnsToIdle) {
    Start(2, MULTI_EVENT);
    Client& a = *clients[0];
    Client& b = *clients[1];
    // The seat index means the same on both clients, so it can be used to find a's anchor in b's
    // world.
    const int seat = Self(a).Index();
    const Vector3 target(3.0f, 0.0f, -2.0f);
    // Entering three times would leave six criteria if each entry simply added its two checks; the
    // selector has to end up with two.
    for (int i = 0; i < 3; ++i) Enter(a, PState::EasyTeleport);
    a.world.MakeCurrent();
    auto* selector = MobileControllerMovement::Instance()->teleportSelector.Get();
    EXPECT_EQ(selector->PositionValidCriteria().size(), 2u) << "each check is held once however often it is added";

    // Reports a landing directly, without aiming an arc, so the landing point is exactly the
    // target the anchor is compared with.
    FishingTeleportManager::Instance()->OnTeleported(target);
    EXPECT_EQ(Current(a), PState::Idle);
    // The anchor is read in b's world, so the wait ends only when the move has crossed to the
    // other client. It may be null until then, hence the test before its position is used.
    ASSERT_TRUE(RunUntil([&] {
        b.world.MakeCurrent();
        const Engine::Transform* anchor = FishingEnvironment::Instance()->GetPlayerPositionAnchor(seat);
        return anchor && Engine::Math::Distance(anchor->Position(), target) < 1e-3f;
    })) << "the other client re-seats the player";

    // A failed teleport has to leave the state just as a landing does, or the player would be
    // stuck aiming.
    Enter(a, PState::EasyTeleport);
    a.world.MakeCurrent();
    FishingTeleportManager::Instance()->OnTeleportFailed();
    EXPECT_EQ(Current(a), PState::Idle);
    EXPECT_EQ(a.Errors(), 0) << a.ErrorText();
}

// A teleport takes the drone along: its home becomes the new seat's drone place, and it flies and
// turns there over a second, on every client (the others see the owner's drone through its stream).
TEST_F(PlayerMatchStates, ATeleportedPlayersDroneFliesToTheNewSeatsDronePlace) {
    Start(2, MULTI_EVENT);
    Client& a = *clients[0];
    Client& b = *clients[1];
    FishingPlayer& self = Self(a);
    auto* drone = dynamic_cast<ZUNT::VR::Morv::FishingDrone*>(self.Drone());
    ASSERT_NE(drone, nullptr);
    const int seat = self.Index();
    a.world.MakeCurrent();
    // The pointer stays on the seat's own anchor, which moves with the seat, while the position
    // below is a copy. After the teleport, place therefore gives the new spot and before still
    // gives the old one.
    const Engine::Transform* place = FishingEnvironment::Instance()->GetDronePositionAnchor(seat);
    const Vector3 before = drone->GetTransform().Position();
    EXPECT_LT(Engine::Math::Distance(before, place->Position()), 1e-3f) << "the drone starts at its seat's place";

    Enter(a, PState::EasyTeleport);
    a.world.MakeCurrent();
    FishingTeleportManager::Instance()->OnTeleported(Vector3(3.0f, 0.0f, -2.0f));
    // No frame is stepped after the landing, so the anchor and the drone's home have to change
    // within OnTeleported; only the flight takes time.
    const Vector3 home = place->Position();
    ASSERT_GT(Engine::Math::Distance(home, before), 1.0f) << "the seat's drone place moved with the seat";
    EXPECT_LT(Engine::Math::Distance(drone->DefaultPosition(), home), 1e-3f) << "its new home";
    Step(30);
    const float halfway = Engine::Math::Distance(drone->GetTransform().Position(), home);
    EXPECT_GT(halfway, 0.1f) << "still on its way after half a second";
    // Being nearer than at the start rules out a drone that has not set off, as the check above
    // rules out one that jumped there.
    EXPECT_LT(halfway, Engine::Math::Distance(before, home));
    // 30 + 40 = 70 frames since the landing, ten more than the one-second flight needs.
    Step(40);
    EXPECT_LT(Engine::Math::Distance(drone->GetTransform().Position(), home), 1e-3f) << "there after a second";
    // A quaternion and its negative stand for the same rotation, so the sign of the dot product is
    // dropped. Equal rotations give 1, and 0.9999 allows a difference of about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(drone->GetTransform().Rotation(), place->Rotation())), 0.9999f) << "and turned as the place is";
    // The tolerance is ten times wider than on the owner's client, since this copy's position
    // arrives through the stream.
    ASSERT_TRUE(RunUntil([&] {
        FishingPlayer* copy = CopyOf(b, a);
        b.world.MakeCurrent();
        return copy && copy->Drone() && Engine::Math::Distance(copy->Drone()->GetTransform().Position(), home) < 1e-2f;
    }, 120)) << "the other client sees the drone at the new place";
    EXPECT_EQ(a.Errors(), 0) << a.ErrorText();
}

// The touchpad's edges choosing the turn is the teleporter's own rule (tested with it); here the
// turn it makes in a teleport-capable state turns the rig and re-seats the player on every copy.
TEST_F(PlayerMatchStates, ASnapTurnTurnsTheRigAndReseatsThePlayerEverywhere) {
    Start(2, MULTI_EVENT);
    Client& a = *clients[0];
    Client& b = *clients[1];
    const int seat = Self(a).Index();
    // Idle is one of the states in which turning is allowed, so the teleporter is on when Rotate
    // is called below.
    Enter(a, PState::Idle);
    Step(2);
    a.world.MakeCurrent();
    const float yaw = CameraManager::Instance()->CacheTransform().EulerAngles().y;
    MobileControllerMovement::Instance()->Rotate(MobileControllerMovement::RotationDirection::Left);
    Step(20);
    a.world.MakeCurrent();
    const float turned = CameraManager::Instance()->CacheTransform().EulerAngles().y;
    // Adding 360 before the remainder keeps the result positive across north: from 10 to 340 gives
    // 10 - 340 + 360 = 30. A turn to the right would give 330 and fail.
    EXPECT_NEAR(std::fmod(yaw - turned + 360.0f, 360.0f), 30.0f, 0.5f) << "one step to the left";
    // Read after the turn has finished, since the other client's anchor has to match where the rig
    // ends up.
    const Vector3 rig = CameraManager::Instance()->CacheTransform().Position();
    ASSERT_TRUE(RunUntil([&] {
        b.world.MakeCurrent();
        const Engine::Transform* anchor = FishingEnvironment::Instance()->GetPlayerPositionAnchor(seat);
        return anchor && Engine::Math::Distance(anchor->Position(), rig) < 1e-3f &&
               std::abs(anchor->EulerAngles().y - turned) < 0.5f;
    })) << "the other client re-seats the player with the new heading";

    // Out of the teleport-capable states the teleporter is off and turns nothing.
    Enter(a, PState::Lock);
    // The same call as before has to leave the heading at its earlier value, which shows that the
    // state and not the call decides whether a turn happens.
    a.world.MakeCurrent();
    MobileControllerMovement::Instance()->Rotate(MobileControllerMovement::RotationDirection::Left);
    Step(20);
    a.world.MakeCurrent();
    EXPECT_NEAR(CameraManager::Instance()->CacheTransform().EulerAngles().y, turned, 0.5f);
}

// Back in Idle after an arc, only turning is on: a click at the touchpad's edge turns the scene's rig
// one step that way and the other client re-seats the player; a click in the middle moves nothing; a
// hold opens the arc again.
TEST_F(PlayerMatchStates, AnEdgeClickInIdleTurnsThePlayerForEveryone) {
    Start(2, MULTI_EVENT);
    Client& a = *clients[0];
    Client& b = *clients[1];
    const int seat = Self(a).Index();
    // Goes through the arc and back by way of a failed teleport, so Idle is entered as it is after
    // real aiming, with the player still in place.
    Enter(a, PState::EasyTeleport);
    a.world.MakeCurrent();
    FishingTeleportManager::Instance()->OnTeleportFailed();
    ASSERT_EQ(Current(a), PState::Idle);
    Step(2);
    Platform::VrService& vr = Platform::VrService::Of(a.world);
    // The finger rests on the pad for one frame before the press, so the press finds a position.
    // Two frames held keep it a click and not a long press, and the last 30 let the turn finish. x
    // runs from 0 at the left edge to 1 at the right.
    auto click = [&](float x) {
        vr.Touch(Engine::Vector2(x, 0.5f));
        Step();
        vr.Press(Platform::ControllerButton::Click);
        Step(2);
        vr.Release(Platform::ControllerButton::Click);
        Step(2);
        vr.Untouch();
        Step(30);
    };
    // Switches back to a's world on each call, because the wait at the end of each case leaves b's
    // current.
    auto yaw = [&] {
        a.world.MakeCurrent();
        return CameraManager::Instance()->CacheTransform().EulerAngles().y;
    };
    // Gives the shorter signed turn, from -180 up to 180. From 350 to 10: -340 + 540 = 200, less
    // 180 is 20. From 10 to 340: 330 + 540 = 870, the remainder is 150, less 180 is -30.
    auto turnedBy = [](float from, float to) { return std::fmod(to - from + 540.0f, 360.0f) - 180.0f; };
    struct Case {
        const char* where;
        float x;
        float turn;
    };
    // The turns build on each other, leaving the heading at 30, 0, -30 and -30 degrees from where
    // it began. Each case compares with its own starting heading, so the order does not affect the
    // expected turn.
    for (const Case& c : {Case{"right edge", 0.9f, 30.0f}, Case{"left edge", 0.1f, -30.0f}, Case{"left edge again", 0.05f, -30.0f},
                          Case{"middle", 0.5f, 0.0f}}) {
        SCOPED_TRACE(c.where);
        const float before = yaw();
        a.world.MakeCurrent();
        const Vector3 place = CameraManager::Instance()->CacheTransform().Position();
        click(c.x);
        const float after = yaw();
        EXPECT_NEAR(turnedBy(before, after), c.turn, 0.5f);
        a.world.MakeCurrent();
        EXPECT_LT(Engine::Math::Distance(CameraManager::Instance()->CacheTransform().Position(), place), 1e-3f)
            << "a click in Idle never teleports";
        EXPECT_EQ(Current(a), PState::Idle);
        // The difference goes through turnedBy, so headings of 359.8 and 0.1 count as 0.3 apart
        // and not as nearly a full circle.
        ASSERT_TRUE(RunUntil([&] {
            b.world.MakeCurrent();
            const Engine::Transform* anchor = FishingEnvironment::Instance()->GetPlayerPositionAnchor(seat);
            return anchor && std::abs(turnedBy(anchor->EulerAngles().y, after)) < 0.5f;
        }, 120)) << "the other client sees the new heading";
    }

    // Holding confirm opens the arc again.
    vr.Press(Platform::ControllerButton::Click);
    // The hold time in frames plus five to spare; a hold time of 0.5 s would give 30 + 5 = 35
    // frames.
    Step(static_cast<int>(MorvConstants::BUTTON_LONG_PRESS_TIME * 60.0f) + 5);
    EXPECT_EQ(Current(a), PState::EasyTeleport);
    vr.Release(Platform::ControllerButton::Click);
    Step();
    EXPECT_EQ(a.Errors(), 0) << a.ErrorText();
}

// --- the lock's tidy-up -----------------------------------------------------------------------------

/// A copy of a player as every lock leaves it: the line idle on the float, the rig idle with its lure
/// out and its water and fight effects off, the rod watching for no gesture.
void ExpectTidied(FishingPlayer& p) {
    // The world that p lives in has to be current. The rig and rod are fetched through Of, and a
    // null among the three pieces ends this helper before they are used.
    FishingHookRig* rig = FishingHookRig::Of(p);
    FishingLine* line = p.Line();
    FishingRod* rod = FishingRod::Of(p);
    ASSERT_TRUE(rig && line && rod);
    EXPECT_EQ(line->state, FishingLine::State::Idle);
    // Line and rig have to point at the same anchor on the float's top; one left on an old target
    // would pull the tackle apart.
    EXPECT_EQ(line->targetTransform.Get(), rig->FloatTopAnchor());
    EXPECT_EQ(rig->targetTransform.Get(), rig->FloatTopAnchor());
    EXPECT_EQ(rig->state, FishingHookRig::LureState::Idle);
    EXPECT_TRUE(rig->fishingFloat->GetSceneObject()->ActiveSelf()) << "the lure is out again";
    for (const char* effect : {"SplashDown", "LureFloating", "Pull", "BattleTarget"})
        EXPECT_FALSE((*rig->effectContainer)[effect]->IsPlaying()) << effect;
    EXPECT_FALSE(rod->IsCastDetecting());
    EXPECT_FALSE(rod->IsHookDetecting());
    EXPECT_FALSE(rod->IsInterruptDetecting());
}

TEST_F(PlayerMatchStates, ALockWhileWaitingForABiteReelsTheLureInOnEveryCopy) {
    Start(2, MULTI_EVENT);
    Client& a = *clients[0];
    Client& b = *clients[1];
    // a's lure lies on the water on both clients, the float bobbing and half sunk, the rod watching for a strike.
    for (Client* c : {&a, &b}) {
        // The state is set on each client's copy by hand, so both have a cast to tidy up and
        // neither depends on the other's messages.
        FishingPlayer* p = CopyOf(*c, a);
        p->StateMachine().ChangeState(PState::WaitHit);
        FishingHookRig::Of(*p)->HideLure();
    }
    a.world.MakeCurrent();
    FishingHookRig* rig = FishingHookRig::Of(Self(a));
    // The effects have to be playing before the lock, or finding them off afterwards would prove
    // nothing.
    rig->PlaySplashDownEffect();
    rig->PlayFloatingEffect();
    Step(3);
    a.world.MakeCurrent();
    // These three are the opposite of what ExpectTidied asks for, so the lock is known to have
    // something to undo.
    ASSERT_TRUE(FishingRod::Of(Self(a))->IsHookDetecting());
    ASSERT_EQ(Self(a).Line()->state, FishingLine::State::OnWater);
    ASSERT_EQ(rig->state, FishingHookRig::LureState::Drift);

    // Each copy is locked in its own world, since the tidy-up has to work on a copy as well as on
    // the owner's player.
    for (Client* c : {&a, &b}) CopyOf(*c, a)->StateMachine().ChangeState(PState::Lock);
    Step(3);
    for (Client* c : {&a, &b}) {
        SCOPED_TRACE(c == &a ? "the owner" : "the other client");
        c->world.MakeCurrent();
        ExpectTidied(*CopyOf(*c, a));
        EXPECT_EQ(c->Errors(), 0) << c->ErrorText();
    }
}

TEST_F(PlayerMatchStates, ALockMidFightLetsTheFishGo) {
    Start(1, FREE_SINGLE_EVENT);
    Client& c = *clients[0];
    FishingPlayer& self = Self(c);
    FishingFish* fish = FightAtTheLure(c);
    // Confirms the fish has joined the fight; otherwise finding it idle after the lock would prove
    // nothing.
    ASSERT_TRUE(fish->IsBattleState());
    // The lift is waiting and the fish marked, as late in a fight.
    FishingHookRig::Of(self)->effectContainer->PlayEffect("Pull");
    FishingHookRig::Of(self)->PlayBattleTargetEffect();
    Step(3);

    Enter(c, PState::Lock);
    Step(3);
    c.world.MakeCurrent();
    EXPECT_TRUE(fish->IsIdleState()) << "the fish swims off as from a broken line";
    ExpectTidied(self);
    // The fight's music switch lives in a bank these tests do not load.
    EXPECT_EQ(c.Errors() - c.Errors("no loaded bank holds it"), 0) << c.ErrorText();
}

// What a script (or a player) reads off the fight: the ring the fish's shadow is in and the side it swims
// on as the player faces the water, whichever way the player is turned on the stage.
TEST_F(PlayerMatchStates, AFightTellsTheRingTheShadowIsInAndItsSideAsThePlayerFacesIt) {
    Start(1, FREE_SINGLE_EVENT);
    Client& c = *clients[0];
    ASSERT_TRUE(FightAtTheLure(c)->IsBattleState());
    FishingPlayerBattleState* battle = Machine(c).battleState;
    ASSERT_NE(battle, nullptr);
    // The parent of the right controller carries the player's heading on the stage. Turning it
    // turns the view in which left, right, near and far are judged.
    Engine::Transform* frame = InputManager::Instance()->MotionControl()->right->GetTransform().Parent();
    ASSERT_NE(frame, nullptr);
    FishingBattleProcessor& fight = battle->BattleProcessor();
    // Centre and radius are read once and the offsets below are given in radii, so the cases hold
    // for a ring of any size.
    const Vector3 hook = fight.HookPosition();
    const float r = fight.GetCircleRadius();
    // The offsets lie about 0.32, 0.63, 0.92 and 1.33 radii from the centre, one in each ring and
    // one beyond them. The side follows the larger of the two components: (0.2, 0.9) is more away
    // than right, so it is "far".
    const struct {
        Vector3 seen;  ///< the shadow's offset from the ring's centre, in the player's view (x right, z away)
        const char* ring;
        const char* side;
    } cases[] = {
        {{0.3f, 0.0f, 0.1f}, "perfect", "right"},
        {{-0.6f, 0.0f, 0.2f}, "great", "left"},
        {{0.2f, 0.0f, 0.9f}, "good", "far"},
        {{0.3f, 0.0f, -1.3f}, "outside", "near"},
    };
    // As the stage seats the player, and turned a quarter round (a snap turn or two).
    for (const float turn : {0.0f, 90.0f, -150.0f}) {
        // Each turn is multiplied onto the rotation already there, so the headings tried are 0, 90
        // and -60 degrees from the start.
        frame->SetRotation(Engine::Math::Euler(Vector3(0.0f, turn, 0.0f)) * frame->Rotation());
        for (const auto& k : cases) {
            // Scales the offset to the ring and turns it from the player's view into the world.
            // Leaving out the rotation would make the expected side right for an unturned player
            // only.
            fight.SetFishPosition(hook + frame->Rotation() * (k.seen * r));
            EXPECT_EQ(battle->FishRing(), k.ring) << k.ring << " turned " << turn;
            EXPECT_EQ(battle->FishSide(), k.side) << k.side << " turned " << turn;
        }
    }
    // With no offset neither component is larger, so the side is an empty string.
    fight.SetFishPosition(hook);
    EXPECT_EQ(battle->FishSide(), "") << "on the centre, no side";
}

// A fighter who is not the room's master owns its fish: the jerk that pulls the fish back must reach that
// owner, whose fish then swims for the ring's inner nodes again, or the fish stays out of reach for good.
TEST_F(PlayerMatchStates, AJerkOfAFighterWhoIsNotTheMasterPullsItsFishBackInwards) {
    Start(2, MULTI_EVENT);
    Client& b = *clients[1];
    FishingPlayer& self = Self(b);
    // The test depends on the second client not being the master, since a fish owned by the master
    // would not show whether the event finds another owner.
    ASSERT_FALSE(b.Service().IsMasterClient());
    ASSERT_TRUE(RunUntil([&] { return self.StateMachine().IsIdleState(); }, 600));
    b.world.MakeCurrent();
    const int id = b.Manager()->GetFishList().front()->Id();
    // The fish is looked up by id on each use, so nothing relies on a pointer kept through the
    // change of owner. The call also makes b's world current.
    auto fishOnB = [&] {
        b.world.MakeCurrent();
        return b.Manager()->GetFish(id);
    };
    fishOnB()->RequestOwnerShip(self);
    // Ownership has to be b's before the fight begins, as the jerk below is meant for a fish the
    // fighter itself owns.
    ASSERT_TRUE(RunUntil([&] { return fishOnB() && fishOnB()->IsMine(); }, 120)) << "the fighter's client holds the fish";
    FishingFish* fish = fishOnB();
    // The hook out on the water where the fish swims.
    b.world.MakeCurrent();
    const Vector3 at = fish->GetTransform().Position();
    // Here the hook goes to the fish, the reverse of FightAtTheLure, and keeps its own height so
    // that it stays at the water.
    self.HookRig()->GetTransform().SetPosition(Vector3(at.x, self.HookRig()->GetTransform().Position().y, at.z));
    self.SetTargetFish(fish);
    Enter(b, PState::Battle);
    Step(5);
    fish = fishOnB();
    ASSERT_TRUE(fish && fish->IsBattleState());
    // Asked for after Battle has begun, when the agent's current group is the fight's ring and no
    // longer the path the fish swam before.
    GraphNodeGroup* circle = FishingGraphManager::Instance()->GetNodeGroup(fish->Agent()->CurrentGroupName());
    ASSERT_NE(circle, nullptr) << "the fish swims the fight's ring";
    // Indexes 1 to 8 are taken as the inner nodes and 9 as one of the outer, so a shorter list
    // would make the lookups below meaningless or run past its end.
    ASSERT_GE(circle->NodeList().size(), 17u);
    // Compares node ids, as the agent reports its target by id and not by its place in the list.
    auto inner = [&](int node) {
        for (size_t i = 1; i <= 8; ++i)
            if (circle->NodeList()[i]->id == node) return true;
        return false;
    };
    // The fish heads along the outer ring, as it does when it pulls away.
    fish->Agent()->ChangeTarget(circle->NodeList()[9]->id, circle->NodeList()[0]->id);
    // After two frames the fish still heads outwards, so a later turn towards an inner node can be
    // put down to the jerk.
    Step(2);
    ASSERT_FALSE(inner(fishOnB()->Agent()->TargetNodeId()));

    // The rod reads jerks until one beats the fish's roll.
    b.world.MakeCurrent();
    FishingPlayerBattleState* battle = Machine(b).battleState;
    ASSERT_NE(battle, nullptr);
    // A jerk succeeds by a roll, so it is repeated until the forbidden time rises above zero, the
    // sign that one got through. No frame is stepped in between, and the bound of 500 keeps a roll
    // that fails each time from looping for ever.
    for (int jerk = 0; jerk < 500 && battle->BattleProcessor().InterveneForbiddenTime() <= 0.0f; ++jerk)
        battle->OnInterruptDetected();
    ASSERT_GT(battle->BattleProcessor().InterveneForbiddenTime(), 0.0f) << "a jerk got through";
    EXPECT_TRUE(RunUntil([&] { return inner(fishOnB()->Agent()->TargetNodeId()); }, 30))
        << "the fish turns for the ring's inner nodes";
    // A pull-back sent to a client that does not own the fish would be logged as dropped, so both
    // clients have to be free of that warning.
    EXPECT_EQ(b.Warnings("[FishEvent] Dropped"), 0);
    EXPECT_EQ(clients[0]->Warnings("[FishEvent] Dropped"), 0);
}

// The podium puts the tackle away even with a catch under way: the drone drops it and idles.
TEST_F(PlayerMatchStates, TheCeremonyCallsTheDroneBackAndPutsTheTackleAway) {
    Start(1, COMPETITION_EVENT);
    Client& c = *clients[0];
    FishingPlayer& self = Self(c);
    ASSERT_TRUE(RunUntil([&] { return self.StateMachine().IsIdleState(); }, 6000));
    c.world.MakeCurrent();
    auto* drone = dynamic_cast<FishingDrone*>(self.Drone());
    ASSERT_NE(drone, nullptr);
    // The hooked fish has to be set before the state is entered, as it is what the drone is sent
    // to fetch.
    self.SetTargetFish(c.Manager()->GetFishList().front());
    Enter(c, PState::HookedFish);
    ASSERT_TRUE(RunUntil([&] { return drone->IsCatchFishState(); }, 120));
    Step(20);  // on its way to the fish

    Enter(c, PState::AwardingCeremony);
    c.world.MakeCurrent();
    // Checked with no frame stepped, so the recall and the putting away have to happen while the
    // ceremony state is entered.
    EXPECT_TRUE(drone->IsIdleState());
    EXPECT_FALSE(self.Rod()->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(self.HookRig()->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(self.Line()->state, FishingLine::State::Idle);
    EXPECT_FALSE(FishingRod::Of(self)->IsCastDetecting());
    // One second in which a catch that was only paused, or a late callback from it, would send the
    // drone off again.
    Step(60);
    EXPECT_TRUE(drone->IsIdleState()) << "the dropped catch does not come back";
    EXPECT_EQ(c.Errors(), 0) << c.ErrorText();
}

// --- the end of a competition ----------------------------------------------------------------------

TEST_F(PlayerMatchStates, AFinishedCompetitionKeepsItsResultWhenTheRoomIsLost) {
    struct Case {
        const char* name;
        FishingState state;
        bool kept;
    };
    const Case cases[] = {{"during play", FishingState::Fishing, false}, {"in the ceremony", FishingState::Ceremony, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dropping the clients gives each case a new match and an empty lobby result. References
        // taken in the round before are dead from here on.
        clients.clear();
        Start(1, COMPETITION_EVENT);
        Client& a = *clients[0];
        a.world.MakeCurrent();
        FishingManager* match = a.Manager();
        // The match is put into the state directly, so the case does not have to play a
        // competition to its end.
        match->ChangeState(c.state);
        // The loss of the room is delivered as an event with no arguments, with the manager's
        // state as the only difference between the two cases.
        match->OnNotifyMatchingEvent(MatchingEvent::LEAVE_ROOM, {});
        auto& lobby = LobbyManager::Statics::Of(a.world);
        if (c.kept) {
            // These compare pointers, so the lobby has to hold the player's own result objects and
            // not copies with equal contents.
            EXPECT_EQ(lobby.competitionResultData, Self(a).CompetitionData());
            EXPECT_EQ(lobby.fishingResultData, Self(a).CaughtFishInfoList());
        } else {
            EXPECT_EQ(lobby.competitionResultData, nullptr);
        }
    }
}

// Six clients: every copy locks with the UI off, then stands on the podium with the prop of its place.
TEST_F(PlayerMatchStates, SixPlayersStandOnThePodiumWithTheirPlacesProps) {
    Start(6, COMPETITION_EVENT);
    // One set for each client, because each world has its own podium and objects. The podium's
    // callbacks hold it by shared pointer, so it lives as long as they do.
    struct Props {
        std::vector<Engine::SceneObject*> trophies;  // place 1 to 3
        std::vector<Engine::SceneObject*> holdObjects;
        // Index of the next hold object to give out, and so also how many have been given.
        size_t handedOut = 0;
        std::map<Engine::SceneObject*, int> fired;
    };
    std::vector<std::shared_ptr<Props>> props;
    for (auto& c : clients) {
        c->world.MakeCurrent();
        auto p = std::make_shared<Props>();
        for (int i = 0; i < 3; ++i) {
            p->trophies.push_back(c->world.CreateObject("Trophy" + std::to_string(i + 1)));
            // Switched off at first, so finding a trophy active later shows that the ceremony
            // state turned it on.
            p->trophies.back()->SetActive(false);
            p->holdObjects.push_back(c->world.CreateObject("Cracker" + std::to_string(i)));
            p->holdObjects.back()->SetActive(false);
        }
        FishingCeremonyPodium* podium = FishingCeremonyPodium::Instance();
        // Rank 1 takes index 0. A rank outside 1 to 3 makes at() throw, so a wrong request fails
        // loudly.
        podium->getTrophy = [p](int rank) { return p->trophies.at(static_cast<size_t>(rank - 1)); };
        // Gives each object out once, in order, and null when the three are gone, so no two
        // players on a client can hold the same one.
        podium->getHoldObject = [p]() -> Engine::SceneObject* {
            return p->handedOut < p->holdObjects.size() ? p->holdObjects[p->handedOut++] : nullptr;
        };
        podium->fireHoldObject = [p](Engine::SceneObject& o) { ++p->fired[&o]; };
        props.push_back(p);
        // Places by seat: seat 0 first.
        for (FishingPlayer* player : c->Manager()->GetPlayerList()) player->SetRank(player->Index() + 1);
    }
    // Takes the state query as a member function pointer so both phases share it. With six clients
    // listing six players it asks 36 copies, and the first one not yet there ends the round.
    auto everyCopy = [&](bool (FishingPlayer::*in)() const) {
        for (auto& c : clients) {
            c->world.MakeCurrent();
            for (FishingPlayer* player : c->Manager()->GetPlayerList())
                if (!(player->*in)()) return false;
        }
        return true;
    };
    // Each client sends the command for its own player only; the copies elsewhere have to follow
    // from that.
    for (auto& c : clients) Self(*c).SendFishingEvent(FishingPlayer::Command::PrepareAwardingCeremony);
    ASSERT_TRUE(RunUntil([&] { return everyCopy(&FishingPlayer::IsPrepareAwardingCeremonyState); }));
    for (auto& c : clients) EXPECT_TRUE(c->Get<UIManager>()->IsDisabled()) << "the UI is off while the end is announced";

    // Sent only after all copies are in the preparing state, so no copy is asked to enter the
    // ceremony from an earlier one.
    for (auto& c : clients) Self(*c).SendFishingEvent(FishingPlayer::Command::EnterAwardingCeremony);
    ASSERT_TRUE(RunUntil([&] { return everyCopy(&FishingPlayer::IsAwardingCeremonyState); }));
    for (size_t i = 0; i < clients.size(); ++i) {
        Client& c = *clients[i];
        EXPECT_FALSE(c.Get<UIManager>()->IsDisabled()) << "on again once every copy has moved on";
        EXPECT_EQ(props[i]->handedOut, 3u) << "one hold object for each of places 4 to 6";
        for (FishingPlayer* player : c.Manager()->GetPlayerList()) {
            // The cast rests on the wait above, which found every copy in the awarding state.
            auto* podium = static_cast<FishingPlayerAwardingCeremonyState*>(player->StateMachine().CurrentState());
            const int rank = player->GetRank();
            SCOPED_TRACE("client " + std::to_string(i) + " rank " + std::to_string(rank));
            if (rank <= 3) {
                // Rank 2 has to hold trophies[1] of this client's own set; a trophy from another
                // client's world would not match.
                EXPECT_EQ(podium->Trophy(), props[i]->trophies[static_cast<size_t>(rank - 1)]);
                EXPECT_EQ(podium->HoldObject(), nullptr);
                EXPECT_TRUE(podium->Trophy()->ActiveSelf());
                // The trophy hangs on the anchor of the hand that held the rod, so it follows that
                // hand.
                EXPECT_EQ(podium->Trophy()->GetTransform().Parent(), player->RodHand()->holdAnchor.Get());
            } else {
                ASSERT_NE(podium->HoldObject(), nullptr);
                EXPECT_EQ(podium->Trophy(), nullptr);
            }
        }
    }

    // Place 5 fires its cracker on every client; place 1's press would fire nothing.
    Client& fifth = *clients[4];
    Client& first = *clients[0];
    // Rank is the seat plus one, so client 4 has to sit on seat 4 to be fifth.
    Self(fifth).SendFishingEvent(FishingPlayer::Command::FireCeremonyObject);
    // Sent by a player who holds a trophy and no cracker, so it must add nothing to the counts
    // below.
    Self(first).SendFishingEvent(FishingPlayer::Command::FireCeremonyObject);
    Step(10);
    for (size_t i = 0; i < clients.size(); ++i) {
        Client& c = *clients[i];
        c.world.MakeCurrent();
        auto* state = static_cast<FishingPlayerAwardingCeremonyState*>(CopyOf(c, fifth)->StateMachine().CurrentState());
        int total = 0;
        // The total over all objects has to be 1 and so has the count for the fifth player's own
        // cracker, which together rule out a second shot and a shot from the wrong one.
        for (const auto& [object, count] : props[i]->fired) total += count;
        EXPECT_EQ(total, 1) << "client " << i;
        // Reading the map with [] gives 0 for an object that was not fired, so a miss shows as a
        // failed comparison.
        EXPECT_EQ(props[i]->fired[state->HoldObject()], 1) << "client " << i;
        EXPECT_EQ(c.Errors(), 0) << c.ErrorText();
    }
}

} // namespace
