// The lobby's menu as a player meets it: the turntable's counters turned by
// touchpad swipes, the globe's regions, time of day and padlocks following
// the player's level, the mode window's stars from the saved grades, and the
// competition list and information from the master data's events.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "framework/interaction/ui/UI3DButton.h"
#include "framework/interaction/ui/UIManager.h"
#include "game/fishing/match/FishingResourceLoader.h"
#include "game/foundation/MorvConstants.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/menu/LobbyCompetitionInformation.h"
#include "game/lobby/menu/LobbyCompetitionSelect.h"
#include "game/lobby/menu/LobbyControlCounter.h"
#include "game/lobby/menu/LobbyCounter.h"
#include "game/lobby/menu/LobbyCounterMeter.h"
#include "game/foundation/masterdata/MasterShopItemCollection.h"
#include "game/lobby/menu/LobbyFishingAreaSelectState.h"
#include "game/lobby/menu/LobbyFishingMapSelect.h"
#include "game/lobby/options/LobbyAnnotationWindow.h"
#include "game/lobby/rooms/LobbyRoomDetail.h"
#include "game/lobby/rooms/LobbyRoomIdWindows.h"
#include "game/lobby/windows/LobbyConfirmWindow.h"
#include "game/lobby/windows/LobbyLargeMessageWindow.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "game/lobby/windows/LobbyMessageWindow.h"
#include "platform/storage/KeyValueStore.h"
#include "game/lobby/menu/LobbyFishingModeSelect.h"
#include "game/lobby/menu/LobbyLocationSelect.h"
#include "game/lobby/menu/LobbyLock.h"
#include "game/lobby/menu/LobbyMap.h"
#include "game/lobby/menu/LobbyMapRegion.h"
#include "game/lobby/menu/LobbyRotaryCounter.h"
#include "game/lobby/menu/LobbyTimeZone.h"
#include "game/lobby/menu/LobbyToolBox.h"
#include "game/lobby/menu/LobbyAquariumCounter.h"
#include "game/lobby/menu/LobbyAquariumLocationSelectUI.h"
#include "game/lobby/options/LobbyOption.h"
#include "game/lobby/windows/LobbyConfirmWindow.h"
#include "game/lobby/shop/Shop.h"
#include "platform/engine/Math.h"
#include "platform/render/Material.h"
#include "tests/game/lobby/LobbyTestSupport.h"
#include "tests/scenarios/ScenarioPointer.h"

namespace {

using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;
using S = LobbyStateMachine::LobbyState;

// Plays the lobby's menu in a running world, with controller swipes and clicks where input matters
// and direct calls to window handlers elsewhere. Most cases start with Open, which prepares the
// player before the lobby loads and waits for the fishing counter; from there OpenGlobe leads to
// the regions, and the mode, room id and competition windows follow from those. Because windows,
// table and globe are animated, a step waits until the expected window is in front and at rest
// before the next input. The text, star and score rules are checked by static calls without
// entering the lobby.
class LobbyMenu : public LobbyTest::LobbyFixture {
protected:
    PlayerData& Player() { return UserDataManager::Instance()->Player(); }

    /// Into the lobby's fishing counter as a player past the tutorial of that level, the hints of those groups seen.
    void Open(int level, std::vector<int> seenHints = {1, 2, 3, 4, 5}) {
        world.MakeCurrent();
        // The tutorial step, level and seen hints are set before the lobby is entered, because the
        // lobby opens according to them.
        Player().SetTutorialStep(MorvConstants::TUTORIAL_FINISH);
        Player().SetLevel(level);
        // A group left out of the list makes its hint cover the counter on the first visit.
        // Leaving out group 1 would keep the wait below from succeeding, as the hint and not
        // FishingMapSelect would be in front.
        for (int group : seenHints) Player().ShownAnnotationGroup(group);
        ASSERT_TRUE(EnterLobby());
        ASSERT_TRUE(FadeIn());
        ASSERT_TRUE(RunUntil([this] { return Active() == "Lobby" && State() == S::FishingMapSelect && ShowsFront("FishingMapSelect"); }, 600));
        RunSeconds(1.0);
    }
    bool ShowsFront(const char* windowName) {
        // Takes the manager only if one exists, so this can be polled while scenes change. A
        // window still in transition does not count as in front, which keeps input from being sent
        // too early.
        const UIManager* ui = UIManager::Existing();
        return ui && ui->ActiveGroup() && ui->ActiveGroup()->Owner().Name() == windowName && !ui->IsTransitioning();
    }
    void RunSeconds(double seconds) {
        // Turns seconds into frames at 60 per second, and the added half rounds to the nearest
        // frame: 0.2 gives 12.5, cut to 12 frames.
        world.RunFrames(static_cast<int>(seconds * 60.0 + 0.5));
        world.MakeCurrent();
    }
    LobbyRotaryCounter& Table() { return *LobbyManager::Instance()->RotaryCounter(); }
    // Counter 0 is the fishing counter. The cast result is dereferenced unchecked, so this may be
    // used only once the lobby's table is set up.
    LobbyControlCounter& FishingCounter() { return *dynamic_cast<LobbyControlCounter*>(Table().counters[0].Get()); }
    LobbyMap& Globe() { return *FishingCounter().lobbyMap; }
    LobbyUIManager& UI() { return *LobbyUIManager::Instance(); }
    LobbyFishingAreaSelectState& AreaSelect() { return *LobbyManager::Instance()->StateMachine()->fishingAreaSelectState; }
    // The index follows the order stream 0, bay 1, estuary 2, the same as the columns of the level
    // table further down.
    LobbyMapRegion& Region(size_t i) { return *Globe().regionList[i]; }

    /// A touchpad swipe as the controller makes it: to the left, or to the right.
    void Swipe(bool left, double after = 0.05) { ScenarioPointer::Swipe(world, left, after); }
    /// Points the controller at a window's arrow and clicks.
    void ClickArrow(const Engine::Component& window, const char* arrow) {
        // The arrow is looked up by name below the window. A failed assertion here leaves this
        // helper alone, and the calling test goes on to its next line.
        const Engine::Transform* button = window.GetTransform().Find(arrow);
        ASSERT_NE(button, nullptr) << arrow;
        ScenarioPointer::PointAndClick(world, button->Owner());
    }
    /// Until the turn that a swipe began has ended and the window of the counter in front stands.
    void FinishTurn() {
        // The start of the turn is awaited first. Straight after a swipe the table may not be
        // switching yet, so waiting just for the end could succeed before the turn had begun.
        ASSERT_TRUE(RunUntil([this] { return Table().Switching(); }, 120)) << "the table turns";
        ASSERT_TRUE(RunUntil([this] { return !Table().Switching() && !UIManager::Existing()->IsTransitioning(); }, 600));
        RunSeconds(1.0);
    }
    /// From the fishing counter onto the held-up globe.
    void OpenGlobe() {
        // The globe has to be shown at the counter before it can be picked up, so this is called
        // with the fishing counter in front and settled.
        ASSERT_TRUE(FishingCounter().IsShownMap());
        UI().fishingMapSelecct->OnSelectMap();
        // The window and the globe's lift are separate animations and may end at different times,
        // so both must be done before a region or time switch is used.
        ASSERT_TRUE(RunUntil([this] { return ShowsFront("LocationSelect") && !Globe().IsControlStateChangeAnimate(); }, 600));
        RunSeconds(0.5);
    }
    // Judges the region by what is drawn, the marker's texture and the name's colour, so it can
    // catch a view that was not refreshed although the unlock rule itself is right.
    bool MarkerLooksOpen(LobbyMapRegion& region) {
        Engine::Material* marker = region.markerRenderer->GetMaterial().get();
        return marker->GetTexture(LobbyMapRegion::MARKER_TEXTURE_PROPERTY) == region.enableTexture &&
               region.regionNameText->color == region.unlockTextColor;
    }
};

// --- the turntable ------------------------------------------------------------------------------

TEST_F(LobbyMenu, MenuStatesMapToTheCountersInTheirOrder) {
    // Option and Initial have no counter of their own and map to index 0, so that index does not
    // lead back to a single state.
    const std::pair<S, int> rows[] = {{S::FishingMapSelect, 0}, {S::Shop, 1},   {S::AquariumSelect, 2},
                                      {S::MyRoomSelect, 3},     {S::Option, 0}, {S::Initial, 0}};
    for (const auto& [state, index] : rows) EXPECT_EQ(LobbyManager::MenuStateToIndex(state), index) << LobbyStateMachine::ToString(state);

    // The mapping above is static and needs no lobby; the table's counters exist once the lobby is
    // open.
    Open(1);
    const S order[] = {S::FishingMapSelect, S::Shop, S::AquariumSelect, S::MyRoomSelect};
    ASSERT_EQ(Table().counters.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Table().counters[static_cast<size_t>(i)]->TargetState(), order[i]);
        EXPECT_EQ(LobbyManager::MenuStateToIndex(order[i]), i);
        EXPECT_EQ(Table().counters[static_cast<size_t>(i)]->Owner().ActiveSelf(), i == 0) << "only the counter in front stands";
    }
}

TEST_F(LobbyMenu, SwipesTurnTheTableThroughAllFourCountersBothWaysBehindTheFishingCountersShutter) {
    Open(1);
    LobbyControlCounter& fishing = FishingCounter();
    // Reads the position of the object the tweener moves, not the tweener's settings, so it tells
    // where the shutter really stands.
    const auto shutterY = [&] { return fishing.shutterTweener->Target()->LocalPosition().y; };
    EXPECT_FLOAT_EQ(shutterY(), fishing.shutterOrigToPosition.y) << "the shutter is open over the globe";

    struct Way {
        bool left;
        std::vector<int> fronts;
    };
    // A left swipe counts the index up and a right swipe counts it down, both wrapping round: 0,
    // 1, 2, 3, 0 and 0, 3, 2, 1, 0. The first way ends at the fishing counter, where the second
    // needs to begin.
    for (const Way& way : {Way{true, {1, 2, 3, 0}}, Way{false, {3, 2, 1, 0}}}) {
        float yaw = Table().currentRotationY;
        for (int front : way.fronts) {
            // Read before the swipe, since afterwards currentIndex names the new front and the
            // counter that was left could no longer be told.
            const int from = Table().currentIndex;
            Swipe(way.left);
            FinishTurn();
            // Only a turn that leaves the fishing counter must find the shutter closed; on the
            // other turns the counter in front has no part in it.
            if (from == 0) {
                EXPECT_FLOAT_EQ(shutterY(), fishing.shutterOrigFromPosition.y) << "closed before it turned away";
            }
            // Every step is half a turn although there are four counters, as only the one in front
            // is active. The angle is summed without wrapping, so four left swipes end 720 degrees
            // above the start and four right swipes undo them.
            yaw += way.left ? 180.0f : -180.0f;
            EXPECT_EQ(Table().currentIndex, front);
            EXPECT_FLOAT_EQ(Table().currentRotationY, yaw);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(Table().counters[static_cast<size_t>(i)]->Owner().ActiveSelf(), i == front) << "front " << front;
            // The meter's lamp of the counter in front is lit, the one before it dark.
            LobbyCounterMeter& meter = *Table().counterMeter;
            // The meter's materials are in the same order as the counters, so one index serves
            // both.
            EXPECT_EQ(meter.meterMaterialLsit[static_cast<size_t>(front)]->GetColor(LobbyCounterMeter::LAMP_COLOR_PROPERTY), meter.lightUpColor);
            EXPECT_EQ(meter.meterMaterialLsit[static_cast<size_t>(from)]->GetColor(LobbyCounterMeter::LAMP_COLOR_PROPERTY), meter.lightDownColor);
        }
        EXPECT_FLOAT_EQ(shutterY(), fishing.shutterOrigToPosition.y) << "open again with the fishing counter in front";
    }
    EXPECT_EQ(State(), S::FishingMapSelect);
}

TEST_F(LobbyMenu, ASecondSwipeDuringATurnIsIgnored) {
    Open(1);
    Swipe(true);
    // The second swipe has to fall inside the running turn. Sent any earlier, it could arrive
    // before the table had started and the case would show nothing about turns in progress.
    ASSERT_TRUE(RunUntil([this] { return Table().Switching(); }, 120));
    Swipe(true);
    FinishTurn();
    // Leaves time for a swipe that had been queued rather than dropped to start its own turn;
    // index 2 would then show in the checks below.
    RunSeconds(2.0);
    EXPECT_EQ(Table().currentIndex, 1);
    EXPECT_FALSE(Table().Switching());
}

TEST_F(LobbyMenu, TheFishingCountersFirstVisitHintHoldsTheTableUntilItsOk) {
    // Enters the lobby by its own steps, because Open marks the hints as seen and waits for the
    // fishing window, which the hint covers here.
    world.MakeCurrent();
    Player().SetTutorialStep(MorvConstants::TUTORIAL_FINISH);
    ASSERT_TRUE(EnterLobby());
    ASSERT_TRUE(FadeIn());
    ASSERT_TRUE(RunUntil([this] { return ShowsFront("AnnotationWindow"); }, 600)) << "the hint opens over the counter";
    EXPECT_FALSE(Table().Controllable());
    Swipe(true);
    // Three seconds are enough for a turn to show itself if the swipe had been taken.
    RunSeconds(3.0);
    EXPECT_EQ(Table().currentIndex, 0) << "the table stays while the hint shows";
    // Presses OK for at most two pages and stops as soon as the hint is no longer in front. The
    // pause comes before the press so that the page is up when OK arrives.
    for (int page = 0; page < 2 && ShowsFront("AnnotationWindow"); ++page) {
        RunSeconds(1.0);
        UI().annotationWindow->SubmitOk();
    }
    ASSERT_TRUE(RunUntil([this] { return ShowsFront("FishingMapSelect"); }, 300));
    EXPECT_TRUE(Player().IsArleadyShowAnnotationGroup(1));
    EXPECT_TRUE(Table().Controllable());
    Swipe(true);
    FinishTurn();
    EXPECT_EQ(Table().currentIndex, 1);
}

TEST_F(LobbyMenu, TheShopCountersHintHoldsTheTableUntilItsOkAndItsArrowsTurnToTheNeighbours) {
    // Groups 4 and 5 stay unseen. Group 4 belongs to the shop counter, so its hint opens there,
    // while the fishing counter is passed without one.
    Open(1, {1, 2, 3});
    Swipe(true);
    FinishTurn();
    ASSERT_EQ(State(), S::Shop);
    ASSERT_TRUE(RunUntil([this] { return ShowsFront("AnnotationWindow"); }, 300)) << "a first visit shows the shop's hint";
    EXPECT_FALSE(Table().Controllable());
    Swipe(true);
    RunSeconds(3.0);
    EXPECT_EQ(Table().currentIndex, 1) << "the table stays while the hint shows";
    EXPECT_FALSE(Table().Switching());
    // The bound keeps the loop finite if the hint never closes; the wait after it is what then
    // fails.
    for (int page = 0; page < 4 && ShowsFront("AnnotationWindow"); ++page) {
        UI().annotationWindow->SubmitOk();
        RunSeconds(1.0);
    }
    ASSERT_TRUE(RunUntil([this] { return ShowsFront("Shop"); }, 300));
    EXPECT_TRUE(Player().IsArleadyShowAnnotationGroup(4));
    EXPECT_TRUE(Table().Controllable());

    // The window's right arrow, clicked with the controller, turns on to the aquarium counter.
    const float yaw = Table().currentRotationY;
    // Uses a real pointer click and not a handler call, so the arrow's place and its reach by the
    // controller are covered as well.
    ClickArrow(*UI().shop, "CounterRightButton");
    FinishTurn();
    EXPECT_EQ(Table().currentIndex, 2);
    EXPECT_FLOAT_EQ(Table().currentRotationY, yaw + 180.0f);
    EXPECT_EQ(State(), S::AquariumSelect);
    EXPECT_TRUE(ShowsFront("AquariumLocationSelect"));
    EXPECT_FALSE(UI().shop->Owner().ActiveSelf()) << "the shop window went as the table turned";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Table().counters[static_cast<size_t>(i)]->Owner().ActiveSelf(), i == 2);
}

TEST_F(LobbyMenu, TheShopWindowsLeftArrowTurnsBackToTheFishingCounter) {
    // With the default list the shop's hint is already seen, so the shop window itself is in front
    // as soon as the turn is over and its arrow can be clicked.
    Open(1);
    Swipe(true);
    FinishTurn();
    ASSERT_TRUE(ShowsFront("Shop"));
    const float yaw = Table().currentRotationY;
    ClickArrow(*UI().shop, "CounterLeftButton");
    FinishTurn();
    EXPECT_EQ(Table().currentIndex, 0);
    EXPECT_FLOAT_EQ(Table().currentRotationY, yaw - 180.0f);
    EXPECT_EQ(State(), S::FishingMapSelect);
    EXPECT_TRUE(ShowsFront("FishingMapSelect"));
}

TEST_F(LobbyMenu, TheAquariumCountersArrowsTurnTheTableWhichHoldsFromTheQuestionToTheOpenDoor) {
    // Group 3 is the one left out, so the shop is passed without a hint and the aquarium counter
    // shows its own.
    Open(1, {1, 2, 4, 5});
    // Two left swipes take the index from 0 over the shop at 1 to the aquarium counter at 2.
    for (int turn = 0; turn < 2; ++turn) {
        Swipe(true);
        FinishTurn();
    }
    ASSERT_EQ(Table().currentIndex, 2);
    ASSERT_EQ(State(), S::AquariumSelect);
    ASSERT_TRUE(RunUntil([this] { return ShowsFront("AnnotationWindow"); }, 300)) << "a first visit shows the counter's hint";
    EXPECT_FALSE(Table().Controllable());
    for (int page = 0; page < 4 && ShowsFront("AnnotationWindow"); ++page) {
        UI().annotationWindow->SubmitOk();
        RunSeconds(1.0);
    }
    ASSERT_TRUE(RunUntil([this] { return ShowsFront("AquariumLocationSelect"); }, 300));
    EXPECT_TRUE(Table().Controllable()) << "the hint gave the table back";

    // Its left arrow turns back to the shop, whose right arrow comes back here.
    ClickArrow(*UI().aquariumLocationSelect, "LeftButton");
    FinishTurn();
    EXPECT_EQ(Table().currentIndex, 1);
    EXPECT_TRUE(ShowsFront("Shop"));
    ClickArrow(*UI().shop, "CounterRightButton");
    FinishTurn();
    EXPECT_EQ(Table().currentIndex, 2);
    ASSERT_TRUE(ShowsFront("AquariumLocationSelect"));

    // The sea door's question holds the table; no gives it back.
    LobbyAquariumLocationSelectUI& doors = *UI().aquariumLocationSelect;
    LobbyConfirmWindow& question = *UI().confirmWindow;
    doors.ShowSeaConfirm();
    RunSeconds(1.0);
    EXPECT_FALSE(Table().Controllable());
    // This swipe, like the one after the yes, is made while the table is held and must be dropped.
    // If it were kept for later, the table would turn as soon as the no releases it.
    Swipe(true);
    RunSeconds(3.0);
    EXPECT_EQ(Table().currentIndex, 2) << "no turn while the question is up";
    question.SelectNo();
    RunSeconds(1.0);
    EXPECT_TRUE(Table().Controllable());
    EXPECT_TRUE(ShowsFront("AquariumLocationSelect"));

    // Yes: the counter's sea door opens, the table and the window hold, then the lobby leaves for the sea.
    auto& counter = *dynamic_cast<LobbyAquariumCounter*>(Table().AquariumCounter());
    doors.ShowSeaConfirm();
    RunSeconds(1.0);
    question.SelectYes();
    // Short enough to look while the handle is still turning; a longer run could reach the wings
    // or the scene change.
    RunSeconds(0.2);
    EXPECT_TRUE(counter.seaHandleRotationTweener->IsPlaying()) << "the handle turns";
    EXPECT_FALSE(Table().Controllable());
    EXPECT_FALSE(doors.Interactable());
    // The question is gone by now, so this swipe shows that the hold lasts on through the opening
    // of the door and not just through the question.
    Swipe(true);
    RunSeconds(0.3);
    EXPECT_FALSE(Table().Switching());
    EXPECT_EQ(Active(), "Lobby") << "not before the door is open";
    ASSERT_GT(RunUntilActive("Aquarium_sea", 1200), 0);
}

TEST_F(LobbyMenu, TheRiverDoorLeadsOnOnceItsRightWingStandsOpenHoweverLongTheLeftTakes) {
    Open(1);
    for (int turn = 0; turn < 2; ++turn) {
        Swipe(true);
        FinishTurn();
    }
    auto& counter = *dynamic_cast<LobbyAquariumCounter*>(Table().AquariumCounter());
    // Makes the left wing outlast the right one by far. With similar lengths it could not be told
    // which of the two the callback waits for.
    counter.riverLeftHandleRotationTweener->SetDurationSecs(3.0f);
    bool through = false;
    // Starts the animation on the counter directly, without the question, so the lobby does not
    // leave and the tweeners can still be read after the callback.
    counter.AnimateRiverDoorOpen([&through] { through = true; });
    const float handle = counter.riverHandleRotationTweener->DurationSecs();
    const float right = counter.riverRightHandleRotationTweener->DurationSecs();
    // Stops a tenth of a second before the handle's end; the 0.2 seconds run afterwards reach
    // about a tenth past it, when both wings must have started.
    RunSeconds(handle - 0.1f);
    EXPECT_FALSE(counter.riverRightHandleRotationTweener->IsPlaying()) << "the wings wait for the handle";
    EXPECT_FALSE(through);
    RunSeconds(0.2);
    EXPECT_TRUE(counter.riverLeftHandleRotationTweener->IsPlaying());
    EXPECT_TRUE(counter.riverRightHandleRotationTweener->IsPlaying());
    ASSERT_TRUE(RunUntil([&through] { return through; }, 300));
    EXPECT_TRUE(counter.riverLeftHandleRotationTweener->IsPlaying()) << "the left wing is still swinging";
    EXPECT_FALSE(counter.riverRightHandleRotationTweener->IsPlaying());
    // The right wing needs a length of its own, or its having stopped at the callback would say
    // nothing about the callback waiting for it.
    EXPECT_GT(right, 0.0f);
}

TEST_F(LobbyMenu, TheOptionsOpenTheOwnRoomsToolBoxFirstAndCloseItBeforeGoingBack) {
    Open(1);
    // One right swipe from index 0 wraps round to 3, the own room's counter, where the tool box
    // is.
    Swipe(false);
    FinishTurn();
    ASSERT_EQ(Table().currentIndex, 3);
    LobbyToolBox* box = Table().MyRoomCounter()->Owner().GetComponentInChildren<LobbyToolBox>();
    ASSERT_NE(box, nullptr);
    // Asks the animator for its state on layer 0 by name, which tells the lid's pose apart from
    // the box's own report of being animated.
    const auto lid = [box](const char* state) { return box->toolBoxAnimator->GetCurrentAnimatorStateInfo(0).IsName(state); };
    ASSERT_TRUE(lid("Closed"));

    LobbyManager::Instance()->StateMachine()->ChangeState(S::Option);
    // A few frames are enough for the lid to start and too few for it to finish, so the window
    // must still be hidden.
    RunSeconds(0.1);
    EXPECT_TRUE(box->IsAnimate());
    EXPECT_FALSE(UI().optionSetting->Owner().ActiveSelf()) << "the window waits for the lid";
    ASSERT_TRUE(RunUntil([this] { return ShowsFront("OptionSetting"); }, 300));
    EXPECT_FALSE(box->IsAnimate());
    EXPECT_TRUE(lid("Opened"));

    // Back: the window goes, the lid closes, and only then the own room.
    ClickArrow(*UI().optionSetting, "BackButton");
    // Ends at whichever comes first, the lid moving or the state changing. If the state left too
    // early, the next check says so at once and no timeout is needed to find out.
    ASSERT_TRUE(RunUntil([&] { return box->IsAnimate() || State() != S::Option; }, 300));
    EXPECT_EQ(State(), S::Option) << "still in the options while the lid closes";
    ASSERT_TRUE(RunUntil([this] { return State() != S::Option; }, 300));
    EXPECT_FALSE(box->IsAnimate());
    // Both names are accepted because the animator may still be in its closing state when the box
    // already reports that it is done.
    EXPECT_TRUE(lid("Close") || lid("Closed"));
}

// --- the globe ----------------------------------------------------------------------------------

TEST_F(LobbyMenu, RegionsTimesOfDayAndCompetitionsOpenAtTheMasterDatasLevels) {
    struct Row {
        int level;
        bool morning[3];    // stream, bay, estuary
        bool afternoon[3];
        bool competition;
    };
    // Each row after the first opens one more region time: bay morning at 2, stream afternoon at
    // 3, bay afternoon at 4, estuary morning at 5, estuary afternoon at 6; the competitions join
    // at 2. The rows have to climb, since one player goes through them all and the recorded
    // unlocks carry over.
    const Row rows[] = {
        {1, {true, false, false}, {false, false, false}, false}, {2, {true, true, false}, {false, false, false}, true},
        {3, {true, true, false}, {true, false, false}, true},    {4, {true, true, false}, {true, true, false}, true},
        {5, {true, true, true}, {true, true, false}, true},      {6, {true, true, true}, {true, true, true}, true},
    };
    Open(1);
    for (const Row& row : rows) {
        // The level changes while the globe is down, and the lift that follows has to bring the
        // new unlocks into view.
        Player().SetLevel(row.level);
        OpenGlobe();
        const bool anyAfternoon = row.afternoon[0] || row.afternoon[1] || row.afternoon[2];
        // Despite its name, canSwitchMorning tells whether the time of day can be switched at all,
        // which takes at least one open afternoon.
        EXPECT_EQ(Globe().canSwitchMorning, anyAfternoon) << "level " << row.level;
        EXPECT_EQ(LobbyMap::IsAnyCompetitionUnlocked(), row.competition) << "level " << row.level;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(Region(i).IsUnlockMorning(), row.morning[i]) << "level " << row.level << " region " << i;
            EXPECT_EQ(Region(i).IsUnlockAfternoon(), row.afternoon[i]) << "level " << row.level << " region " << i;
            // The marker follows the shown time of day. Each lift here shows the morning, as the
            // event id below confirms, so the morning column is the one to compare.
            EXPECT_EQ(MarkerLooksOpen(Region(i)), row.morning[i]) << "the marker as shown, level " << row.level;
            EXPECT_EQ(Region(i).regionButton->singleEventId, Region(i).morningSingleEventId);
        }
        EXPECT_EQ(Player().IsUnlockTimeZoneChange(), anyAfternoon) << "the switch's padlock sprang at the first lift it opened";
        EXPECT_EQ(Player().IsUnlockCompetitionSelect(), row.competition);
        // Putting the globe down ends this row, so that the next level is met by a new lift.
        UI().locationSelect->OnCancelPressed();
        ASSERT_TRUE(RunUntil([this] { return State() == S::FishingMapSelect && ShowsFront("FishingMapSelect"); }, 600));
        RunSeconds(0.5);
    }
    // The unlocks the lifts recorded were saved with the put-downs.
    const auto saved = nlohmann::json::parse(world.Store().GetString("UserData", "{}"), nullptr, false);
    ASSERT_TRUE(saved.is_object() && saved.contains("player")) << saved.dump();
    EXPECT_EQ(saved["player"].value("isUnlockTimeZoneChange", false), true) << saved.dump();
    EXPECT_EQ(saved["player"].value("isUnlockCompetitionSelect", false), true) << saved.dump();
}

TEST_F(LobbyMenu, TheRisenSunSetsForTheAfternoonAndTheFirstAreasAfternoonLeavesAlone) {
    // Level 3 is the one at which the stream's afternoon is open while the bay's is still locked,
    // so both looks can be seen after a single switch.
    Open(3);
    OpenGlobe();
    ASSERT_EQ(Globe().CurrentTimeZone(), LobbyMapTimeZone::Morning) << "the tutorial's event is on no region: the morning";
    // The risen switch is the shown time of day: pressing the sun sets it and the moon rises.
    LobbyTimeZone& sun = *Globe().timeZoneList[0];
    sun.Click();
    sun.Click();  // the second press comes while the first switch turns
    // The ids and markers change with the switch, so they are read once it has come to rest.
    ASSERT_TRUE(RunUntil([this] { return !Globe().IsTimeZoneSwithing(); }, 300));
    EXPECT_EQ(Globe().CurrentTimeZone(), LobbyMapTimeZone::Afternoon);
    // A region keeps one button for both times of day, and the switch puts other event ids into
    // it: in the afternoon the stream leads to 103 alone or 104 with others.
    EXPECT_EQ(Region(0).regionButton->singleEventId, 103);
    EXPECT_EQ(Region(0).regionButton->multiEventId, 104);
    EXPECT_TRUE(MarkerLooksOpen(Region(0)));
    EXPECT_FALSE(MarkerLooksOpen(Region(1))) << "the bay's afternoon opens at level 4";
    EXPECT_TRUE(Globe().timeZoneList[1]->canSwitch) << "the moon switches back to the morning";

    // The stream's afternoon, alone: the match leaves with its event.
    Engine::UI::BaseEventData press(nullptr);
    Region(0).regionButton->OnSubmit(press);
    ASSERT_TRUE(RunUntil([this] { return ShowsFront("ModeSelect"); }, 600));
    EXPECT_EQ(UI().modeSelect->singleEventId, 103);
    UI().modeSelect->SelectSingle();
    // Up to 1800 frames, thirty seconds at 60 per second, as the way out includes loading the
    // fishing scene.
    ASSERT_TRUE(RunUntil([this] { return Active() != "Lobby"; }, 60 * 30)) << "off to fish";
    // The chosen event is read from the world's statics and not from a lobby object, because the
    // lobby scene has gone by now.
    EXPECT_EQ(FishingResourceLoader::Statics::Of(world).eventId, 103);
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyMenu, BelowTheFirstAfternoonLevelTheSunNamesTheLevelThatOpensTheAfternoon) {
    // At level 2 two mornings are open but no afternoon, so the switch has to be locked for every
    // region.
    Open(2);
    OpenGlobe();
    EXPECT_FALSE(Globe().canSwitchMorning);
    EXPECT_TRUE(Globe().timeZoneLock->IsShown());
    EXPECT_EQ(Globe().timeZoneNameTextList[0]->color, Globe().lockTextColor);
    // The expected name comes from the master data, so the check holds whatever the level is
    // called in the packaged text.
    const std::string level3 = MasterPlayerLevelCollection::Get(3)->name.ToString();
    LobbyMessageWindow& message = *UI().messageWindow;
    Globe().timeZoneList[0]->Click();
    ASSERT_TRUE(RunUntil([this] { return ShowsFront("MessageWindow"); }, 300));
    EXPECT_EQ(Globe().CurrentTimeZone(), LobbyMapTimeZone::Morning);
    EXPECT_NE(message.text->text.find(level3), std::string::npos) << "the lock message names " << level3 << ": " << message.text->text;
    EXPECT_EQ(Globe().mapType, LobbyMapType::Decoration) << "the globe rests while the message shows";
    message.SelectOk();
    ASSERT_TRUE(RunUntil([this] { return ShowsFront("LocationSelect"); }, 300));
    EXPECT_EQ(Globe().mapType, LobbyMapType::Controller) << "its OK gives the globe back to the hand";

    // A locked region says the same and stays on the globe.
    Engine::UI::BaseEventData press(nullptr);
    // Region 2 is the estuary, whose morning opens at level 5, and so the message has to name that
    // level and not the 3 of the sun's lock.
    Region(2).regionButton->OnSubmit(press);
    ASSERT_TRUE(RunUntil([this] { return ShowsFront("MessageWindow"); }, 300));
    EXPECT_NE(message.text->text.find(MasterPlayerLevelCollection::Get(5)->name.ToString()), std::string::npos) << message.text->text;
    message.SelectOk();
    ASSERT_TRUE(RunUntil([this] { return ShowsFront("LocationSelect"); }, 300));
    EXPECT_EQ(State(), S::FishingAreaSelect);
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

/// The room id in the saved player data ("" when none is saved).
std::string SavedRoomId(Engine::World& world) {
    const std::string text = world.Store().GetString("UserData");
    // Text that cannot be parsed, an empty store included, gives a value that is neither object
    // nor array; the walk then finds nothing and the result stays empty.
    const nlohmann::json saved = nlohmann::json::parse(text, nullptr, false);
    std::string found;
    // A std::function, because the lambda has to call itself. It searches at any depth, so the
    // helper does not depend on where the id sits in the saved data.
    std::function<void(const nlohmann::json&)> look = [&](const nlohmann::json& node) {
        if (node.is_object())
            for (auto it = node.begin(); it != node.end(); ++it) {
                // Only string values count, and a later match replaces an earlier one. An id saved
                // as empty and no id at all both read as an empty string, so callers need a known
                // earlier value to tell that a save took place.
                if (it.key() == "roomId" && it->is_string()) found = it->get<std::string>();
                look(*it);
            }
        else if (node.is_array())
            for (const auto& item : node) look(item);
    };
    look(saved);
    return found;
}

TEST_F(LobbyMenu, TheRoomIdIsTypedOnTheKeypadAcceptedEmptyOrFullAndSavedWhenTheConfirmationIsLeft) {
    Open(1);
    OpenGlobe();
    Engine::UI::BaseEventData press(nullptr);
    Region(0).regionButton->OnSubmit(press);
    ASSERT_TRUE(RunUntil([this] { return ShowsFront("ModeSelect"); }, 600));
    UI().modeSelect->OnSubmitRoomId();
    ASSERT_TRUE(RunUntil([this] { return ShowsFront("ConfirmRoomId"); }, 600));
    LobbyConfirmRoomId& confirm = *UI().confirmRoomId;
    EXPECT_TRUE(confirm.emptyIdText->ActiveSelf()) << "no id yet: the placeholder";
    EXPECT_FALSE(confirm.idText->Owner().ActiveSelf());

    confirm.OnSubmitEdit();
    ASSERT_TRUE(RunUntil([this] { return ShowsFront("EditRoomId"); }, 600));
    LobbyEditRoomId& editor = *UI().editRoomId;
    // Presses a key by its object's name. The assertion leaves just the lambda, which is enough to
    // keep the null object from being used on the next line.
    auto key = [&](const char* name) {
        Engine::SceneObject* object = editor.Owner().Find(name);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<UI3DButton>()->OnSubmit(press);
    };
    for (const char* name : {"Key1", "Key2", "Key3"}) key(name);
    EXPECT_EQ(editor.idText->text, "123");
    EXPECT_EQ(editor.okButtonImage->color, editor.disableButtonColor);
    // Calls the handler although the button looks disabled: the length rule has to hold in the
    // handler too and not just in the colour.
    editor.OnSubmitOk();
    RunSeconds(0.5);
    EXPECT_TRUE(ShowsFront("EditRoomId")) << "three characters are not an id";
    // Only letters and digits go into a room's name: anything else is refused with one warning.
    for (const char* bad : {"#", "/", " ", "ab", ""}) editor.OnSubmitCharacter(bad);
    EXPECT_EQ(editor.Id(), "123");
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Warning, "only one letter or digit per key"), 5);
    // Starts from 123, so 4, 5 and 6 fill the id to its six characters and the 7 has no place
    // left.
    for (const char* name : {"Key4", "Key5", "Key6", "Key7"}) key(name);
    EXPECT_EQ(editor.idText->text, "123456") << "a seventh key does nothing";
    EXPECT_EQ(editor.okButtonImage->color, editor.enableButtonColor);
    editor.OnSubmitOk();
    ASSERT_TRUE(RunUntil([this] { return ShowsFront("ConfirmRoomId"); }, 600));
    EXPECT_EQ(confirm.idText->text, "123456");
    EXPECT_TRUE(confirm.idText->Owner().ActiveSelf());
    // The editor's OK changes the player object at once, while the store is still without the id.
    // Both are compared here to keep those two steps apart.
    EXPECT_EQ(Player().RoomId(), "123456");
    EXPECT_EQ(SavedRoomId(world), "") << "saved only when the confirmation is left";
    confirm.OnSubmitOk();
    ASSERT_TRUE(RunUntil([this] { return ShowsFront("ModeSelect"); }, 600));
    EXPECT_EQ(SavedRoomId(world), "123456");
    EXPECT_EQ(UI().modeSelect->roomIdText->text, "123456");

    // Reset asks first; yes empties the id, and leaving by cancel saves the empty id.
    UI().modeSelect->OnSubmitRoomId();
    ASSERT_TRUE(RunUntil([this] { return ShowsFront("ConfirmRoomId"); }, 600));
    confirm.OnSubmitReset();
    ASSERT_TRUE(RunUntil([this] { return ShowsFront("ConfirmWindow"); }, 600));
    EXPECT_EQ(UI().confirmWindow->text->text, SystemStringsUtils::GetString(SystemStringsUtils::LOBBY_MAP_ROOM_ID_RESET_CONFIRM));
    UI().confirmWindow->SelectYes();
    ASSERT_TRUE(RunUntil([this] { return ShowsFront("ConfirmRoomId"); }, 600));
    EXPECT_TRUE(confirm.emptyIdText->ActiveSelf());
    confirm.OnCancelPressed();
    ASSERT_TRUE(RunUntil([this] { return ShowsFront("ModeSelect"); }, 600));
    // The store held 123456 before, so reading an empty id now shows that cancel wrote the change
    // and did not just close the window.
    EXPECT_EQ(SavedRoomId(world), "");
    EXPECT_EQ(State(), S::FishingAreaSelect);
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyMenu, ARoomSearchWithoutTheRoomServiceClosesTheRoomWindowsThenSaysTheConnectionFailed) {
    Open(1);
    // The second pass begins again with OpenGlobe, so each pass has to bring the lobby back to the
    // settled fishing counter.
    for (const bool competition : {false, true}) {
        OpenGlobe();
        if (competition) {
            Player().SetLevel(50);
            // With an argument this sets the recorded unlock; the call without one, used in other
            // cases, reads it.
            Player().IsUnlockCompetitionSelect(true);
            AreaSelect().OnSubmitCompetitionSymbol();
            ASSERT_TRUE(RunUntil([this] { return ShowsFront("CompetitionSelect"); }, 600));
            AreaSelect().OnSelectCompetition(401);
        } else {
            Engine::UI::BaseEventData press(nullptr);
            Region(0).regionButton->OnSubmit(press);
            ASSERT_TRUE(RunUntil([this] { return ShowsFront("ModeSelect"); }, 600));
            UI().modeSelect->SelectMulti();
        }
        // The search may fail quickly, so whichever of the two windows is in front at the moment
        // of looking is accepted as the sign that it began.
        ASSERT_TRUE(RunUntil([this] { return ShowsFront("RoomDetail") || ShowsFront("LoadingWindow"); }, 600));
        ASSERT_TRUE(RunUntil([this] { return ShowsFront("LargeMessageWindow"); }, 1200)) << ErrorText();
        EXPECT_EQ(UI().largeMessageWindow->text->text,
                  SystemStringsUtils::GetString(SystemStringsUtils::LOBBY_MAP_ERROR_MULTI_PLAY_CONNECTION));
        EXPECT_FALSE(UI().roomDetail->Owner().ActiveSelf()) << "the room windows closed first";
        // The matching machine must be back in Idle, or the second pass would begin its search
        // from the remains of the first.
        EXPECT_EQ(AreaSelect().MatchingStateMachine().CurrentStateValue(), LobbyMatchingStateMachine::MatchingState::Idle);
        UI().largeMessageWindow->SelectOk();
        ASSERT_TRUE(RunUntil([this, competition] { return ShowsFront(competition ? "CompetitionSelect" : "ModeSelect"); }, 600))
            << "back where the search began";
        // Hides both kinds of window without asking which pass this is; just one of them was
        // opened, and the empty callbacks mean nothing follows from the hiding.
        UI().HideModeSelect({});
        UI().HideSelectCompetition({});
        RunSeconds(0.5);
        AreaSelect().ShowLocationSelect(true);
        ASSERT_TRUE(RunUntil([this] { return ShowsFront("LocationSelect"); }, 600));
        // Hides the window and then tells the state of the cancel, two steps done by hand here to
        // lead back to the fishing counter.
        UI().HideLocationSelect();
        AreaSelect().OnCancelLocationSelect();
        ASSERT_TRUE(RunUntil([this] { return State() == S::FishingMapSelect && ShowsFront("FishingMapSelect"); }, 600));
        RunSeconds(0.5);
    }
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

// --- the mode window's stars --------------------------------------------------------------------

TEST_F(LobbyMenu, AMapButtonsStarsCountTheBestGradeOfEachSpeciesOnce) {
    // The star count works on whatever texts it is given, so a bare holder with two texts takes
    // the place of the mode window and no lobby is entered.
    world.MakeCurrent();
    Engine::SceneObject* holder = world.CreateObject("Stars");
    auto* current = holder->AddComponent<Engine::UI::Text>();
    auto* total = world.CreateObject("Total", holder)->AddComponent<Engine::UI::Text>();
    // Event 101's areas hold eight species (fish 1 in both of its groups): 32 stars.
    LobbyFishingModeSelect::UpdateStarCount(101, holder, current, total);
    EXPECT_EQ(current->text, "0");
    EXPECT_EQ(total->text, "32");
    Player().AddFishData(FishInfo(1, 1, 0.96f, 0.1f, std::nullopt), 101);  // the top grade: 4
    Player().AddFishData(FishInfo(5, 1, 0.3f, 0.3f, std::nullopt), 101);   // 2
    Player().AddFishData(FishInfo(7, 1, 0.96f, 0.96f, std::nullopt), 103); // not in event 101
    // The first fish counts its better value, 0.96 for 4 stars, and not its 0.1. With the 2 of the
    // second that makes 6, while the fish of event 103 adds nothing and the total stays at 8 times
    // 4.
    LobbyFishingModeSelect::UpdateStarCount(101, holder, current, total);
    EXPECT_EQ(current->text, "6");
    EXPECT_EQ(total->text, "32");
    EXPECT_TRUE(holder->ActiveSelf());
    // The holder was visible just before, so this also shows that a call for event 0 hides stars
    // that are already up.
    LobbyFishingModeSelect::UpdateStarCount(0, holder, current, total);
    EXPECT_FALSE(holder->ActiveSelf()) << "no such mode, no stars";
}

TEST_F(LobbyMenu, TheModeWindowShowsTheRoomIdOrItsAbsence) {
    Open(1);
    LobbyFishingModeSelect& window = *UI().modeSelect;
    // A multiplayer event id of 0 means that the mode is not offered, and its button and
    // parameters are hidden. The same window is filled again below, so each call has to undo what
    // the one before it left.
    window.SetData(101, 0, "");
    EXPECT_TRUE(window.singleButton->Owner().ActiveSelf());
    EXPECT_FALSE(window.multiButton->Owner().ActiveSelf());
    EXPECT_FALSE(window.multiParameterObject->ActiveSelf());
    EXPECT_FALSE(window.roomIdText->IsEnabled());
    EXPECT_TRUE(window.emptyRoomIdText->IsEnabled());
    window.SetData(101, 102, "ABC123");
    EXPECT_TRUE(window.multiButton->Owner().ActiveSelf());
    EXPECT_EQ(window.roomIdText->text, "ABC123");
    EXPECT_TRUE(window.roomIdText->IsEnabled());
    EXPECT_FALSE(window.emptyRoomIdText->IsEnabled());
}

// --- competitions ---------------------------------------------------------------------------------

TEST_F(LobbyMenu, TheCompetitionListShowsTheEventsMedalsAndPadlocksAndTheInformationTheirRules) {
    // At level 4 the competitions 401 and 402 are open and 403 is still locked, which gives the
    // list both kinds of card.
    Open(4);
    Player().AddCompetitionData(401, 7, 5000);  // a length scale of 0.5
    OpenGlobe();
    // The unlock is recorded by hand after the lift, before the competition symbol is pressed.
    Player().IsUnlockCompetitionSelect(true);
    AreaSelect().OnSubmitCompetitionSymbol();
    ASSERT_TRUE(RunUntil([this] { return ShowsFront("CompetitionSelect"); }, 600));
    LobbyCompetitionSelect& list = *UI().competitionSelect;
    ASSERT_EQ(list.competitionListItemList.size(), 3u);
    const int ids[] = {401, 402, 403};
    const char* medals[] = {"7", "0", "0"};
    for (size_t i = 0; i < 3; ++i) {
        LobbyCompetitionListItem& card = *list.competitionListItemList[i];
        // The event is asserted first because the checks below read through it, and a card without
        // one would be dereferencing nothing.
        ASSERT_TRUE(card.masterEvent);
        EXPECT_EQ(card.masterEvent->id, ids[i]);
        EXPECT_EQ(card.eventNameText->text, card.masterEvent->name.ToString());
        EXPECT_EQ(card.medalNumberText->text, medals[i]);
    }
    EXPECT_TRUE(list.competitionListItemList[2]->Lock()->IsShown()) << "403 opens at level 7";
    // Showing the list marks the open events as seen and leaves the locked one alone, so that 403
    // can still be announced once its level is reached.
    EXPECT_TRUE(Player().HasSeenEventUnlock(401));
    EXPECT_TRUE(Player().HasSeenEventUnlock(402));
    EXPECT_FALSE(Player().HasSeenEventUnlock(403));
    EXPECT_TRUE(list.hasUpdateUserData) << "the first unlocks are saved with the next press";

    // The information of the size competition: its time, the best length, the medals and prizes.
    AreaSelect().OnSelectCompetitionInformation(401);
    LobbyCompetitionInformation& panel = *UI().competitionInformation;
    // The panel becomes active before its contents are ready, so the wait also covers loading; the
    // prize list and texts are read after that.
    ASSERT_TRUE(RunUntil([&] { return panel.Owner().ActiveSelf() && !panel.isLoading; }, 600));
    EXPECT_EQ(panel.limitMinutesText->text, "5:00");
    EXPECT_EQ(panel.ownedMedalText->text, "7");
    // The length depends on the fish's size in the master data, so just the unit and a value other
    // than zero are required.
    EXPECT_TRUE(panel.bestScoreText->text.ends_with("cm")) << panel.bestScoreText->text;
    EXPECT_NE(panel.bestScoreText->text, "0cm");
    ASSERT_EQ(panel.shopAvatarList.size(), 3u);
    // The player owns 7 medals: 7 reaches 5, falls short of 20 and reaches 1, so the second prize
    // alone stays unchecked.
    const bool checks[] = {true, false, true};  // 5, 20 and 1 medals
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(panel.prizeList[i]->Owner().ActiveSelf());
        EXPECT_EQ(panel.prizeList[i]->completeCheckImage->IsEnabled(), checks[i]) << "prize " << i;
        EXPECT_EQ(panel.prizeList[i]->medalText->text, std::to_string(panel.shopAvatarList[i]->unlockCompetitionMedal));
    }
    // The panel has more slots than this competition has prizes, and a slot without a prize must
    // be hidden.
    EXPECT_FALSE(panel.prizeList[3]->Owner().ActiveSelf());
    panel.onCancel();
    ASSERT_TRUE(RunUntil([this] { return ShowsFront("CompetitionSelect"); }, 600));
    EXPECT_FALSE(panel.Owner().ActiveSelf());
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyMenu, ACompetitionsBestScoreReadsInPointsOrCentimetres) {
    world.MakeCurrent();
    const auto points = MasterEventCollection::Get(402);
    const auto size = MasterEventCollection::Get(401);
    ASSERT_TRUE(points && size);
    const CompetitionData scored(402, 3, 1234);
    // A score of -1 stands for no catch and has to read as zero centimetres, not as a negative
    // length.
    const CompetitionData noCatch(401, 0, -1);
    EXPECT_EQ(LobbyCompetitionInformation::BestScoreText(*points, &scored), "1234pt");
    // A null record means the competition was never played and reads as zero points, so callers
    // may pass the result of a failed lookup.
    EXPECT_EQ(LobbyCompetitionInformation::BestScoreText(*points, nullptr), "0pt");
    EXPECT_EQ(LobbyCompetitionInformation::BestScoreText(*size, &noCatch), "0cm");
    EXPECT_EQ(LobbyCompetitionInformation::LimitText(300), "5:00");
    // The seconds are split into minutes and a two-digit rest: 90 is one minute and 30, while 300
    // leaves 0 and is padded to 5:00.
    EXPECT_EQ(LobbyCompetitionInformation::LimitText(90), "1:30");
    EXPECT_EQ(LobbyCompetitionInformation::LimitText(420), "7:00");
}

} // namespace
