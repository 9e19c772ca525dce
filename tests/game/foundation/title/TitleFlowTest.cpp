/*
 * Runs the title scene frame by frame and checks its path from opening through splash, logo and
 * controller check to the agreement window, then on to the lobby, the fishing scene or a reload of
 * the title. Tests load the scene, poll a condition with a bounded number of frames, and then read
 * the state machine, the UI manager and the logs. The second fixture swaps in test controllers so
 * that readiness can be decided by the test. Player data, the language setting and the world
 * outlive a single scene load, so tests that open the title several times set their preconditions
 * before each load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/core/AvailableLanguage.h"
#include "framework/core/OptionsPlayerPrefs.h"
#include "framework/core/Utils.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/controller/MotionControllerHand.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "framework/interaction/ui/UI3DButton.h"
#include "framework/interaction/ui/UIManager.h"
#include "game/foundation/scene/LoadingScene.h"
#include "game/foundation/scene/SceneTransitioner.h"
#include "game/foundation/title/TitleAgreementState.h"
#include "game/foundation/title/TitleCheckControllerState.h"
#include "game/foundation/title/TitleLogoState.h"
#include "game/foundation/title/TitleManager.h"
#include "game/foundation/title/TitleScene.h"
#include "game/foundation/title/TitleStateMachine.h"
#include "game/foundation/title/TitleUIManager.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "platform/services/GameServicesPlugin.h"
#include "platform/sound/SoundEngine.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/vr/ControllerTooltip.h"
#include "platform/vr/InputScript.h"
#include "platform/vr/VrService.h"
#include "tests/framework/interaction/ControllerRigSupport.h"
#include "tests/game/foundation/scene/SceneFlowTestSupport.h"

using namespace ZUNT::VR::Morv;
using ZUNT::VR::OptionsPlayerPrefs;
using ZUNT::VR::SystemLanguage;
using ZUNT::VR::UIManager;
using TitleValue = TitleStateMachine::TitleState;

namespace {

// Languages are passed to SetLanguage as integers, so the enum values are converted once here.
constexpr int JAPANESE = static_cast<int>(SystemLanguage::Japanese);
constexpr int ENGLISH = static_cast<int>(SystemLanguage::English);
constexpr int KOREAN = static_cast<int>(SystemLanguage::Korean);
constexpr int TRADITIONAL_CHINESE = static_cast<int>(SystemLanguage::ChineseTraditional);

/// The game's world opening the real title scene.
class TitleFlowTest : public SceneFlowTest::SceneFlowFixture {
protected:
    // English is the baseline. A test that needs another language must set it before Open, because
    // the opening localises the windows.
    TitleFlowTest() { OptionsPlayerPrefs::SetLanguage(ENGLISH); }

    /// Loads the title (built at once, outside a frame); short waits unless asked for the authored ones.
    void Open(bool authoredWaits = false) {
        // The waits belong to objects of the scene, so they can be shortened only after it is
        // loaded. Doing it before the next frame keeps the authored times from being used.
        world.LoadScene(TitleScene::SCENE_NAME);
        if (!authoredWaits) ShortenWaits();
    }
    // Cuts the splash and the logo to 0.2 s each, instead of the 10 s and 8 s they are authored
    // with. It acts on the currently loaded scene only, so a reload of the title needs another
    // call.
    void ShortenWaits() {
        TitleUIManager* ui = TitleUIManager::Instance();
        ui->logoSplash->waitTime = 0.2f;
        ui->logo->waitTime = 0.2f;
    }
    // Gives null while no title manager exists, for example once the next scene has replaced the
    // title. That lets conditions built on it be polled across a scene change.
    TitleStateMachine* Machine() const {
        return TitleManager::HasInstance() ? TitleManager::Instance()->StateMachine() : nullptr;
    }
    // Compares state objects by identity, and is false when there is no machine. A negated call is
    // therefore also true when the title is gone.
    bool In(TitleValue value) const {
        TitleStateMachine* machine = Machine();
        return machine && machine->CurrentState() == machine->StateOf(value);
    }
    // Callers take a result above 0 as success. The frame limit ends the wait when the state is
    // not reached, so a stuck flow fails the test instead of hanging it.
    int RunUntilIn(TitleValue value, int maxFrames = 3000) {
        return RunUntil([&] { return In(value); }, maxFrames);
    }
    TitleUIManager& UI() const { return *TitleUIManager::Instance(); }
    // Searches only below the agreement window, and gives null for an unknown name or an object
    // without a button. The tests use the result unchecked, so the names must match those in the
    // scene.
    ZUNT::VR::UI3DButton* Button(const char* name) const {
        Engine::SceneObject* object = UI().titleAgreement->Owner().Find(name);
        return object ? object->GetComponent<ZUNT::VR::UI3DButton>() : nullptr;
    }
    /// Runs until the agreement window takes input.
    void RunUntilAgreementUp() {
        // Entering the Agreement state is not enough, as the window must also be the active group
        // and accept input before a click means anything. A failed assertion here leaves only this
        // helper, and the calling test carries on.
        ASSERT_GT(RunUntil([&] {
                      UIManager* ui = UIManager::HasInstance() ? UIManager::Instance() : nullptr;
                      return ui && ui->ActiveGroup() == UI().titleAgreement.Get() && ui->Interactable();
                  }),
                  0);
    }
    PlayerData& Player() const { return UserDataManager::Instance()->Player(); }
    // The raw saved text, not the player object in memory. Searching it shows whether a change was
    // really written to the store.
    std::string Stored() { return world.Store().GetString("UserData"); }
    void PlayScript(const char* json) {
        auto script = Platform::InputScript::Parse(json, "title", world.console);
        // A script that does not parse is caught here, before it would be handed to the VR
        // service.
        ASSERT_NE(script, nullptr);
        Platform::VrService::Of(world).PlayScript(script);
    }
    // Counts over the whole sound log so far. To check one action, take the count before it and
    // compare afterwards.
    int Posts(const std::string& event) {
        int n = 0;
        for (const Platform::SoundLogEntry& e : Platform::SoundEngine::Of(world).Log())
            if (e.kind == Platform::SoundLogKind::Post && e.name == event) ++n;
        return n;
    }
    // Joins the captured log lines of one severity, so that a failed error count also prints what
    // was logged.
    std::string Lines(Engine::LogSeverity severity) const {
        std::string out;
        for (const std::string& line : capture.Texts(severity)) out += line + "\n";
        return out;
    }
};

// From the fade-in, the splash shows for 10 s and then the logo for 8 s, both in
// game time: at half speed they last twice as long on the clock.
TEST_F(TitleFlowTest, SplashAndLogoLastTheirTimeInGameTime) {
    // At scale 0.5 the 10 game seconds of the splash take 10 / 0.5 = 20 s on the unscaled clock,
    // while the game time difference stays 10 in both rounds.
    for (float timeScale : {1.0f, 0.5f}) {
        SCOPED_TRACE(timeScale);
        Open(true);
        ASSERT_GT(RunUntilIn(TitleValue::Logo), 0);
        // The scale changes only once the Logo state is reached, so the opening before it runs at
        // normal speed. Both clocks are read in the same frame and serve as the start for the
        // measurements below.
        world.time.timeScale = timeScale;
        const double gameStart = world.time.time, clockStart = world.time.unscaledTime;
        EXPECT_TRUE(UI().logoSplash->Owner().ActiveSelf());
        EXPECT_FALSE(UI().logo->Owner().ActiveSelf());

        ASSERT_GT(RunUntil([&] { return !UI().logoSplash->Owner().ActiveSelf(); }), 0);
        EXPECT_NEAR(world.time.time - gameStart, 10.0, 0.05);
        EXPECT_NEAR(world.time.unscaledTime - clockStart, 10.0 / timeScale, 0.05);
        EXPECT_TRUE(UI().logo->Owner().ActiveSelf());

        ASSERT_GT(RunUntil([&] { return !In(TitleValue::Logo); }), 0);
        // Measured from the same start as the splash, hence 10 + 8 = 18 rather than 8.
        EXPECT_NEAR(world.time.time - gameStart, 18.0, 0.05);
        EXPECT_TRUE(UI().logo->Owner().ActiveSelf()) << "the logo stays";
        EXPECT_TRUE(In(TitleValue::Agreement)) << "the controller is ready: on to the terms";
        world.time.timeScale = 1.0f;
    }
    EXPECT_EQ(Errors(), 0) << Lines(Engine::LogSeverity::Error);
}

// Korean and Traditional Chinese are included to show that every tested language other than
// Japanese gets the English logo, not just English itself.
TEST_F(TitleFlowTest, OnlyAJapanesePlayerSeesTheJapaneseLogo) {
    const int languages[] = {JAPANESE, ENGLISH, KOREAN, TRADITIONAL_CHINESE};
    for (int language : languages) {
        SCOPED_TRACE(language);
        OptionsPlayerPrefs::SetLanguage(language);
        Open();
        // The logo object becomes active when the splash ends, so waiting for it puts the check at
        // the moment the player first sees the picture.
        ASSERT_GT(RunUntil([&] { return UI().logo->Owner().ActiveSelf(); }), 0);
        EXPECT_EQ(UI().logo->japaneseTitleLogo->ActiveSelf(), language == JAPANESE);
        EXPECT_EQ(UI().logo->englishTitleLogo->ActiveSelf(), language != JAPANESE);
    }
}

// The opening: banks, the default tooltips and every window in the player's language, in the dark.
TEST_F(TitleFlowTest, TheOpeningLocalisesTheWindowsAndSetsTheDefaultTooltips) {
    OptionsPlayerPrefs::SetLanguage(KOREAN);
    Open();
    ASSERT_GT(RunUntilIn(TitleValue::Initial), 0);
    // By the time Logo is entered the opening has finished its work, so texts, fonts and tooltips
    // can be checked from here on.
    ASSERT_GT(RunUntilIn(TitleValue::Logo), 0);
    // The argument includes inactive objects, which is needed because the agreement window has not
    // been shown yet.
    const Engine::UI::Text* accept = Button("AcceptButton")->GetSceneObject()->GetComponentInChildren<Engine::UI::Text>(true);
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(accept->text, "동의합니다");
    ASSERT_NE(accept->font, nullptr);
    EXPECT_EQ(accept->font->Name(), "MO-UDShinGoHangKo2-Ult");
    // The splash picture exists only in Japanese: used without an error.
    const Engine::SpriteRenderer* splash = UI().logoSplash->Owner().GetComponentInChildren<Engine::SpriteRenderer>(true);
    ASSERT_NE(splash->sprite, nullptr);
    EXPECT_EQ(splash->sprite->path, "LocalizedImages/ja/Title/Splash");

    ZUNT::VR::MotionController* right = ZUNT::VR::InputManager::Instance()->MotionControl()->right.Get();
    // The tooltip sits somewhere below the right hand, so it is searched by name and not by a
    // fixed path.
    Engine::Transform* tooltip = ZUNT::VR::Utils::FindChild(right->Hand()->GetTransform(), "TouchPadInside");
    ASSERT_NE(tooltip, nullptr);
    EXPECT_TRUE(tooltip->Owner().ActiveSelf());
    EXPECT_EQ(tooltip->Owner().GetComponent<Platform::ControllerTooltip>()->Text(), "결정");
    EXPECT_EQ(Errors(), 0) << Lines(Engine::LogSeverity::Error);
}

// The title starts the game services and registers the user id without waiting
// for it; a plug-in that never authorises leaves the flow unchanged.
TEST_F(TitleFlowTest, TheUserIdIsRegisteredWhileTheTitleGoesOn) {
    // Set before the title opens, because the opening is what starts the services. The id is given
    // as text and is expected back as the number 123456.
    Platform::GameServicesPlugin::Of(world).behaviour.xuidOverride = "123456";
    Open();
    EXPECT_TRUE(Platform::GameServicesPlugin::Of(world).IsInitialized());
    ASSERT_GT(RunUntil([&] { return Player().Id() == 123456; }, 600), 0);
    EXPECT_NE(Stored().find("123456"), std::string::npos) << "saved";

    // The second round uses the same world, so the player still carries the id from the first.
    // Only the flow is checked here: the terms must come up although authorisation is refused.
    Platform::GameServicesPlugin::Of(world).behaviour.refuseAuthorization = true;
    Open();
    RunUntilAgreementUp();
    EXPECT_EQ(Errors(), 0) << Lines(Engine::LogSeverity::Error);
}

/// Test controllers in place of the shipped ones, neither ready at first.
class TitleControllerTest : public TitleFlowTest {
protected:
    // The order matters: the title must set up input first, then the rig takes over, and a frame
    // runs with both controllers not ready. On a repeated call the new rig is constructed before
    // the old one is destroyed, since the assignment comes last.
    void OpenWithRig() {
        Open();
        world.Step();  // the opening sets input up with the shipped device
        rig = std::make_unique<ControllerTesting::ControllerRig>(world);
        rig->left->ready = false;
        rig->right->ready = false;
        world.Step();
        // Starting with both hands hidden means that a hand seen later was shown again during the
        // flow under test.
        rig->left->HideHand();
        rig->right->HideHand();
    }
    // Needs a loaded title, since the machine pointer is used without a check.
    TitleCheckControllerState& Check() const { return *Machine()->checkControllerState; }
    std::unique_ptr<ControllerTesting::ControllerRig> rig;
};

// A ready controller needs no standby window; its hand is shown; either hand will do.
TEST_F(TitleControllerTest, AReadyControllerGoesStraightOnAndShowsItsHand) {
    struct Case {
        const char* name;
        bool left, right;
    };
    const Case cases[] = {{"both", true, true}, {"only the left", true, false}, {"only the right", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWithRig();
        // Readiness is set while the title is still in its opening or logo, so the controller
        // check finds it at its first look.
        rig->left->ready = c.left;
        rig->right->ready = c.right;
        // Stops at the first state seen after the logo. Finding Agreement there, not
        // CheckController, shows that no frame was spent waiting for a controller.
        ASSERT_GT(RunUntil([&] { return !In(TitleValue::Logo) && !In(TitleValue::Initial); }), 0);
        EXPECT_TRUE(In(TitleValue::Agreement));
        EXPECT_FALSE(UI().controllerStandby->Owner().ActiveSelf());
        // Each flag follows its own hand: with only the left ready, the left is checked and shown
        // while the right stays unchecked and hidden.
        EXPECT_EQ(Check().isLeftHandHideChecked, c.left);
        EXPECT_EQ(Check().isRightHandHideChecked, c.right);
        EXPECT_EQ(rig->left->Hand()->IsShowing(), c.left);
        EXPECT_EQ(rig->right->Hand()->IsShowing(), c.right);
    }
}

// No controller: the standby window asks for one. One that becomes ready while the
// window is still animating in is found in the first frame after the window is up.
TEST_F(TitleControllerTest, AControllerReadiedDuringTheStandbyAnimationIsFoundRightAfterIt) {
    OpenWithRig();
    ASSERT_GT(RunUntilIn(TitleValue::CheckController), 0);
    EXPECT_EQ(UIManager::Instance()->ActiveGroup(), UI().controllerStandby.Get());
    // None means that the check has not begun, which holds as long as the window is still
    // animating in.
    EXPECT_EQ(Check().state, TitleCheckControllerState::State::None);
    world.Step();
    rig->right->ready = true;  // while the window pops in

    ASSERT_GT(RunUntil([&] { return Check().state != TitleCheckControllerState::State::None; }), 0);
    EXPECT_EQ(Check().state, TitleCheckControllerState::State::Check) << "the window is up";
    // The frame number pins the timing: the state is Check in this frame and must be Ready exactly
    // one step later, although the controller became ready earlier.
    const long long up = Frame();
    world.Step();
    EXPECT_EQ(Check().state, TitleCheckControllerState::State::Ready);
    EXPECT_EQ(Frame(), up + 1);
    EXPECT_TRUE(rig->right->Hand()->IsShowing());
    EXPECT_FALSE(rig->left->Hand()->IsShowing());

    ASSERT_GT(RunUntilIn(TitleValue::Agreement), 0);
    EXPECT_FALSE(UI().controllerStandby->Owner().ActiveSelf()) << "hidden before the terms";
    EXPECT_EQ(UIManager::Instance()->ActiveGroup(), UI().titleAgreement.Get());
}

// Ten seconds without a controller must not time the window out. The limit of 120 frames
// afterwards, far below the default 3000, makes sure that the flow leaves promptly once one is
// ready.
TEST_F(TitleControllerTest, WithoutAControllerTheStandbyWindowStays) {
    OpenWithRig();
    ASSERT_GT(RunUntilIn(TitleValue::CheckController), 0);
    world.RunSeconds(10.0);
    EXPECT_TRUE(In(TitleValue::CheckController));
    EXPECT_TRUE(UI().controllerStandby->Owner().ActiveSelf());
    rig->left->ready = true;
    ASSERT_GT(RunUntilIn(TitleValue::Agreement, 120), 0);
}

// Accepting stores the acceptance and leads to the lobby only after the tutorial;
// every other step, higher ones too, leads to the tutorial in the fishing scene.
TEST_F(TitleFlowTest, AcceptingLeadsToTheLobbyOnlyOnceTheTutorialIsFinished) {
    struct Case {
        int tutorialStep;
        const char* next;
    };
    // The steps on either side of 4000 show that the test is for equality: 3000 is below, 4001 is
    // above, and both lead to the fishing scene.
    const Case cases[] = {{0, "Fishing"}, {3000, "Fishing"}, {4000, "Lobby"}, {4001, "Fishing"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tutorialStep);
        // Player data survives from one case to the next. Without this reset the second case would
        // skip the terms, because the first one accepted them.
        Player().IsAcceptAgreement(false);
        Player().SetTutorialStep(c.tutorialStep);
        // Set to true so that the false expected below can only come from the flow itself.
        LoadingScene::Statics::Of(world).isShowTransitionEffect = true;
        Open();
        RunUntilAgreementUp();
        Button("AcceptButton")->Click();
        // No frame runs between the click and these checks, so state, saved data and next scene
        // name must all be set within the click.
        EXPECT_TRUE(In(TitleValue::GoToNext));
        EXPECT_TRUE(Player().IsAcceptAgreement());
        EXPECT_NE(Stored().find("\"isAcceptAgreement\":true"), std::string::npos);
        EXPECT_FALSE(LoadingScene::Statics::Of(world).isShowTransitionEffect);
        EXPECT_EQ(TitleScene::Instance()->nextSceneName, c.next);
        ASSERT_GT(RunUntilActive(c.next), 0);
    }
    EXPECT_EQ(Errors(), 0) << Lines(Engine::LogSeverity::Error);
}

// A player who accepted before passes the terms in the frame the controller check ends.
TEST_F(TitleFlowTest, APlayerWhoAcceptedBeforeIsNotAskedAgain) {
    Player().IsAcceptAgreement(true);
    Player().SetTutorialStep(4000);
    Open();
    // The transition must already be requested when GoToNext is first seen, while the agreement
    // window has never been activated.
    ASSERT_GT(RunUntil([&] { return In(TitleValue::GoToNext); }), 0);
    EXPECT_FALSE(UI().titleAgreement->Owner().ActiveSelf());
    EXPECT_TRUE(SceneTransitioner::Instance()->transitionRequested);
    EXPECT_TRUE(UI().logo->Owner().ActiveSelf()) << "the logo stays until the fade covers it";
    ASSERT_GT(RunUntilActive("Lobby"), 0);
}

// A rejection reloads the title: the whole flow, splash included, starts again,
// and nothing is stored.
TEST_F(TitleFlowTest, RejectingReloadsTheWholeTitle) {
    Open();
    RunUntilAgreementUp();
    // The reloaded scene has the same name, so only a different instance id tells it from the
    // first one.
    const int64_t first = TitleScene::Instance()->GetInstanceID();
    Button("RejectButton")->Click();
    EXPECT_TRUE(In(TitleValue::Reload));
    ASSERT_GT(RunUntil([&] {
                  // The search can come back empty during the reload, in which case the wait
                  // simply goes on.
                  const TitleScene* scene = world.FindObjectOfType<TitleScene>();
                  return scene && scene->GetInstanceID() != first;
              }),
              0);
    EXPECT_EQ(Active(), "Title");
    // The new scene brings its authored waits back, so they are shortened a second time.
    ShortenWaits();
    ASSERT_GT(RunUntilIn(TitleValue::Logo), 0);
    EXPECT_TRUE(UI().logoSplash->Owner().ActiveSelf()) << "the splash again";
    RunUntilAgreementUp();
    EXPECT_FALSE(Player().IsAcceptAgreement());
    EXPECT_EQ(Stored().find("\"isAcceptAgreement\":true"), std::string::npos);
    EXPECT_EQ(Errors(), 0) << Lines(Engine::LogSeverity::Error);
}

// The notices open over the agreement window, which stays visible; the cancel
// button plays the notice's cancel sound and gives the agreement window its input back.
TEST_F(TitleFlowTest, ANoticeOpensOverTheAgreementAndCancelReturnsToIt) {
    struct Case {
        const char* button;
        NoticeWindow::NoticeType type;
        int pages;
    };
    const Case cases[] = {{"TermsOfServiceButton", NoticeWindow::NoticeType::TermsOfService, 2},
                          {"PrivacyPolicyButton", NoticeWindow::NoticeType::PrivacyPolicy, 1}};
    Open();
    RunUntilAgreementUp();
    // Both notices are opened in one visit to the title, so the second round also proves that the
    // agreement window works again after the first cancel.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Button(c.button)->Click();
        UIManager* ui = UIManager::Instance();
        ASSERT_GT(RunUntil([&] { return ui->ActiveGroup() == UI().titleNotice.Get() && ui->Interactable(); }), 0);
        EXPECT_TRUE(UI().titleAgreement->Owner().ActiveSelf()) << "still visible underneath";
        // The covered window is kept in the additive list while the notice is the active group.
        ASSERT_EQ(ui->AdditiveGroups().size(), 1u);
        EXPECT_EQ(ui->AdditiveGroups()[0].Get(), UI().titleAgreement.Get());
        NoticeWindow& notice = *UI().titleNotice->noticeWindow;
        EXPECT_EQ(notice.noticeType, c.type);
        // The page index counts from 0, so two pages mean a maxPageIndex of 1.
        EXPECT_EQ(notice.maxPageIndex + 1, c.pages);

        // The log keeps the sounds of the previous round, hence the comparison with a count taken
        // just before the tap.
        const int cancels = Posts("PLAY_MV_SE_CANCEL");
        PlayScript(R"({"events": [{"t": 0, "action": "tap", "button": "app"}]})");
        ASSERT_GT(RunUntil([&] { return ui->ActiveGroup() == UI().titleAgreement.Get() && ui->Interactable(); }), 0);
        EXPECT_EQ(Posts("PLAY_MV_SE_CANCEL"), cancels + 1);
        EXPECT_FALSE(UI().titleNotice->Owner().ActiveSelf());
        EXPECT_TRUE(In(TitleValue::Agreement));
    }
    EXPECT_EQ(Errors(), 0) << Lines(Engine::LogSeverity::Error);
}

// A second accept after the first has started the transition reaches the
// transitioner again, which refuses it with its error; the move goes on.
TEST_F(TitleFlowTest, ASecondAcceptIsRefusedByTheTransitioner) {
    Open();
    RunUntilAgreementUp();
    // Both clicks happen without a frame in between, so the title and its button still exist for
    // the second one. Exactly one error shows that the first click was accepted.
    Button("AcceptButton")->Click();
    Button("AcceptButton")->Click();
    EXPECT_EQ(Errors("Scene transition has already been requested!"), 1);
    ASSERT_GT(RunUntilActive("Fishing"), 0);
}

// Values above and below the valid range are both covered. ChangeState keeps the current state,
// StateOf gives null, and neither logs an error.
TEST_F(TitleFlowTest, TheMachineIgnoresAValueOutsideItsStates) {
    Open();
    ASSERT_GT(RunUntilIn(TitleValue::Logo), 0);
    Machine()->ChangeState(static_cast<TitleValue>(42));
    EXPECT_TRUE(In(TitleValue::Logo));
    EXPECT_EQ(Machine()->StateOf(static_cast<TitleValue>(-1)), nullptr);
    EXPECT_EQ(Errors(), 0);
}

} // namespace
