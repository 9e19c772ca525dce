/*
 * Tests the lesson that ends the fishing tutorial: holding the cancel button opens a confirm
 * dialog, and the answer either brings the lesson back or finishes the tutorial and loads the
 * lobby. The fixture starts a tutorial client, gives it a dialog and jumps straight to the
 * lesson's state. Button helpers then play the holds, while the tests answer the dialog by calling
 * it directly. Open has to come before Enter, so that the dialog is in place when the lesson wants
 * it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/interaction/ui/UIManager.h"
#include "game/foundation/MorvConstants.h"
#include "game/guidance/windows/FishingMoveConfirmWindow.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "tests/game/fishing/FishingTutorialTestSupport.h"

namespace {

using namespace FishingTutorialTest;
using ZUNT::VR::Morv::FishingMoveConfirmWindow;
using ZUNT::VR::Morv::FishingPlayerTutorialBackToLobby;
using ZUNT::VR::Morv::MorvConstants;

/// The last lesson with the match's move-confirm dialog in place, entered as after the third fish.
class TutorialBackToLobby : public TutorialFixture {
protected:
    Client& Open() {
        Client& c = OpenTutorial();
        c.world.MakeCurrent();
        Engine::SceneObject* object = c.world.CreateObject("MoveConfirmWindow");
        object->SetActive(false);
        window = object->AddComponent<FishingMoveConfirmWindow>();
        object->SetActive(true);
        // The manager is given this very window, and DialogUp compares against the same pointer to
        // tell whether the lesson opened it.
        c.Get<ZUNT::VR::Morv::FishingUIManager>()->fishingMoveConfirmWindow = window;
        return c;
    }
    void Enter(Client& c) {
        c.world.MakeCurrent();
        Player(c)->StateMachine().ChangeState(PlayerState::TutorialBackToLobby);
        Step();
    }
    FishingPlayerTutorialBackToLobby* Lesson(Client& c) { return Player(c)->StateMachine().tutorialBackToLobby; }
    bool DialogUp(Client& c) {
        c.world.MakeCurrent();
        return ZUNT::VR::UIManager::Instance()->ActiveGroup() == window;
    }
    // Counts 60 frames a second and adds two, which also makes up for the fraction cut off by the
    // cast: 0.2 seconds gives 12 + 2 = 14 frames. The button is still down on return, so a later
    // hold needs ReleaseCancel first.
    void HoldCancel(Client& c, float seconds) {
        Platform::VrService::Of(c.world).Press(Platform::ControllerButton::App);
        Step(static_cast<int>(seconds * 60.0f) + 2);
    }
    void ReleaseCancel(Client& c) {
        Platform::VrService::Of(c.world).Release(Platform::ControllerButton::App);
        Step(2);
    }

    FishingMoveConfirmWindow* window = nullptr;
};

TEST_F(TutorialBackToLobby, TheLessonAsksForTheLongPressOfCancel) {
    Client& c = Open();
    Enter(c);
    EXPECT_EQ(StoredStep(c), MorvConstants::TUTORIAL_BACK_TO_LOBBY_STEP);
    EXPECT_EQ(ControllerGuide(c)->currentEventName, "TutorialBackToLobby");
    HoldCancel(c, 0.2f);
    EXPECT_FALSE(Lesson(c)->openedWindow) << "a short press";
    ReleaseCancel(c);
    HoldCancel(c, MorvConstants::BUTTON_LONG_PRESS_TIME);
    EXPECT_TRUE(Lesson(c)->openedWindow);
    EXPECT_TRUE(DialogUp(c));
    EXPECT_EQ(StoredStep(c), MorvConstants::TUTORIAL_BACK_TO_LOBBY_STEP) << "nothing is finished before the answer";
}

TEST_F(TutorialBackToLobby, AHoldBegunBeforeTheLessonCountsOnlyAfterARelease) {
    Client& c = Open();
    Platform::VrService::Of(c.world).Press(Platform::ControllerButton::App);
    Step(3);
    Enter(c);
    // A full second of holding at 60 frames a second, none of which may count because the press
    // came before the lesson.
    Step(60);
    EXPECT_FALSE(Lesson(c)->openedWindow) << "held since before the lesson";
    ReleaseCancel(c);
    HoldCancel(c, MorvConstants::BUTTON_LONG_PRESS_TIME);
    EXPECT_TRUE(Lesson(c)->openedWindow);
}

TEST_F(TutorialBackToLobby, CancellingTheDialogBringsTheLessonBack) {
    Client& c = Open();
    Enter(c);
    ReleaseCancel(c);
    HoldCancel(c, MorvConstants::BUTTON_LONG_PRESS_TIME);
    ASSERT_TRUE(DialogUp(c));
    // The button goes up before the dialog is cancelled, so the hold further down is a new press
    // and not the rest of this one.
    ReleaseCancel(c);
    c.world.MakeCurrent();
    window->Cancel();
    // The lesson notices the cancelled dialog while the world steps, not inside Cancel, so the
    // flag is given up to 120 frames to clear.
    ASSERT_TRUE(RunUntil([&] { return !Lesson(c)->openedWindow; }, 120));
    EXPECT_EQ(StateOf(c), PlayerState::TutorialBackToLobby);
    EXPECT_FALSE(DialogUp(c));
    Step(30);
    EXPECT_EQ(ControllerGuide(c)->currentEventName, "TutorialBackToLobby");
    EXPECT_TRUE(ControllerGuide(c)->IsActive()) << "the guide comes back";
    HoldCancel(c, MorvConstants::BUTTON_LONG_PRESS_TIME);
    EXPECT_TRUE(Lesson(c)->openedWindow) << "a new hold opens the dialog again";
    EXPECT_EQ(StoredStep(c), MorvConstants::TUTORIAL_BACK_TO_LOBBY_STEP);
}

TEST_F(TutorialBackToLobby, YesFinishesTheTutorialOnceAndGoesToTheLobby) {
    Client& c = Open();
    Enter(c);
    ReleaseCancel(c);
    HoldCancel(c, MorvConstants::BUTTON_LONG_PRESS_TIME);
    ASSERT_TRUE(DialogUp(c));
    c.world.MakeCurrent();
    window->Submit();
    window->Submit();  // a second click of the same dialog
    EXPECT_EQ(StoredStep(c), MorvConstants::TUTORIAL_FINISH);
    // The whole list is compared, so a step posted again by the second Submit would make it longer
    // and fail the test.
    EXPECT_EQ(PostedSteps(c), (std::vector<int>{1000, 1001, 3000, 4000}));
    EXPECT_TRUE(RunUntil([&] { return c.Active() == "Lobby"; }, 1200)) << c.Active();
}

} // namespace
