// The options as the player meets them: the window's figures, every volume
// step heard and kept at once, the notices, contact and help over the
// options, the way back to the own room, and the language question that sends
// the player to the title in the new language.

#include "game/lobby/options/LobbyOptionState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/AvailableLanguage.h"
#include "framework/core/OptionsPlayerPrefs.h"
#include "framework/interaction/ui/UIManager.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "game/foundation/title/TitleAgreement.h"
#include "game/foundation/title/TitleUIManager.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/options/LobbyContact.h"
#include "game/lobby/options/LobbyLanguageSetting.h"
#include "game/lobby/options/LobbyNotice.h"
#include "game/lobby/options/LobbyOption.h"
#include "game/lobby/options/LobbyUIHelp.h"
#include "game/lobby/options/LobbyUIHelpItemWindow.h"
#include "platform/sound/SoundEngine.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/BaseEventData.h"
#include "tests/game/lobby/options/LobbyScreenTestSupport.h"

using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;

namespace {

using S = LobbyStateMachine::LobbyState;
using Type = LobbyVolumeSetting::VolumeSettingType;

// The languages are held as plain ints because that is how they are stored and compared here:
// SetLanguage() takes one, and the store gives one back under LANGUAGE_KEY.
constexpr int ENGLISH = static_cast<int>(SystemLanguage::English);
constexpr int JAPANESE = static_cast<int>(SystemLanguage::Japanese);
constexpr int KOREAN = static_cast<int>(SystemLanguage::Korean);
constexpr int TRADITIONAL_CHINESE = static_cast<int>(SystemLanguage::ChineseTraditional);

// Drives the option screens of the fixture's lobby through the same handlers the buttons use. Each
// action that starts a transition is followed by Settle(), and only then are the front window, the
// cover and the state checked.
class LobbyOptions : public LobbyTest::LobbyScreenFixture {
protected:
    // The language is written before the base set-up runs, so English is already the stored one
    // while the base does its work. The tests rely on that start: they expect the "English" label,
    // the English button marked and the English question text.
    void SetUp() override {
        OptionsPlayerPrefs::SetLanguage(ENGLISH);
        LobbyScreenFixture::SetUp();
    }
    LobbyOption& Window() { return *Lobby().optionSetting; }
    LobbyLanguageSetting& Languages() { return *Lobby().languageSetting; }
    bool CoverUp() { return Window().blackScreenObject->ActiveSelf(); }
    /// The options from the own room, as far as the window taking input.
    void Open() {
        Machine().ChangeState(S::Option);
        Settle();
        // A failed ASSERT in a helper leaves only the helper, not the test that called it. The
        // test then runs on, so the first failure reported is the one to read.
        ASSERT_EQ(Front(), &Window());
        ASSERT_TRUE(Window().Interactable());
    }
    /// The window's way back, all the way to the own room.
    void Close() {
        Window().OnCancelPressed();
        Settle();
        // Only says that the options were left. That the next state is MyRoomSelect is checked in
        // the tool box test.
        ASSERT_NE(State(), S::Option);
    }
    // The voice case breaks out to the return below the switch, so every path returns a setting
    // without a default label. A value outside the three would also end up at the voice setting.
    LobbyVolumeSetting& Setting(Type type) {
        switch (type) {
        case Type::bgm:
            return *Window().bgmVolumeSetting;
        case Type::se:
            return *Window().seVolumeSetting;
        case Type::voice:
            break;
        }
        return *Window().voiceVolumeSetting;
    }
    // Passes over empty entries of the list and gives nullptr when no button has the language,
    // which Press() turns into a failure naming that language.
    LobbyLanguageButton* ButtonOf(int language) {
        for (const auto& button : Languages().languageButtonList)
            if (button && button->Language() == language) return button.Get();
        return nullptr;
    }
    /// Presses a language button as the controller's confirm would.
    void Press(int language) {
        LobbyLanguageButton* button = ButtonOf(language);
        ASSERT_NE(button, nullptr) << language;
        Engine::UI::BaseEventData data(nullptr);
        button->OnSubmit(data);
        Settle();
    }
    /// The languages whose buttons are marked as the one in use.
    std::vector<int> Marked() {
        // Collected in the order of the button list by exact colour match. Comparing the result
        // with a one-element vector therefore proves two things: the right button is marked, and
        // no second one is.
        std::vector<int> marked;
        for (const auto& button : Languages().languageButtonList)
            if (button->buttonBackground->color == button->selectedColor) marked.push_back(button->Language());
        return marked;
    }
    // Gives an empty string for as long as any link to the label is missing: another scene active,
    // no title manager, no agreement, no button or no text. That makes it fit to be polled while
    // the title is still on its way.
    std::string AcceptLabel() {
        if (Active() != "Title" || !TitleUIManager::HasInstance()) return {};
        TitleAgreement* agreement = TitleUIManager::Instance()->titleAgreement.Get();
        Engine::SceneObject* button = agreement ? agreement->Owner().Find("AcceptButton") : nullptr;
        const Engine::UI::Text* label = button ? button->GetComponentInChildren<Engine::UI::Text>(true) : nullptr;
        return label ? label->text : std::string();
    }
};

TEST_F(LobbyOptions, TheWindowShowsTheVersionThePlayersIdTheLanguageAndTheStoredVolumes) {
    // Three different values, so a setting that read another one's key would show. They must be
    // stored before Open(), as the window is expected to show them once it is up. The image is
    // filled by volume / 100, so 30 gives 0.3.
    world.Store().SetInt(OptionsPlayerPrefs::BGM_VOLUME_KEY, 30);
    world.Store().SetInt(OptionsPlayerPrefs::SE_VOLUME_KEY, 45);
    world.Store().SetInt(OptionsPlayerPrefs::VOICE_VOLUME_KEY, 80);
    Open();
    EXPECT_EQ(Window().applicationVersionText->text, world.application.versionName);
    EXPECT_EQ(Window().userIdText->text, "0") << "not registered yet";
    EXPECT_EQ(Window().lauguageText->text, "English");
    EXPECT_FALSE(CoverUp());
    EXPECT_EQ(Setting(Type::bgm).volume, 30);
    EXPECT_FLOAT_EQ(Setting(Type::bgm).volumeImage->FillAmount(), 0.3f);
    EXPECT_EQ(Setting(Type::se).volume, 45);
    EXPECT_EQ(Setting(Type::voice).volume, 80);
    EXPECT_FLOAT_EQ(Setting(Type::voice).volumeImage->FillAmount(), 0.8f);
    Close();

    // Each language by its own name; a registered player's id.
    UserDataManager::Instance()->Player().SetUserId(40213);
    const std::pair<int, const char*> names[] = {
        {JAPANESE, "日本語"}, {TRADITIONAL_CHINESE, "中國傳統"}, {KOREAN, "한국"}, {ENGLISH, "English"}};
    // The language is changed while the options are closed, and the window is opened afresh for
    // each name. English comes last, so the loop ends in the language the test began with.
    for (auto [language, name] : names) {
        OptionsPlayerPrefs::SetLanguage(language);
        Open();
        EXPECT_EQ(Window().lauguageText->text, name);
        EXPECT_EQ(Window().userIdText->text, "40213");
        Close();
    }
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyOptions, ADamagedStoredVolumeIsShownAndChangedWithinItsRange) {
    // One value above the range and one below it: 250 is to be shown as 100, and -7 as 0.
    world.Store().SetInt(OptionsPlayerPrefs::BGM_VOLUME_KEY, 250);
    world.Store().SetInt(OptionsPlayerPrefs::SE_VOLUME_KEY, -7);
    Open();
    EXPECT_EQ(Setting(Type::bgm).volume, 100);
    EXPECT_FLOAT_EQ(Setting(Type::bgm).volumeImage->FillAmount(), 1.0f);
    EXPECT_EQ(Setting(Type::se).volume, 0);
    Setting(Type::bgm).OnSubmitVolumeDown();
    // The step starts from the corrected volume, not the stored one: 100 - 5 = 95, where 250 - 5
    // would have given 245. The fallback of -1 is no valid volume, so a missing key cannot pass
    // for a result.
    EXPECT_EQ(world.Store().GetInt(OptionsPlayerPrefs::BGM_VOLUME_KEY, -1), 95);
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

// The failure trace prints a step as its number: 0 for Down, 1 for Up, 2 for Icon.
enum class Step { Down, Up, Icon };

// The volume stored before the window opens, one press, and the volume expected after it. From 3 a
// step down would reach -2 and stops at 0; from 98 a step up would reach 103 and stops at 100.
struct VolumeCase {
    Step step;
    int before;
    int after;
};

// Steps of 5 that stop at both ends; the icon mutes, and from mute goes to the full volume, not the former one.
const VolumeCase VOLUME_CASES[] = {
    {Step::Down, 50, 45}, {Step::Down, 3, 0},   {Step::Down, 0, 0},  {Step::Up, 50, 55},
    {Step::Up, 98, 100},  {Step::Up, 100, 100}, {Step::Icon, 40, 0}, {Step::Icon, 0, 100},
};

// Ties a setting to the key it is stored under and to the sound parameter it drives. The key is
// only a view, so it must refer to text that outlives the table, as the key constants do.
struct VolumeType {
    Type type;
    std::string_view key;
    const char* parameter;
};

const VolumeType VOLUME_TYPES[] = {
    {Type::bgm, OptionsPlayerPrefs::BGM_VOLUME_KEY, "VOLBGM"},
    {Type::se, OptionsPlayerPrefs::SE_VOLUME_KEY, "VOLSE"},
    {Type::voice, OptionsPlayerPrefs::VOICE_VOLUME_KEY, "VOLVOICE"},
};

TEST_F(LobbyOptions, EveryVolumeStepIsHeardAndKeptAtOnce) {
    Platform::SoundEngine& sound = Platform::SoundEngine::Of(world);
    // Three settings times eight cases make 24 rounds, each with its own opening and closing of
    // the window.
    for (const VolumeType& kind : VOLUME_TYPES) {
        for (const VolumeCase& c : VOLUME_CASES) {
            SCOPED_TRACE(std::string(kind.parameter) + " from " + std::to_string(c.before) + " step " +
                         std::to_string(static_cast<int>(c.step)));
            world.Store().SetInt(kind.key, c.before);
            // Commits the starting value, so that a pending change found after the press could not
            // be left over from this preparation.
            world.Store().Flush();
            Open();
            LobbyVolumeSetting& setting = Setting(kind.type);
            // Makes sure the window took up the newly stored value and not the result of the
            // previous round; without that the expected volume would mean nothing.
            ASSERT_EQ(setting.volume, c.before);
            switch (c.step) {
            case Step::Down:
                setting.OnSubmitVolumeDown();
                break;
            case Step::Up:
                setting.OnSubmitVollmeUp();
                break;
            case Step::Icon:
                setting.OnSubmitSoundIcon();
                break;
            }
            EXPECT_EQ(setting.volume, c.after);
            EXPECT_FLOAT_EQ(setting.volumeImage->FillAmount(), static_cast<float>(c.after) / 100.0f);
            // Kept: stored and committed, before the window is left.
            EXPECT_EQ(world.Store().GetInt(kind.key, -1), c.after);
            // Checked while the window is still open, so a save made only on closing would not be
            // enough.
            EXPECT_FALSE(world.Store().HasPendingChanges());
            // Heard: the middleware has the new volume.
            EXPECT_EQ(sound.GetRTPCValue(Platform::SoundNameToId(kind.parameter)), static_cast<float>(c.after));
            // Leaves the options, so that the next round enters the state anew and the window
            // shows the next starting volume.
            Close();
        }
    }
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyOptions, TheOptionsWaitForTheToolBoxAndLeaveForTheOwnRoomOnceItIsClosed) {
    std::vector<std::string> steps;
    LobbyOptionState::Callback opened, closed;
    // Both hooks record the call and keep the callback instead of running it. The test thus
    // decides when the tool box counts as open or closed, and can look at the state in between.
    Machine().optionState->openToolBox = [&](LobbyOptionState::Callback done) {
        steps.push_back("open");
        opened = std::move(done);
    };
    Machine().optionState->closeToolBox = [&](LobbyOptionState::Callback done) {
        steps.push_back("close");
        closed = std::move(done);
    };
    Machine().ChangeState(S::Option);
    Settle();
    EXPECT_NE(Front(), &Window()) << "not before the tool box is open";
    // Calling an empty std::function throws, so the test stops here if the state never asked for
    // the tool box.
    ASSERT_TRUE(opened);
    opened();
    Settle();
    EXPECT_EQ(Front(), &Window());

    Window().OnCancelPressed();
    Window().OnCancelPressed();  // pressed again while the window hides
    Settle();
    EXPECT_FALSE(Window().Owner().ActiveSelf());
    // One "close" for two presses: the second press must not start the way out again.
    EXPECT_EQ(steps, (std::vector<std::string>{"open", "close"}));
    EXPECT_EQ(State(), S::Option) << "until the tool box is closed";
    ASSERT_TRUE(closed);
    // No Settle() follows: the new state is expected as soon as the callback returns.
    closed();
    EXPECT_EQ(State(), S::MyRoomSelect) << "on to the own room";
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyOptions, NoticesContactAndHelpOpenOverTheOptionsBehindTheCover) {
    // Pairs a button handler of the window, as a member function pointer, with the notice it
    // should bring up, so one loop can check all four.
    struct NoticeButton {
        void (LobbyOption::*press)();
        NoticeWindow::NoticeType type;
    };
    const NoticeButton notices[] = {
        {&LobbyOption::OnSubmitLicense, NoticeWindow::NoticeType::License},
        {&LobbyOption::OnSubmitTermsOfService, NoticeWindow::NoticeType::TermsOfService},
        {&LobbyOption::OnSubmitPrivacyPolicy, NoticeWindow::NoticeType::PrivacyPolicy},
        {&LobbyOption::OnSubmitCredit, NoticeWindow::NoticeType::Credit},
    };
    Open();
    // The options stay open for the whole loop. Each round must therefore end with the window in
    // front and the cover gone, or the next button would be pressed from the wrong place.
    for (const NoticeButton& button : notices) {
        SCOPED_TRACE(static_cast<int>(button.type));
        (Window().*button.press)();
        Settle();
        EXPECT_EQ(Front(), Lobby().notice.Get());
        EXPECT_EQ(Lobby().notice->noticeWindow->noticeType, button.type);
        EXPECT_TRUE(Window().Owner().ActiveSelf()) << "the options stay underneath";
        EXPECT_TRUE(CoverUp());
        Lobby().notice->OnCancelPressed();
        Settle();
        EXPECT_EQ(Front(), &Window());
        EXPECT_FALSE(CoverUp());
    }

    Window().OnSubmitContact();
    Settle();
    EXPECT_EQ(Front(), Lobby().contact.Get());
    EXPECT_EQ(Lobby().contact->idText->text, "0") << "a player not yet registered";
    EXPECT_TRUE(CoverUp());
    Lobby().contact->OnCancelPressed();
    Settle();
    EXPECT_EQ(Front(), &Window());
    EXPECT_FALSE(CoverUp());

    Window().OnSubmitHelp();
    Settle();
    EXPECT_EQ(Front(), Lobby().help.Get());
    EXPECT_TRUE(CoverUp());
    Lobby().help->OnCancelPressed();  // out of the list: the help closes
    Settle();
    EXPECT_EQ(Front(), &Window());
    EXPECT_FALSE(CoverUp());
    // Notices, contact and help are windows over the options and not states of their own, so the
    // state machine has not moved.
    EXPECT_EQ(State(), S::Option);
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyOptions, TheLanguageInUseClosesTheLanguageWindowWithoutAQuestion) {
    Open();
    Window().OnSubmitLanguage();
    Settle();
    ASSERT_EQ(Front(), &Languages());
    EXPECT_TRUE(Window().Owner().ActiveSelf()) << "over the options";
    EXPECT_TRUE(CoverUp());
    EXPECT_EQ(Marked(), std::vector<int>{ENGLISH});
    Press(ENGLISH);
    EXPECT_FALSE(Question().Owner().ActiveSelf()) << "no question";
    EXPECT_EQ(Front(), &Window());
    EXPECT_FALSE(CoverUp());

    // And its way back.
    Window().OnSubmitLanguage();
    Settle();
    Languages().OnCancelPressed();
    Settle();
    EXPECT_EQ(Front(), &Window());
    EXPECT_FALSE(CoverUp());
    EXPECT_EQ(OptionsPlayerPrefs::Language(), ENGLISH);
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyOptions, SayingNoShowsTheLanguageWindowAgainWithTheOldLanguageMarked) {
    Open();
    Window().OnSubmitLanguage();
    Settle();
    Press(KOREAN);
    ASSERT_TRUE(QuestionUp());
    EXPECT_EQ(QuestionText(), "Return to the title screen?");
    EXPECT_FALSE(Languages().Owner().ActiveSelf()) << "the question replaces the language window";
    Answer(false);
    EXPECT_FALSE(Question().Owner().ActiveSelf());
    EXPECT_EQ(Front(), &Languages());
    // Pressing Korean must leave no trace after a no: neither the mark on the button nor the
    // stored language has moved.
    EXPECT_EQ(Marked(), std::vector<int>{ENGLISH});
    EXPECT_TRUE(CoverUp()) << "until the language window is left";
    EXPECT_EQ(OptionsPlayerPrefs::Language(), ENGLISH);
    Languages().OnCancelPressed();
    Settle();
    EXPECT_FALSE(CoverUp());
    EXPECT_EQ(State(), S::Option);
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

// From English to each other language and back: the change is kept, the texts
// switch at once, and the title that follows speaks the new language.
TEST_F(LobbyOptions, ALanguageChangeIsKeptAndTheTitleThenSpeaksIt) {
    // A language with two texts expected in it: the label of the title's accept button and the
    // lobby's question about returning to the title.
    struct Round {
        int language;
        const char* accept;
        const char* question;
    };
    const Round ENGLISH_ROUND{ENGLISH, "I agree", "Return to the title screen?"};
    const Round rounds[] = {
        {JAPANESE, "同意する", "タイトルに戻りますか？"},
        {TRADITIONAL_CHINESE, "同意", "要回到標題畫面嗎？"},
        {KOREAN, "동의합니다", "타이틀로 돌아갈까요?"},
    };
    for (const Round& there : rounds) {
        // Each new language is followed by English, which gives six rounds: Japanese, English,
        // Traditional Chinese, English, Korean, English. Every change thus goes to a language not
        // in use; the one in use would close the window without a question.
        for (const Round& round : {there, ENGLISH_ROUND}) {
            SCOPED_TRACE(AvailableLanguage::LanguageName(round.language));
            Open();
            Window().OnSubmitLanguage();
            Settle();
            Press(round.language);
            ASSERT_TRUE(QuestionUp());
            // Answered without settling afterwards, so the checks below see the moment right after
            // the yes: language stored, texts switched, and the state at GoToTitle before the
            // title has taken over.
            Question().SelectYes();
            EXPECT_EQ(world.Store().GetInt(OptionsPlayerPrefs::LANGUAGE_KEY, 0), round.language);
            EXPECT_FALSE(world.Store().HasPendingChanges()) << "kept at once";
            EXPECT_EQ(SystemStringsUtils::GetString(SystemStringsUtils::LOBBY_GO_TO_TITLE_CONFIRM), round.question)
                << "the texts are read again in the new language";
            EXPECT_EQ(State(), S::GoToTitle);
            // Waits for the exact label in the new language; an empty or old label keeps the wait
            // going. If it runs out, the message shows the label as it stands then.
            ASSERT_GT(RunUntil([&] { return AcceptLabel() == round.accept; }, 1200), 0) << AcceptLabel();
            // The round ended on the title, so the lobby has to be entered again before the next
            // Open() can work.
            ASSERT_TRUE(EnterLobby());
            ASSERT_TRUE(FadeIn());
            world.MakeCurrent();
        }
    }
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

} // namespace
