/*
 * Runs a guide manager over speeches made in memory and checks how requests are started, refused,
 * interrupted and finished. SetUp loads the speech and action tables, wires the guide's parts
 * together and then calls Initialize, which builds one speech for each listed id. Play takes a
 * speech id and a callback. One speech runs at a time; each of its steps draws an action by weight
 * and types that action's text into the balloon. The callback runs once, whether the speech ends,
 * is interrupted or is refused.
 */
#include "game/guidance/navigator/NavigatorManagerBase.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/masterdata/MasterNavigatorSpeechActionCollection.h"
#include "game/foundation/masterdata/MasterNavigatorSpeechCollection.h"
#include "tests/game/guidance/NavigatorTestSupport.h"

using namespace ZUNT::VR::Morv;
using NavigatorTest::CallLog;

namespace {

/// A guide manager over speeches made by the test.
class TestNavigatorManager : public NavigatorManagerBase<TestNavigatorManager> {
public:
    // Has to be filled before Initialize, which builds the speech map from it.
    std::vector<int> ids;
    std::map<std::string, std::shared_ptr<Platform::AudioClip>> clips;

    std::vector<int> GetSpeechIdList() override { return ids; }
    void AttachAudioClip(NavigatorSpeechAction& action) override {
        // A name without an entry gives the action a null clip, which lets a speech run without a
        // voice.
        auto it = clips.find(action.GetMasterAudioClipName());
        action.voiceAudioClip = it == clips.end() ? nullptr : it->second;
    }
};

constexpr int NORMAL = 1;      // not interruptible, always plays
constexpr int FORCE = 2;       // interruptible, always plays
constexpr int NEVER = 3;       // call rate 0
constexpr int WEIGHTED = 4;    // one step of weights 40 and 50
// Has one action in each step, 51 and then 52, so their order can be checked.
constexpr int TWO_STEPS = 5;
constexpr int FORCE_TOO = 6;   // a second interruptible speech
constexpr int SLOW = 7;        // a line typed over one second
constexpr int IMPORTANT = 8;   // an important line

MasterNavigatorSpeech Speech(int id, bool isForce, int callRate) {
    MasterNavigatorSpeech s;
    s.id = id;
    // Marks a speech that others may interrupt, not one that interrupts others: NORMAL takes over
    // from a playing FORCE, but FORCE is refused while NORMAL plays.
    s.isForce = isForce;
    // The chance in percent that a request for this speech is accepted: 0 refuses each one, 100
    // accepts each one.
    s.callRate = callRate;
    return s;
}

MasterNavigatorSpeechAction Action(int id, int speechId, int step, int weight, float playSeconds = 0.2f) {
    MasterNavigatorSpeechAction a;
    a.id = id;
    a.navigatorSpeechId = speechId;
    // Actions with the same speech and the same step compete in one draw; a higher step is played
    // after the lower one.
    a.speechIndex = step;
    // Here the rate is a weight out of 100 within the step, unlike the speech's own rate, which
    // decides whether the speech starts at all.
    a.callRate = weight;
    a.playSeconds = playSeconds;
    // Each action opens and closes the balloon itself, so a speech of one action leaves it closed.
    a.isWindowOpen = true;
    a.isWindowClose = true;
    a.marginTime = 0.1f;
    a.rawText = LocalizedString("SPEECH_TEXT_100081");
    // This name stands for no voice, and the list of used clip names leaves it out.
    a.audioClipName = LocalizedString("CLIP_NONE");
    return a;
}

class NavigatorManagerBaseTest : public NavigatorTest::GuideTest {
protected:
    void SetUp() override {
        // Both tables must be loaded before Initialize, because the manager builds its speeches
        // and their actions from them.
        MasterNavigatorSpeechCollection::Load(MasterNavigatorSpeechCollection::Create({
            Speech(NORMAL, false, 100), Speech(FORCE, true, 100), Speech(NEVER, true, 0),
            Speech(WEIGHTED, true, 100), Speech(TWO_STEPS, false, 100), Speech(FORCE_TOO, true, 100),
            Speech(SLOW, false, 100), Speech(IMPORTANT, false, 100)}));
        MasterNavigatorSpeechAction slow = Action(71, SLOW, 0, 100, 1.0f);
        MasterNavigatorSpeechAction important = Action(81, IMPORTANT, 0, 100);
        important.isImportantMessage = true;
        MasterNavigatorSpeechAction voiced = Action(11, NORMAL, 0, 100);
        voiced.audioClipName = LocalizedString("CLIP_SPEECH_100081");
        MasterNavigatorSpeechAction voicedToo = Action(21, FORCE, 0, 100);
        voicedToo.audioClipName = LocalizedString("CLIP_SPEECH_100091");
        // Uses the same clip as action 11, so the list of clip names has a duplicate to drop.
        MasterNavigatorSpeechAction sameVoice = Action(41, WEIGHTED, 0, 40);
        sameVoice.audioClipName = LocalizedString("CLIP_SPEECH_100081");
        MasterNavigatorSpeechActionCollection::Load(MasterNavigatorSpeechActionCollection::Create({
            voiced, voicedToo, Action(31, NEVER, 0, 100), sameVoice, Action(42, WEIGHTED, 0, 50),
            Action(51, TWO_STEPS, 0, 100), Action(52, TWO_STEPS, 1, 100), Action(61, FORCE_TOO, 0, 100), slow,
            important}));

        Engine::SceneObject* root = world.CreateObject("Guide");
        // The root stays inactive until the manager has its navigator, window, panel and ids, so
        // no part becomes active half wired.
        root->SetActive(false);
        Engine::SceneObject* managerObject = world.CreateObject("Manager", root);
        NavigatorTemplates::Parts parts = NavigatorTemplates::BuildParts(world, *managerObject);
        manager = managerObject->AddComponent<TestNavigatorManager>();
        manager->navigator = parts.navigator;
        manager->navigatorWindow = parts.navigatorWindow;
        manager->panel = parts.panel;
        // NORMAL is listed twice on purpose: nine entries must give eight speeches.
        manager->ids = {NORMAL, FORCE, NEVER, WEIGHTED, TWO_STEPS, FORCE_TOO, SLOW, IMPORTANT, NORMAL};
        root->SetActive(true);
        manager->Initialize();
    }

    // Returns 0 when nothing plays. That is unambiguous because no speech here has the id 0, and
    // CallbackCase uses 0 in the same sense.
    int CurrentId() const {
        auto speech = manager->GetCurrentSpeech();
        return speech ? speech->MasterSpeech().id : 0;
    }
    bool Idle() const { return manager->GetCurrentSpeech() == nullptr; }

    TestNavigatorManager* manager = nullptr;
    // Keeps the names of the callbacks in the order they ran, so a test can check their sequence
    // as well as their number.
    CallLog log;
};

TEST_F(NavigatorManagerBaseTest, InitializeBuildsEachListedSpeechOnceWithItsActionsInOrder) {
    EXPECT_EQ(manager->speechMap.size(), 8u) << "the repeated id is built once";
    auto two = manager->GetSpeech(TWO_STEPS);
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(two->actionList.size(), 2u);
    EXPECT_EQ(two->actionList[0]->MasterAction().id, 51);
    EXPECT_EQ(two->actionList[1]->MasterAction().id, 52);
    // Asking for an unknown id gives null and does not create a speech.
    EXPECT_EQ(manager->GetSpeech(99), nullptr);
    world.RunFrames(30);
    EXPECT_EQ(manager->navigatorWindow->GetTransform().LocalScale(), Engine::Vector3(0.0f)) << "the balloon starts closed";
}

// Every way a request can go ends in exactly one call of its callback.
struct CallbackCase {
    const char* name;
    int playing;     // speech playing before the request, 0 for none
    int requested;
    // When false, the request is refused: its callback runs inside Play and whatever was playing
    // goes on.
    bool startsRequested;
    bool interruptsPlaying;
};

class CallbackOnceTest : public NavigatorManagerBaseTest, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(CallbackOnceTest, RunsExactlyOnce) {
    const CallbackCase& c = GetParam();
    if (c.playing) manager->Play(c.playing, log.Callback("first"));
    // Lets the first speech get under way before the second request arrives.
    world.Step();
    manager->Play(c.requested, log.Callback("second"));
    // After a refusal with nothing playing, the expected id is 0, which is also what CurrentId
    // returns for no speech.
    EXPECT_EQ(CurrentId(), c.startsRequested ? c.requested : c.playing);
    if (c.playing) {
        EXPECT_EQ(log.Count("first"), c.interruptsPlaying ? 1 : 0) << "an interrupted request is called at once";
    }
    EXPECT_EQ(log.Count("second"), c.startsRequested ? 0 : 1) << "a refused request is called at once";
    ASSERT_TRUE(RunUntil([this] { return Idle(); }));
    // A few frames beyond the end, so a late second call of either callback would still be
    // counted.
    world.RunFrames(5);
    if (c.playing) {
        EXPECT_EQ(log.Count("first"), 1);
    }
    EXPECT_EQ(log.Count("second"), 1);
    if (c.playing && c.interruptsPlaying) {
        // The interrupted speech's callback comes before that of the speech that replaced it.
        EXPECT_EQ(log.calls.front(), "first");
    }
}

// In Interrupts, NORMAL replaces FORCE: "first" is called inside Play and "second" when NORMAL
// ends. In NoSuchIdWhilePlaying, FORCE could be interrupted, yet the unknown id must leave it
// running, so only "second" is called at once.
INSTANTIATE_TEST_SUITE_P(Requests, CallbackOnceTest,
                         ::testing::Values(CallbackCase{"Plays", 0, NORMAL, true, false},
                                           CallbackCase{"NoSuchId", 0, 99, false, false},
                                           CallbackCase{"RollLost", 0, NEVER, false, false},
                                           CallbackCase{"NotInterruptible", NORMAL, FORCE, false, false},
                                           CallbackCase{"Interrupts", FORCE, NORMAL, true, true},
                                           CallbackCase{"RestartsItself", FORCE, FORCE, true, true},
                                           CallbackCase{"NoSuchIdWhilePlaying", FORCE, 99, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigatorManagerBaseTest, APlayFromAnInterruptedCallbackWaitsForTheRequestBeingHandled) {
    // The first speech's callback asks for a third speech while the second is taking over.
    manager->Play(FORCE, [this] {
        // This runs inside the Play(NORMAL) call below, so the manager is entered a second time
        // before the outer request has returned.
        log.calls.push_back("first");
        manager->Play(FORCE_TOO, log.Callback("third"));
    });
    world.Step();
    manager->Play(NORMAL, log.Callback("second"));
    // The third came after the second was in place; the second cannot be interrupted, so the third is refused.
    EXPECT_EQ(CurrentId(), NORMAL);
    // "second" is missing because NORMAL is still playing; it follows when that speech ends.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(world.Routines().Count(), 1u) << "only one speech runs";
    ASSERT_TRUE(RunUntil([this] { return Idle(); }));
    EXPECT_EQ(log.calls, (std::vector<std::string>{"first", "third", "second"}));
}

TEST_F(NavigatorManagerBaseTest, ACallbackThatStartsTheNextSpeechIsNotCalledAgain) {
    int chained = 0;
    // The next speech is requested from inside the ending speech's callback. The manager must have
    // let go of the old callback by then, or it could run twice or overwrite the new one.
    manager->Play(NORMAL, [this, &chained] {
        ++chained;
        manager->Play(TWO_STEPS, log.Callback("next"));
    });
    ASSERT_TRUE(RunUntil([this] { return CurrentId() == TWO_STEPS; }));
    ASSERT_TRUE(RunUntil([this] { return Idle(); }));
    world.RunFrames(5);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(log.Count("next"), 1);
}

TEST_F(NavigatorManagerBaseTest, LotteryPicksByTheWeightsOfTheStep) {
    auto speech = manager->GetSpeech(WEIGHTED);
    ASSERT_NE(speech, nullptr);
    world.random.Seed(1234);
    // A second generator with the same seed predicts each roll. This holds only while
    // LotterySpeakAction takes exactly one Range(0, 100) from the world's generator per call;
    // another draw would put the two out of step.
    Engine::Random rolls(1234);
    int skipped = 0;
    for (int i = 0; i < 400; ++i) {
        const int roll = rolls.Range(0, 100);
        // The weights are added up in action order: 0 to 39 picks action 41, 40 to 89 picks 42,
        // and 90 to 99 picks none because 40 + 50 is only 90. A roll of 40 is no longer below 40,
        // so it goes to 42.
        const int expected = roll < 40 ? 41 : roll < 90 ? 42 : 0;
        auto picked = speech->LotterySpeakAction(0);
        EXPECT_EQ(picked ? picked->MasterAction().id : 0, expected) << "roll " << roll;
        skipped += picked ? 0 : 1;
    }
    EXPECT_GT(skipped, 0) << "rolls of 90 to 99 skip the step";
    EXPECT_EQ(speech->LotterySpeakAction(1), nullptr) << "a step without actions draws none";
    auto single = manager->GetSpeech(NORMAL);
    for (int i = 0; i < 50; ++i) EXPECT_NE(single->LotterySpeakAction(0), nullptr) << "weight 100 always draws";
}

TEST_F(NavigatorManagerBaseTest, TypewriterShowsEachCharacterAfterItsWaitAndSkipsBlanks) {
    // The text is replaced on the action that is already built, so the speech must read it when it
    // plays. It has three characters, the middle one blank.
    manager->GetSpeech(SLOW)->actionList[0]->rawText = "a b";
    manager->Play(SLOW);
    Engine::UI::Text* text = manager->panel->text.Get();
    std::vector<std::pair<std::string, double>> shown;
    // The condition doubles as a recorder: it stores each new text with the time at which it first
    // appeared.
    RunUntil([&] {
        if (shown.empty() || shown.back().first != text->text) shown.emplace_back(text->text, world.time.time);
        return Idle();
    });
    std::vector<std::string> texts;
    // Drops the empty texts, such as the one left when the balloon closes, so only the typed
    // stages remain.
    for (auto& [t, at] : shown)
        if (!t.empty()) texts.push_back(t);
    ASSERT_EQ(texts.size(), 2u);
    // Characters still to come stay in the string under a fully transparent colour. The blank gets
    // no stage of its own but appears together with the b, so three characters make two stages.
    EXPECT_EQ(texts[0], "a<color=#00000000> b</color>");
    EXPECT_EQ(texts[1], "a b<color=#00000000></color>");
    EXPECT_EQ(text->VisibleText(), "") << "closing the balloon clears the text";
    // One wait of 0.05 s (1/3 s a character is slower) between the two, at three frames of 1/60 s.
    double first = 0, second = 0;
    for (auto& [t, at] : shown) {
        if (t == texts[0]) first = at;
        if (t == texts[1]) second = at;
    }
    EXPECT_NEAR(second - first, 0.05, 1.0 / 60.0 + 1e-6);
}

TEST_F(NavigatorManagerBaseTest, TypewriterOfALongLineNeverTypesSlowerThanItsPlayTime) {
    // The wait is the play time divided by the characters, but at most 0.05 s: 1 / 40 = 0.025 is
    // used as it is, while 1 / 3 = 0.33 is cut to 0.05.
    EXPECT_FLOAT_EQ(NavigatorSpeech::SecondsPerCharacter(1.0f, 40), 0.025f);
    EXPECT_FLOAT_EQ(NavigatorSpeech::SecondsPerCharacter(1.0f, 3), 0.05f);
    // Two kanji and kana, a space and one more kana make four characters, but ten bytes in UTF-8.
    EXPECT_EQ(NavigatorSpeech::SplitCharacters("釣り は").size(), 4u) << "characters, not bytes";
    // Without blanks, each character makes one update, so 40 are expected.
    manager->GetSpeech(SLOW)->actionList[0]->rawText = std::string(40, 'x');
    manager->Play(SLOW);
    Engine::UI::Text* text = manager->panel->text.Get();
    int updates = 0;
    std::string last;
    double start = -1, end = 0;
    RunUntil([&] {
        if (!text->text.empty() && text->text != last) {
            last = text->text;
            ++updates;
            // The clock starts at the first character and not at Play, so the opening of the
            // balloon is left out of the measured time.
            if (start < 0) start = world.time.time;
            end = world.time.time;
        }
        return Idle();
    });
    EXPECT_EQ(updates, 40);
    // 39 waits of 0.025 s, each of whole frames.
    EXPECT_GE(end - start, 39 * 0.025 - 1e-4);
    // The 39 waits take at least 0.975 s. As each may run over by up to one frame of 1/60 s, the
    // upper limit is 1.625 s.
    EXPECT_LE(end - start, 39 * (0.025 + 1.0 / 60.0));
}

TEST_F(NavigatorManagerBaseTest, AStepOpensAndClosesTheBalloonAndAnImportantLineTurnsBlue) {
    manager->GetSpeech(IMPORTANT)->actionList[0]->rawText = "hello";
    manager->Play(IMPORTANT);
    ASSERT_TRUE(RunUntil([this] { return manager->navigatorWindow->isPanelShow; }));
    EXPECT_TRUE(manager->navigatorWindow->importantMark->ActiveSelf());
    EXPECT_FALSE(manager->navigatorWindow->normalBalloon->ActiveSelf());
    // This tests for a text that starts with "hello". It becomes true only when the whole word is
    // typed, because until then a colour tag stands between the visible and the hidden letters.
    ASSERT_TRUE(RunUntil([this] { return manager->panel->text->text.rfind("hello", 0) == 0; }));
    EXPECT_EQ(manager->panel->text->color, NavigatorPanel::IMPORTANT_MESSAGE_TEXT_COLOR);
    ASSERT_TRUE(RunUntil([this] { return Idle(); }));
    // The speech may be over before the balloon has finished shrinking, so half a second is
    // allowed for its closing tween.
    world.RunFrames(30);
    EXPECT_EQ(manager->navigatorWindow->GetTransform().LocalScale(), Engine::Vector3(0.0f));
}

TEST_F(NavigatorManagerBaseTest, ClipNamesAreListedOnceWithoutEmptyOrNone) {
    const std::string first = LocalizedString("CLIP_SPEECH_100081").ToString();
    const std::string second = LocalizedString("CLIP_SPEECH_100091").ToString();
    // Without this check, names that failed to resolve would make the comparison below misleading,
    // since empty names are left out of the list.
    ASSERT_FALSE(first.empty());
    // Three of the ten actions have a voice: 11 and 41 share the first name and 21 has the second.
    // The other seven carry the name for no clip, which leaves two entries.
    EXPECT_EQ(manager->GetUseAudioClipNameList(), (std::vector<std::string>{first, second}));
}

} // namespace
