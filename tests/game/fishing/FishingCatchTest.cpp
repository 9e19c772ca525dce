// A landed fish from the jump to the cooler box: the drone's catch and stash,
// the hooked-fish state's windows on the owner's presses and timers, the caught
// list on every client, a fish that leaves the match while the drone flies,
// and the caught-fish browser.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/fishing/fish/FishingBattleCircle.h"
#include "game/fishing/drone/FishingDrone.h"
#include "game/fishing/drone/FishingDroneStateMachine.h"
#include "game/fishing/fish/FishingFish.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/tackle/FishingHookRig.h"
#include "game/fishing/tackle/FishingLine.h"
#include "game/fishing/tackle/FishingRod.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/player/FishingPlayerStates.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/guidance/windows/FishingFishLifeGauge.h"
#include "game/guidance/windows/FishingFishListWindow.h"
#include "game/guidance/windows/FishingMoveConfirmWindow.h"
#include "game/guidance/windows/FishingResultCoolerBoxWindow.h"
#include "game/guidance/windows/FishingResultWindow.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "game/lobby/LobbyFishingResultManager.h"
#include "platform/sound/SoundEngine.h"
#include "platform/vr/VrService.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"

using namespace FishingMatchTest;
using namespace ZUNT::VR::Morv;
using PlayerState = FishingPlayerStateMachine::State;
using SubState = FishingPlayerHookedFishState::SubState;

namespace {

// Holds the steps shared by the catch tests. Each client has its own world with its own copies of
// the players, fish and drones, so a test has to say which client it is looking at and match
// objects by id, not by pointer.
class FishingCatch : public MatchFixture {
protected:
    // Brings the match to the point where every client's copy of every player is idle. One player
    // runs offline on client 0; more players form a room first. The waits are counted in frames,
    // 60 to a second, so a match that does not open fails instead of hanging.
    void Open(int players) {
        if (players == 1) {
            Client& c = Add();
            c.world.MakeCurrent();
            c.matching->EnableOfflineMode();
            OpenMatch(c, 101);
        } else {
            FormRoom(players);
            OpenMatch(MULTI_EVENT);
        }
        ASSERT_TRUE(RunUntil([&] { return AllFadedIn(); }, 6000));
        // Every player idle and fishing.
        ASSERT_TRUE(RunUntil([&] {
            for (auto& c : clients)
                for (FishingPlayer* p : c->Manager()->GetPlayerList())
                    if (!p->StateMachine().IsIdleState()) return false;
            return true;
        }, 600));
    }
    // Also makes that client's world the current one, and it stays so after the call. Tests rely
    // on this when they act on the returned player directly.
    FishingPlayer* PlayerOn(Client& c, int id) {
        c.world.MakeCurrent();
        return c.Manager()->GetPlayer(id);
    }
    // Gives null if the player's drone is of another type, so callers can test the result before
    // using it.
    FishingDrone* DroneOf(FishingPlayer* p) { return dynamic_cast<FishingDrone*>(p->Drone()); }
    FishingPlayerHookedFishState& Hooked(FishingPlayer* p) { return *p->StateMachine().hookedFishState; }
    /// Lands a fish for the player on every client, as a won fight does: the same fish everywhere.
    int Land(int playerId) {
        Client& master = *clients[0];
        master.world.MakeCurrent();
        // The fish is chosen once, on the first client, and the others look it up by this id,
        // since the order of their own lists need not be trusted to match.
        const int fishId = master.Manager()->GetFishList().front()->ViewId();
        for (auto& c : clients) {
            c->world.MakeCurrent();
            FishingPlayer* p = c->Manager()->GetPlayer(playerId);
            // The target is set before the state changes, because the hooked-fish state works on
            // the player's target fish. When the loop ends, the last client's world is the current
            // one.
            p->SetTargetFish(c->Manager()->GetFish(fishId));
            p->StateMachine().ChangeState(PlayerState::HookedFish);
        }
        return fishId;
    }
    // Takes four frames in all, which the timed tests have to count. The steps after the press let
    // the game see the button down, and those after the release let it see the button up, so that
    // the next call counts as a new press.
    void Press(Client& c) {
        Platform::VrService& vr = Platform::VrService::Of(c.world);
        vr.Press(Platform::ControllerButton::Click);
        Step(2);
        vr.Release(Platform::ControllerButton::Click);
        Step(2);
    }
    FishingUIWindow::State ResultWindow(Client& c) { return c.Get<FishingUIManager>()->resultWindow->GetState(); }
    FishingUIWindow::State CoolerBoxWindow(Client& c) { return c.Get<FishingUIManager>()->fishingResultCoolerBoxWindow->GetState(); }
};

TEST_F(FishingCatch, ALandedFishGoesThroughTheResultAndTheCountIntoTheBox) {
    Open(1);
    Client& c = *clients[0];
    FishingPlayer* self = c.Manager()->Self();
    FishingDrone* drone = DroneOf(self);
    ASSERT_NE(drone, nullptr);
    const int fishCount = static_cast<int>(c.Manager()->GetFishList().size());
    // The id is kept because the fish leaves the match later in the test; looking it up again then
    // gives null, where a stored pointer could no longer be used.
    const int fishId = Land(self->Id());
    EXPECT_TRUE(drone->IsCatchFishState());
    EXPECT_EQ(self->CaughtFishInfoList()->size(), 1u) << "added on landing";

    // The drone has the fish and shows the result 2.5 s after the landing.
    Step(60 * 2 + 40);
    EXPECT_NE(drone->HoldingTransform(), nullptr);
    EXPECT_TRUE(drone->IsRotatingHand());
    EXPECT_NE(ResultWindow(c), FishingUIWindow::State::Inactive);
    Press(c);  // before 3 s: nothing
    EXPECT_EQ(Hooked(self).GetSubState(), SubState::Result);
    // The ignored press took 4 frames, so this brings the time to 184 frames, about 3.07 s, just
    // past the point where a press counts.
    Step(20);
    Press(c);  // after 3 s: on to the count
    EXPECT_EQ(Hooked(self).GetSubState(), SubState::CoolerBox);
    Step(30);
    EXPECT_EQ(ResultWindow(c), FishingUIWindow::State::Inactive);
    EXPECT_NE(CoolerBoxWindow(c), FishingUIWindow::State::Inactive);
    EXPECT_EQ(dynamic_cast<FishingResultCoolerBoxWindow*>(c.Get<FishingUIManager>()->fishingResultCoolerBoxWindow.Get())->capacityText->text,
              "1/" + std::to_string(self->GetCoolerBoxCapacity()));

    // No press: after 5 s the fish is stowed.
    Step(60 * 5 + 10);
    EXPECT_TRUE(self->StateMachine().IsIdleState());
    EXPECT_EQ(self->TargetFish(), nullptr);
    // The player turns idle before the drone has finished, so the removal of the fish is checked
    // only after the drone is idle as well.
    ASSERT_TRUE(RunUntil([&] { return drone->IsIdleState(); }, 600));
    EXPECT_EQ(c.Manager()->GetFish(fishId), nullptr) << "stowed: out of the match";
    EXPECT_EQ(drone->HoldingTransform(), nullptr);
    Step(60);
    EXPECT_EQ(static_cast<int>(c.Manager()->GetFishList().size()), fishCount) << "the master tops the area up once";
    EXPECT_EQ(c.Errors(), 0) << c.ErrorText();
}

TEST_F(FishingCatch, WithoutPressesTheResultClosesAfterTenSeconds) {
    Open(1);
    Client& c = *clients[0];
    FishingPlayer* self = c.Manager()->Self();
    Land(self->Id());
    // 590 frames are about 9.83 s, still short of the ten seconds; the 20 that follow bring it to
    // about 10.17 s.
    Step(60 * 10 - 10);
    EXPECT_EQ(Hooked(self).GetSubState(), SubState::Result);
    Step(20);
    EXPECT_EQ(Hooked(self).GetSubState(), SubState::CoolerBox);
}

TEST_F(FishingCatch, AFishThatLeavesTheMatchMidFlightIsNeverCarriedNorStowed) {
    Open(1);
    Client& c = *clients[0];
    FishingPlayer* self = c.Manager()->Self();
    FishingDrone* drone = DroneOf(self);
    const int fishId = Land(self->Id());
    Step(60);  // flying to the fish
    FishingFish* fish = c.Manager()->GetFish(fishId);
    ASSERT_NE(fish, nullptr);
    // The area and its count are read before the removal, because the fish's own data may not be
    // used after it.
    const int areaId = fish->Info()->areaId;
    const int active = c.Manager()->ActiveFishCount(areaId);
    c.Manager()->RemoveFish(*fish);  // another path takes it
    Step(60 * 3);
    EXPECT_EQ(drone->HoldingTransform(), nullptr) << "never grabbed";
    // By now four seconds have passed since the landing, well beyond the 2.5 s at which the result
    // would have opened.
    EXPECT_EQ(ResultWindow(c), FishingUIWindow::State::Inactive) << "no result for a fish that is gone";
    // The owner still ends the catch; the drone goes home without a second removal.
    ASSERT_TRUE(RunUntil([&] { return self->StateMachine().IsIdleState(); }, 60 * 20));
    ASSERT_TRUE(RunUntil([&] { return drone->IsIdleState(); }, 600));
    EXPECT_EQ(c.Manager()->GetFish(fishId), nullptr);
    // The count is the same as before because one fish went out and one came in. A second removal
    // by the drone on its way home would upset that balance.
    EXPECT_EQ(c.Manager()->ActiveFishCount(areaId), active) << "taken out once, and topped up once";
    EXPECT_EQ(c.Errors(), 0) << c.ErrorText();
}

TEST_F(FishingCatch, TheCaughtListIsTheSameOnEveryClient) {
    Open(3);
    Land(2);
    // The landing player's client plays it out; the others follow its commands.
    ASSERT_TRUE(RunUntil([&] {
        for (auto& c : clients)
            if (!PlayerOn(*c, 2)->StateMachine().IsIdleState()) return false;
        return true;
    }, 60 * 20));
    for (auto& c : clients) {
        SCOPED_TRACE("client " + std::to_string(c->Service().LocalActorId()));
        FishingPlayer* p = PlayerOn(*c, 2);
        ASSERT_EQ(p->CaughtFishInfoList()->size(), 1u);
        // Every copy is compared with the list on the second client, which belongs to the player
        // who caught the fish. The comparison uses the printed form, so it covers whatever
        // ToString writes and not only the kind of fish.
        EXPECT_EQ(p->CaughtFishInfoList()->front().ToString(), PlayerOn(*clients[1], 2)->CaughtFishInfoList()->front().ToString());
        // The catch must be filed under its catcher alone, so the list of player 1 stays empty on
        // each client.
        EXPECT_TRUE(PlayerOn(*c, 1)->CaughtFishInfoList()->empty());
        EXPECT_TRUE(RunUntil([&] { return DroneOf(PlayerOn(*c, 2))->IsIdleState(); }, 600));
    }
    // The commands came from the player's own client, so none of them may have been refused as
    // foreign.
    for (auto& c : clients) EXPECT_EQ(c->Warnings("Dropped"), 0);
}

TEST_F(FishingCatch, ADroneCommandFromAnotherMemberIsDropped) {
    Open(2);
    Land(1);
    Step(60 * 3);
    Client& other = *clients[1];
    other.world.MakeCurrent();
    // The second client sends a command for the drone of player 1, which it does not own.
    // StashFish is the command that the warning below gives as number 0.
    DroneOf(PlayerOn(other, 1))->SendDroneEvent(FishingDrone::Command::StashFish);
    Step(5);
    for (auto& c : clients) {
        // The sender's own client is checked too: it must refuse the command just as the others
        // do, or its picture of the drone would differ from theirs.
        EXPECT_EQ(c->Warnings("Dropped drone command 0 from member 2"), 1);
        EXPECT_FALSE(DroneOf(PlayerOn(*c, 1))->StateMachine().catchFishState.IsStashing());
    }
}

TEST_F(FishingCatch, TheCatchReachesTheLobbyWhenThePlayerLeavesAfterIt) {
    Open(1);
    Client& c = *clients[0];
    FishingPlayer* self = c.Manager()->Self();
    Land(self->Id());
    ASSERT_TRUE(RunUntil([&] { return self->StateMachine().IsIdleState(); }, 60 * 20));
    // The text is copied now, since the player and its list belong to the fishing scene and the
    // comparison is made in the lobby.
    const std::string caught = self->CaughtFishInfoList()->front().ToString();
    self->StateMachine().ChangeState(PlayerState::Leave);
    // The confirmation window is given half a second to open before it is submitted.
    Step(30);
    c.Get<FishingUIManager>()->fishingMoveConfirmWindow->Submit();
    // Leaving the room on the way out must not take the catch back: the lobby's accounting, which
    // takes the hand-over as the lobby opens, finds exactly that catch.
    ASSERT_TRUE(RunUntil([&] { return c.Active() == "Lobby"; }, 60 * 30));
    // Instance is not told which client is meant, so that client's world has to be the current
    // one.
    c.world.MakeCurrent();
    const auto& accounted = ZUNT::VR::Morv::LobbyFishingResultManager::Instance()->FishingResultFishInfoList();
    ASSERT_EQ(accounted.size(), 1u);
    EXPECT_EQ(accounted.front().ToString(), caught);
}

TEST_F(FishingCatch, TheCatchBrowserGoesFromListToDetailAndBackToIdle) {
    Open(1);
    Client& c = *clients[0];
    FishingPlayer* self = c.Manager()->Self();
    // Filling the list directly avoids playing three fights; the browser needs only the entries.
    for (int i = 0; i < 3; ++i) self->AddCatchedFishInfo(FishInfo(1, 1, 1.0f, 1.0f, "Area"));
    FishingUIManager* ui = c.Get<FishingUIManager>();
    self->StateMachine().ChangeState(PlayerState::CheckCaughtFish);
    Step(30);
    ASSERT_TRUE(ui->IsActiveFishListWindow());
    FishingPlayerCheckCaughtFishState& browser = *self->StateMachine().checkCaughtFishState;
    browser.OnSelectFish(2);
    Step(30);
    EXPECT_TRUE(ui->IsActiveFishDetailWindow());
    browser.OnCancelFishDetail();
    Step(30);
    EXPECT_TRUE(ui->IsActiveFishListWindow());
    browser.OnCancelFishList();
    // Cancelling the list only starts to close it. The player must stay in the browsing state
    // until the window is gone, so that the idle state does not begin with the list still open.
    EXPECT_FALSE(self->StateMachine().IsIdleState()) << "only once the list has closed";
    ASSERT_TRUE(RunUntil([&] { return self->StateMachine().IsIdleState(); }, 120));
    EXPECT_FALSE(ui->IsActiveFishListWindow());
}

} // namespace

namespace {

// Adds the fight in front of the landing, so that a test can run from the hooked fish to the
// cooler box with the same helpers.
class FishingFight : public FishingCatch {
protected:
    /// The player hooks the match's first fish (or the given one), as a successful strike does.
    FishingFish* Hook(Client& c, FishingPlayer* self, FishingFish* chosen = nullptr) {
        c.world.MakeCurrent();
        FishingFish* fish = chosen ? chosen : c.Manager()->GetFishList().front();
        // The bite brought it to the lure.
        const Engine::Vector3 lure = self->HookRig()->GetTransform().Position();
        // The fish takes the lure's x and z and keeps its own depth. A press is scored by
        // horizontal distance, so the fight starts with the fish at the centre of the circle. The
        // target is again set before the state changes.
        fish->GetTransform().SetPosition(Engine::Vector3(lure.x, fish->GetTransform().Position().y, lure.z));
        self->SetTargetFish(fish);
        self->StateMachine().ChangeState(PlayerState::Battle);
        return fish;
    }
    FishingPlayerBattleState& Battle(FishingPlayer* p) { return *p->StateMachine().battleState; }
};

TEST_F(FishingFight, ReelPressesWearTheFishDownAndTheLiftLandsItInTheBox) {
    Open(1);
    Client& c = *clients[0];
    FishingPlayer* self = c.Manager()->Self();
    FishingFish* fish = Hook(c, self);
    ASSERT_TRUE(fish->IsBattleState());
    FishingBattleProcessor& processor = Battle(self).BattleProcessor();
    EXPECT_TRUE(c.Get<FishingUIManager>()->fishLifeGuage->Owner().ActiveSelf());
    // The ring each press is scored against lies on the water at the hook.
    FishingBattleCircle* circle = c.Get<FishingUIManager>()->battleCircle.Get();
    ASSERT_NE(circle, nullptr) << "the scene has a battle circle";
    EXPECT_TRUE(circle->circleObject->ActiveSelf());
    const Engine::Vector3 hook = self->HookRig()->GetTransform().Position();
    EXPECT_NEAR(circle->GetTransform().Position().x, hook.x, 1e-3f);
    EXPECT_NEAR(circle->GetTransform().Position().z, hook.z, 1e-3f);
    Step(2);
    // The ring's size is the product of two values: the scale that follows the fish's HP and the
    // base scale that a rod ability can widen.
    EXPECT_NEAR(circle->circleObject->GetTransform().LocalScale().x, processor.GetCircleScale() * processor.BaseCircleScale(), 1e-4f)
        << "the processor's radius";
    // A lift before the fish is worn out does not land it.
    Battle(self).Hooking();
    EXPECT_EQ(self->StateMachine().CurrentStateValue(), PlayerState::Battle);

    int presses = 0;
    // Each press costs four frames in which the fish may recover, so the number needed depends on
    // the rod and the fish. The limit of 400 ends the loop after about 27 seconds of game time.
    while (!processor.IsLiftWaiting() && presses < 400) {
        Press(c);
        ++presses;
    }
    ASSERT_TRUE(processor.IsLiftWaiting()) << "after " << presses << " presses";
    EXPECT_TRUE(Battle(self).IsPlayingPullEffect());
    EXPECT_FALSE(c.Get<FishingUIManager>()->fishLifeGuage->Owner().ActiveSelf()) << "no strength left to show";
    // HP is compared before and after the press rather than with a fixed number, so the check
    // shows only that the press changed nothing.
    const float hp = processor.FishHp();
    Press(c);
    EXPECT_EQ(processor.FishHp(), hp) << "presses wait during the lift";

    Battle(self).Hooking();  // the rod's lift gesture
    EXPECT_EQ(self->StateMachine().CurrentStateValue(), PlayerState::HookedFish);
    EXPECT_EQ(self->CaughtFishInfoList()->size(), 1u);
    EXPECT_GT(self->GetScore(), 0) << "a point-sum match scores the catch";
    EXPECT_FALSE(c.Get<FishingUIManager>()->fishLifeGuage->Owner().ActiveSelf()) << "hidden when the fight ends";
    EXPECT_FALSE(circle->circleObject->ActiveSelf()) << "the ring goes with the fight";
    // On to the drone and the cooler box, on the windows' own times.
    const int fishId = fish->ViewId();
    ASSERT_TRUE(RunUntil([&] { return self->StateMachine().IsIdleState(); }, 60 * 20));
    ASSERT_TRUE(RunUntil([&] { return DroneOf(self)->IsIdleState(); }, 600));
    EXPECT_EQ(c.Manager()->GetFish(fishId), nullptr) << "in the box";
    // Errors with a text counts only the messages containing it, so the subtraction leaves every
    // error that has another cause.
    EXPECT_EQ(c.Errors() - c.Errors("no loaded bank holds it"), 0) << c.ErrorText();
}

// What every client shows of one player's catch: the line from the rod tip to the fish's mouth while
// it fights, to the landed fish until the drone grips it, and afterwards the drone back at its seat's
// place (not at the world's origin).
TEST_F(FishingFight, EveryClientSeesTheLineOnTheFishAndTheDroneBackAtItsSeat) {
    Open(2);
    Client& owner = *clients[1];
    owner.world.MakeCurrent();
    const int playerId = owner.Manager()->Self()->Id();
    // Id and index are different things: the id finds the player on each client, and the index is
    // the seat that selects the drone's place.
    const int seat = owner.Manager()->Self()->Index();
    FishingFish* fish = Hook(owner, owner.Manager()->Self());
    const int fishId = fish->ViewId();
    // The fight starts on every copy of the player, as the hook request's success does.
    for (auto& c : clients) {
        // Hook has already put the owner's copy into the fight, and entering the state a second
        // time would start it over.
        if (c.get() == &owner) continue;
        FishingPlayer* p = PlayerOn(*c, playerId);
        p->SetTargetFish(c->Manager()->GetFish(fishId));
        p->StateMachine().ChangeState(PlayerState::Battle);
    }
    Step(3);
    auto lineEnd = [&](Client& c) {
        FishingPlayer* p = PlayerOn(c, playerId);
        EXPECT_NE(p->Line(), nullptr);
        // Without a line, or with an empty one, a point far outside the scene is returned. The
        // distance checks then fail with a message instead of reading the last element of an empty
        // list.
        return p->Line() && !p->Line()->Points().empty() ? p->Line()->Points().back() : Engine::Vector3(1e9f);
    };
    for (auto& c : clients) {
        SCOPED_TRACE("client " + std::to_string(c->Service().LocalActorId()));
        FishingPlayer* p = PlayerOn(*c, playerId);
        FishingFish* copy = c->Manager()->GetFish(fishId);
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(p->Line()->Points().size(), 2u) << "straight from the tip to the fish";
        EXPECT_LT(glm::distance(p->Line()->Points().front(), p->Rod()->Tip()->Position()), 1e-3f);
        // During the fight the line ends at the mouth of the fish's shadow; after the landing,
        // further down, it ends at the mouth of the fish itself.
        EXPECT_LT(glm::distance(lineEnd(*c), copy->ShadowMouthTransform()->Position()), 1e-3f) << "the line ends at the fish";
    }

    // Land picks the first fish of the first client, while Hook took the first fish of the owner's
    // list. The checks below use the hooked fish's id, so both have to be the same fish.
    Land(playerId);
    Step(2);
    for (auto& c : clients) {
        SCOPED_TRACE("client " + std::to_string(c->Service().LocalActorId()));
        FishingFish* copy = c->Manager()->GetFish(fishId);
        EXPECT_LT(glm::distance(lineEnd(*c), copy->MouthTransform()->Position()), 1e-3f) << "the line runs to the landed fish";
    }
    // The drone grips the fish 2.2 s after the landing; the line goes slack to the rod.
    owner.world.MakeCurrent();
    FishingDrone* drone = DroneOf(owner.Manager()->Self());
    // A non-null holding transform marks the moment of the grip. Four seconds leave room beyond
    // the 2.2 s at which it is due.
    ASSERT_TRUE(RunUntil([&] { return drone->HoldingTransform() != nullptr; }, 60 * 4));
    Step(2);
    // One point is left when the line is slack, against two when it runs to a fish.
    EXPECT_EQ(PlayerOn(owner, playerId)->Line()->Points().size(), 1u);

    // The player and the drone finish at different times, so both are awaited. The 25 seconds
    // cover ten for the result, five for the count and the drone's flight home.
    ASSERT_TRUE(RunUntil([&] { return PlayerOn(owner, playerId)->StateMachine().IsIdleState() && drone->IsIdleState(); },
                         60 * 25));
    Step(60);
    for (auto& c : clients) {
        SCOPED_TRACE("client " + std::to_string(c->Service().LocalActorId()));
        c->world.MakeCurrent();
        // The environment is looked up through the current world, hence the call above it. Each
        // client's drone is measured against the place in that client's own scene.
        const Engine::Transform* place = ZUNT::VR::Morv::FishingEnvironment::Instance()->GetDronePositionAnchor(seat);
        FishingPlayer* p = PlayerOn(*c, playerId);
        EXPECT_LT(glm::distance(p->Drone()->GetTransform().Position(), place->Position()), 1e-2f)
            << "the drone is back at its seat's place";
    }
    EXPECT_EQ(owner.Errors() - owner.Errors("no loaded bank holds it"), 0) << owner.ErrorText();
}

TEST_F(FishingFight, AFishLeftAloneEscapesOnce) {
    Open(1);
    Client& c = *clients[0];
    FishingPlayer* self = c.Manager()->Self();
    FishingFish* fish = Hook(c, self);
    // Nobody presses, so the fish regains strength from half its maximum until it breaks free,
    // which has to happen within a minute.
    ASSERT_TRUE(RunUntil([&] { return self->StateMachine().IsIdleState(); }, 60 * 60));
    EXPECT_EQ(self->TargetFish(), nullptr);
    // The escape gives the fish back to the match instead of removing it, so the pointer from the
    // start of the fight is still used here.
    EXPECT_TRUE(fish->IsIdleState()) << "freed";
    EXPECT_TRUE(self->CaughtFishInfoList()->empty());
    EXPECT_FALSE(c.Get<FishingUIManager>()->fishLifeGuage->Owner().ActiveSelf());
    // The fishing scene opened directly has no start-up bank for the music's rarity switch.
    EXPECT_EQ(c.Errors() - c.Errors("no loaded bank holds it"), 0) << c.ErrorText();
}

/// The win jingle a landed fish's rarity plays on its catcher's client; none outside 1 to 3.
const char* WinSoundOf(int rarity) {
    switch (rarity) {
    case 1: return "BattleWinSmall";
    case 2: return "BattleWinMedium";
    case 3: return "BattleWinBig";
    // The test takes null to mean that no jingle at all is expected.
    default: return nullptr;
    }
}

TEST_F(FishingFight, ALandedFishPlaysTheWinJingleOfItsRarityOnItsCatchersClientOnly) {
    Open(2);
    Client& catcher = *clients[1];
    const int catcherId = catcher.Service().LocalActorId();
    // One fish of each rarity the stage holds.
    std::map<int, int> fishByRarity;
    catcher.world.MakeCurrent();
    // emplace keeps the first entry for a key, so each rarity is represented by the first fish
    // that has it and later ones are ignored. Ids are stored because each client looks up its own
    // copy.
    for (FishingFish* fish : catcher.Manager()->GetFishList()) fishByRarity.emplace(fish->Info()->masterData->rarity, fish->ViewId());
    ASSERT_GE(fishByRarity.size(), 2u) << "the stage's fish give more than one rarity to tell apart";
    for (const auto& [rarity, fishId] : fishByRarity) {
        SCOPED_TRACE("rarity " + std::to_string(rarity));
        for (auto& c : clients) {
            // The log is emptied for each rarity, otherwise the jingle of the previous round would
            // be counted again.
            Platform::SoundEngine::Of(c->world).ClearLog();
            // Every copy of the catcher fights the fish, as the hook's success puts them.
            FishingPlayer* p = PlayerOn(*c, catcherId);
            FishingFish* fish = c->Manager()->GetFish(fishId);
            ASSERT_NE(fish, nullptr);
            if (c.get() == &catcher) {
                Hook(catcher, p, fish);
            } else {
                p->SetTargetFish(fish);
                p->StateMachine().ChangeState(PlayerState::Battle);
            }
        }
        Step(5);
        catcher.world.MakeCurrent();
        // The win is sent once, from the catcher's client, and the steps after it carry it to the
        // other clients. They handle the same event and must still stay silent.
        PlayerOn(catcher, catcherId)->SendFishingEvent(FishingPlayer::Command::BattleSuccess);
        Step(5);
        for (auto& c : clients) {
            std::vector<std::string> jingles;
            for (const Platform::SoundLogEntry& e : Platform::SoundEngine::Of(c->world).Log())
                if ((e.kind == Platform::SoundLogKind::Post || e.kind == Platform::SoundLogKind::PostFailed) &&
                    e.objectName.rfind("BattleWin", 0) == 0)
                    jingles.push_back(e.objectName);
            const char* expected = c.get() == &catcher ? WinSoundOf(rarity) : nullptr;
            // Whole lists are compared, so a jingle played twice fails just as a wrong or absent
            // one does.
            EXPECT_EQ(jingles, expected ? std::vector<std::string>{expected} : std::vector<std::string>{})
                << (c.get() == &catcher ? "the catcher's client" : "another client");
        }
        // On to the next fish without waiting for the windows.
        for (auto& c : clients) PlayerOn(*c, catcherId)->ChangeIdleState();
        Step(5);
    }
}

// One rod and the factor its abilities should put on a catch; 1.0 means that the points stay as
// they are.
struct PointFactorCase {
    const char* name;
    int rodId;
    float factor;
};

class CatchPointFactor : public FishingCatch, public ::testing::WithParamInterface<PointFactorCase> {};

TEST_P(CatchPointFactor, TheRodsFishingPointAbilityMarksEveryCatch) {
    const PointFactorCase& t = GetParam();
    Open(1);
    Client& c = *clients[0];
    FishingPlayer* self = c.Manager()->Self();
    // No step follows the command, so the rod change has to take effect at once on the sender's
    // own client for the catch below to be marked with it.
    self->SendFishingEvent(FishingPlayer::Command::ChangeRod, Platform::RoomValue::array({t.rodId}));
    // This is a copy, so its points can still be compared with those of the entry that was kept.
    const FishInfo caught = *c.Manager()->GetFishList().front()->Info();
    self->AddCatchedFishInfo(caught);
    ASSERT_EQ(self->CaughtFishInfoList()->size(), 1u);
    const FishInfo& kept = self->CaughtFishInfoList()->back();
    EXPECT_FLOAT_EQ(kept.fishingPointFactor, t.factor);
    // The product is cut to a whole number, not rounded: 101 points at a factor of 1.2 give 121.2
    // and count as 121.
    EXPECT_EQ(kept.GetFishingPoint(), static_cast<int>(caught.GetFishingPoint() * t.factor)) << "the catch's points";
}

// The second rod has abilities of other kinds, which shows that the factor comes from the
// fishing-point ability and not from having any ability at all.
INSTANTIATE_TEST_SUITE_P(Rods, CatchPointFactor,
                         ::testing::Values(PointFactorCase{"NoAbility", 10000, 1.0f},
                                           PointFactorCase{"OtherAbilities", 10001, 1.0f},
                                           PointFactorCase{"FishingPoint", 10003, 1.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

// These functions are static and depend on their arguments alone, so no world or match is opened.
TEST(FightArithmetic, TheCircleReddensAsItGrowsAndTheInnerRadiusKeepsItsFloor) {
    using S = FishingPlayerBattleState;
    EXPECT_EQ(S::PrimaryCircleColor(1.0f), Engine::Color(0.0f, 0.5f, 1.0f, 0.0f));
    EXPECT_EQ(S::SecondaryCircleColor(1.0f), Engine::Color(0.0f, 0.0f, 1.0f, 0.0f));
    // Red rises from 0 at a scale of 1.0 to 0.2 at 1.5.
    EXPECT_NEAR(S::PrimaryCircleColor(1.5f).r, 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(S::InnerBattleRadius(1.0f, 50.0f), 0.5f);
    // The result is held at 0.1, so a small circle combined with a large second argument still
    // leaves an inner ring to hit.
    EXPECT_FLOAT_EQ(S::InnerBattleRadius(0.3f, 500.0f), 0.1f);
}

} // namespace
