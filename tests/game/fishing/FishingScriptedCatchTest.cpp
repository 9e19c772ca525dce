// A catch played from the controller alone: the swing casts, the lure waits
// and is reeled, a fish of the stage comes and bites, the strike hooks it, reel
// presses wear it down, the lift lands it, the drone takes it to the cooler box.
// What the player is shown along the way is watched frame by frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/fishing/fish/FishingBattleCircle.h"
#include "game/fishing/drone/FishingDrone.h"
#include "game/fishing/drone/FishingDroneStateMachine.h"
#include "game/guidance/windows/FishingResultCoolerBoxWindow.h"
#include "game/guidance/windows/FishingResultWindow.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"
#include "tests/game/fishing/ScriptedAngler.h"

using namespace FishingMatchTest;
using namespace ZUNT::VR::Morv;
using PlayerState = ScriptedAngler::PlayerState;

namespace {

/// What the player saw during the run.
struct Seen {
    // Each flag is only ever set, never cleared, so something shown for a single frame still
    // counts at the end of the run.
    bool circleInFight = false;
    bool resultWindow = false;
    std::string coolerBoxCount;
    bool droneHeldFish = false;
    int hookedFishId = 0;
};

class ScriptedCatch : public MatchFixture {
protected:
    void OpenAlone(int eventId) {
        Client& c = Add();
        c.world.MakeCurrent();
        // Offline mode has to be on before the match is opened, so that one client is enough to
        // start it.
        c.matching->EnableOfflineMode();
        OpenMatch(c, eventId);
        ASSERT_TRUE(RunUntil([&] { return AllFadedIn(); }, 6000));
    }
    void Watch(Client& c, Seen& seen) {
        c.world.MakeCurrent();
        FishingPlayer* self = c.Manager() ? c.Manager()->Self() : nullptr;
        FishingUIManager* ui = c.Get<FishingUIManager>();
        // There may be no manager, player or UI in a given frame; such a frame is passed over.
        if (!self || !ui) return;
        const auto state = self->StateMachine().CurrentStateValue();
        if (state == PlayerState::Battle && ui->battleCircle && ui->battleCircle->circleObject->ActiveSelf()) seen.circleInFight = true;
        // Noted during the fight because the fish is gone from the match once it is stowed, and
        // its id is needed then to show that.
        if (state == PlayerState::Battle && self->TargetFish()) seen.hookedFishId = self->TargetFish()->ViewId();
        if (ui->resultWindow->GetState() != FishingUIWindow::State::Inactive) seen.resultWindow = true;
        // Overwritten in each frame the window is up, so the last text shown is kept. With a
        // capacity of 5 it should end as "1/5".
        if (ui->fishingResultCoolerBoxWindow->GetState() != FishingUIWindow::State::Inactive)
            seen.coolerBoxCount =
                dynamic_cast<FishingResultCoolerBoxWindow*>(ui->fishingResultCoolerBoxWindow.Get())->capacityText->text;
        if (auto* drone = dynamic_cast<FishingDrone*>(self->Drone()); drone && drone->HoldingTransform()) seen.droneHeldFish = true;
    }
};

TEST_F(ScriptedCatch, ASoloAnglerLandsAFishAndTheDroneStowsIt) {
    OpenAlone(101);
    Client& c = *clients[0];
    ScriptedAngler angler(c.world);
    Seen seen;
    // Set after the match has opened, so the angler does nothing during the fade-in. The angler
    // acts first and Watch looks second. Both are reached by reference, so the hook is good only
    // while this test body runs.
    pump = [&] {
        angler.Update();
        Watch(c, seen);
    };
    const int fishBefore = static_cast<int>(c.Manager()->GetFishList().size());
    // The limit is 36000; a run that hangs reports the phase it stuck in and the states it went
    // through.
    ASSERT_TRUE(RunUntil([&] { return angler.Done(); }, 60 * 600))
        << "stuck " << ScriptedAngler::ToString(angler.GetPhase()) << " after " << angler.TrailText() << "; casts "
        << angler.Casts() << ", bites " << angler.Bites() << ", strikes " << angler.Strikes() << "\n" << c.ErrorText();
    FishingPlayer* self = c.Manager()->Self();
    const auto& trail = angler.Trail();
    // Asks only that each state was reached, not in which order; the end in Idle is checked apart.
    for (PlayerState s : {PlayerState::WaitHit, PlayerState::Battle, PlayerState::HookedFish})
        EXPECT_NE(std::find(trail.begin(), trail.end(), s), trail.end()) << angler.TrailText();
    EXPECT_EQ(trail.back(), PlayerState::Idle);
    ASSERT_EQ(self->CaughtFishInfoList()->size(), 1u);
    EXPECT_EQ(angler.Catches(), 1);
    EXPECT_GE(angler.Bites(), 1);

    EXPECT_TRUE(seen.circleInFight) << "the battle circle on the water during the fight";
    EXPECT_TRUE(seen.resultWindow);
    EXPECT_EQ(seen.coolerBoxCount, "1/" + std::to_string(self->GetCoolerBoxCapacity()));
    EXPECT_TRUE(seen.droneHeldFish) << "the drone carried the fish";
    // Fatal, because looking up id 0 could also find nothing and make the next check pass without
    // a hooked fish.
    ASSERT_NE(seen.hookedFishId, 0);
    EXPECT_EQ(c.Manager()->GetFish(seen.hookedFishId), nullptr) << "stowed: out of the match";
    // Time for a new fish to take the place of the caught one, so the count can return to
    // fishBefore.
    Step(120);
    EXPECT_EQ(static_cast<int>(c.Manager()->GetFishList().size()), fishBefore) << "the stage is topped up";
    // Errors about a sound that no loaded bank holds are subtracted: three errors, all of that
    // kind, give 3 - 3 = 0, and one of another kind fails the test.
    EXPECT_EQ(c.Errors() - c.Errors("no loaded bank holds it"), 0) << c.ErrorText();
}

} // namespace
