// The aquarium counter as the player meets it: its window with a door per
// water, the counter's hint on a first visit only, the question before a door
// opens, and the way into the aquarium of the water chosen.

#include "game/lobby/menu/LobbyAquariumSelectState.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/interaction/ui/UIManager.h"
#include "game/foundation/masterdata/MasterAnnotationCollection.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/menu/LobbyAquariumLocationSelectUI.h"
#include "game/lobby/options/LobbyAnnotationWindow.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/lobby/options/LobbyScreenTestSupport.h"

using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;

namespace {

using S = LobbyStateMachine::LobbyState;
// Runs the aquarium counter's state inside a whole lobby world and checks it through what the
// player would see: the window in front, its input, the question and the active scene. The fixture
// reaches state, window and player data through the running machine and the manager instances.
// Every case turns to the counter first; the player's seen-hint record and the lobby's tutorial
// switch, set before that turn, decide whether the hint or the doors come to the front. A yes then
// passes through the state's openDoor step, and the aquarium scene loads after that step calls
// back.
constexpr int GROUP = LobbyAquariumSelectState::TUTORIAL_GROUP_ID;

class LobbyAquariumCounter : public LobbyTest::LobbyScreenFixture {
protected:
    LobbyAquariumSelectState& Counter() { return *Machine().aquariumSelectState; }
    LobbyAquariumLocationSelectUI& Window() { return *LobbyUIManager::Instance()->aquariumLocationSelect; }
    PlayerData& Player() { return UserDataManager::Instance()->Player(); }
    /// The turntable bringing the aquarium counter to the front.
    void TurnToAquariumCounter() {
        Machine().ChangeState(S::AquariumSelect);
        Settle();
    }
    /// The turntable turning away from it again, to the fishing counter.
    void TurnAway() {
        // No table turns in this fixture, so the switching notice is given to the counter by hand,
        // and it comes before the state change because the counter is still the current state
        // then.
        Counter().OnStartCounterSwitching();
        Machine().ChangeState(S::FishingMapSelect);
        Settle();
    }
    // Has to run before the turn to the counter; with the group unseen, the hint rather than the
    // door window would be in front.
    void SeenHint() { Player().ShownAnnotationGroup(GROUP); }
};

TEST_F(LobbyAquariumCounter, AFirstVisitShowsTheCountersHintOverItsWindowOnceAndKeepsItSeen) {
    const auto pages = MasterAnnotationCollection::GetList(GROUP);
    ASSERT_FALSE(pages.empty()) << "the packaged hints have the aquarium counter's group";
    TurnToAquariumCounter();
    LobbyAnnotationWindow& hint = *LobbyUIManager::Instance()->annotationWindow;
    ASSERT_EQ(Front(), &hint);
    EXPECT_EQ(hint.text->text, pages[0]->message.ToString());
    EXPECT_TRUE(Window().Owner().ActiveSelf()) << "the doors stay underneath";
    // One OK turns one page, so the count of pages from the master data is also the count of
    // presses that closes the hint.
    for (size_t page = 0; page < pages.size(); ++page) hint.SubmitOk();
    Settle();
    EXPECT_EQ(Front(), &Window());
    EXPECT_TRUE(Window().Interactable());
    EXPECT_TRUE(Player().IsArleadyShowAnnotationGroup(GROUP));
    // Looks in the stored text rather than the player object, so a group marked in memory but not
    // yet written would fail here. The search expects JSON without spaces after the colon.
    EXPECT_NE(world.Store().GetString(std::string(UserDataManager::USER_DATA_KEY)).find("\"id\":3"), std::string::npos)
        << "saved at once";

    // Leaving and coming back enters the state a second time, which is what shows that the seen
    // record is read on entry.
    TurnAway();
    TurnToAquariumCounter();
    EXPECT_EQ(Front(), &Window()) << "seen: no hint the second time";
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyAquariumCounter, WithHintsOffTheWindowComesStraightUp) {
    // Set before the turn, since the hint is decided on the way in. Passing the counter with hints
    // off does not count as having seen them, so the group stays unseen.
    LobbyScene::Instance()->isTutorialEnabled = false;
    TurnToAquariumCounter();
    EXPECT_EQ(Front(), &Window());
    EXPECT_FALSE(Player().IsArleadyShowAnnotationGroup(GROUP));
}

TEST_F(LobbyAquariumCounter, SayingNoLeavesTheDoorsActiveAndTakingInput) {
    SeenHint();
    TurnToAquariumCounter();
    ASSERT_EQ(Front(), &Window());
    // Both doors go through one body by way of member pointers. The second question is asked in
    // the same visit, so it also shows that the first no left the window usable.
    for (auto [ask, text] : {std::pair{&LobbyAquariumLocationSelectUI::ShowRiverConfirm, "Visit the river aquarium?"},
                             std::pair{&LobbyAquariumLocationSelectUI::ShowSeaConfirm, "Visit the sea aquarium?"}}) {
        (Window().*ask)();
        Settle();
        ASSERT_TRUE(QuestionUp());
        EXPECT_EQ(QuestionText(), text);
        EXPECT_TRUE(Window().Owner().ActiveSelf()) << "the doors stay underneath";
        Answer(false);
        EXPECT_FALSE(Question().Owner().ActiveSelf());
        EXPECT_EQ(Front(), &Window());
        EXPECT_TRUE(Window().Interactable());
        EXPECT_EQ(State(), S::AquariumSelect);
        EXPECT_EQ(Active(), "Lobby");
    }
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyAquariumCounter, YesLocksTheDoorsOpensTheChosenOneAndLeavesForItsAquarium) {
    struct Door {
        void (LobbyAquariumLocationSelectUI::*ask)();
        FishServiceType water;
        const char* scene;
    };
    for (const Door& door : {Door{&LobbyAquariumLocationSelectUI::ShowRiverConfirm, FishServiceType::River, "Aquarium_river"},
                             Door{&LobbyAquariumLocationSelectUI::ShowSeaConfirm, FishServiceType::Sea, "Aquarium_sea"}}) {
        SCOPED_TRACE(door.scene);
        SeenHint();
        TurnToAquariumCounter();
        std::optional<FishServiceType> opened;
        LobbyAquariumSelectState::Callback doorOpen;
        // Replaces the door's animation with a recorder that keeps the completion callback, so the
        // test decides when the door counts as open. The lambda refers to this pass's locals and
        // must not be called after the pass ends.
        Counter().openDoor = [&](FishServiceType water, LobbyAquariumSelectState::Callback done) {
            opened = water;
            doorOpen = std::move(done);
        };
        (Window().*door.ask)();
        Settle();
        ASSERT_TRUE(QuestionUp());
        Answer(true);
        EXPECT_EQ(opened, door.water);
        EXPECT_TRUE(Window().Owner().ActiveSelf());
        EXPECT_FALSE(Window().Interactable()) << "nothing more is chosen while the door opens";
        EXPECT_EQ(Active(), "Lobby") << "not before the door is open";
        ASSERT_TRUE(doorOpen);
        // Stands for the end of the door's animation; until this call the lobby must stay active,
        // and from here the scene change may run.
        doorOpen();
        ASSERT_GT(RunUntilActive(door.scene, 1200), 0);
        EXPECT_EQ(OtherErrors(), 0) << ErrorText();
        // The first pass ended in an aquarium scene, so the lobby is entered afresh before the sea
        // door can be tried.
        ASSERT_TRUE(EnterLobby());
        ASSERT_TRUE(FadeIn());
        world.MakeCurrent();
    }
}

} // namespace
