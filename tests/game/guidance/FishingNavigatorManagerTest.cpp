/*
 * Drives the fishing guide through its voice clips, count-down, fish remarks, gaze and named
 * scripts, mostly inside a simulated world that each test sets up anew. A call on the manager
 * starts a speech, and the tests then read the result from the current speech id, the aim target,
 * the rewritten action text, the sound log or the warning count. Match state reaches the manager
 * through replaceable function hooks, so a test changes the situation by swapping a hook. Turning
 * and looking are read after the world has stepped, while speech ids are read straight after the
 * call. The candidate lists are checked without a world, because the functions that build them are
 * static.
 */
#include "game/guidance/navigator/FishingNavigatorManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterFishingPlayerCollection.h"
#include "game/foundation/masterdata/MasterNavigatorSpeechActionCollection.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/foundation/records/FishInfo.h"
#include "game/guidance/windows/FishingUIWindow.h"
#include "platform/engine/Resources.h"
#include "tests/game/guidance/NavigatorTestSupport.h"

using namespace ZUNT::VR::Morv;
using NavigatorTest::CallLog;

namespace {

// The two heads are bare scene objects, so a test can tell by pointer whom the guide aims at. The
// local head reaches the manager through a match hook; the other one arrives inside the player
// record that goes with a remark.
class FishingNavigatorManagerTest : public NavigatorTest::GuideTest {
protected:
    void SetUp() override {
        manager = BuildGuide();
        selfHead = world.CreateObject("SelfHead");
        otherHead = world.CreateObject("OtherHead");
        // The lambda captures the fixture and reads selfHead on each call, so it is usable only
        // while the fixture lives and after selfHead has been created.
        manager->match.selfHead = [this] { return &selfHead->GetTransform(); };
        manager->Initialize();
    }

    // Answers 0 when nothing is being spoken, so a comparison with an expected id fails cleanly
    // instead of dereferencing null.
    int CurrentId() const {
        auto speech = manager->GetCurrentSpeech();
        return speech ? speech->MasterSpeech().id : 0;
    }

    // The first field is 2, yet FishHitDrawsEachCandidateAndNamesThePlayer looks this player's
    // voice up in row 3 of the player master data. Change both together.
    FishingNavigatorPlayer Other() const { return {2, "Blue Angler", &otherHead->GetTransform()}; }

    /// A fish of that rarity, model type and length.
    static FishInfo Fish(int rarity, float length, FishModelType type = FishModelType::Normal) {
        auto master = std::make_shared<MasterFish>();
        master->id = 1;
        master->rarity = rarity;
        master->fishModelType = type;
        // With both limits equal, any length taken between them is the same whatever the scale:
        // limits of 1.2 and 1.2 give 1.2 at 0.5.
        master->lengthMin = length;
        master->lengthMax = length;
        FishInfo info;
        info.fishId = 1;
        info.masterData = master;
        info.lengthScale = 0.5f;
        return info;
    }

    // These are null until SetUp runs, and the fixture deletes none of them.
    FishingNavigatorManager* manager = nullptr;
    Engine::SceneObject* selfHead = nullptr;
    Engine::SceneObject* otherHead = nullptr;
    // Counts callbacks by label: each run of a function made by Callback("count") raises
    // Count("count") by one.
    CallLog log;
};

// --- voice clips -------------------------------------------------------------------------

TEST_F(FishingNavigatorManagerTest, EveryClipTheMasterDataNamesExistsAfterABuild) {
    // A set, so a clip shared by several rows is looked up once and the size check below counts
    // distinct names.
    std::set<std::string> names;
    auto add = [&names](const LocalizedString& clip) {
        const std::string name = clip.ToString();
        // An empty name and "0" both mean that the row has no clip, so neither may be looked up as
        // a file.
        if (!name.empty() && name != "0") names.insert(name);
    };
    for (const auto& a : *MasterNavigatorSpeechActionCollection::GetAllList()) add(a->audioClipName);
    for (const auto& p : *MasterFishingPlayerCollection::GetAllList()) add(p->audioClipName);
    for (const auto& e : *MasterEventCollection::GetAllList()) {
        add(e->nameAudioClip);
        add(e->messageAudioClip);
        add(e->fishingStartMesageAudioClip);
    }
    for (const auto& f : *MasterFishCollection::GetAllList()) {
        add(f->nameAudioClipName);
        add(f->fishingResultAudioClipName);
    }
    for (const auto& r : *MasterRodCollection::GetAllList()) add(r->nameAudioClipName);
    for (const auto& b : *MasterBaitCollection::GetAllList()) add(b->nameAudioClipName);
    // Guards against an empty pass: if the collections failed to load, the loop below would have
    // nothing to check and the test would succeed.
    EXPECT_GT(names.size(), 200u);
    for (const std::string& name : names)
        EXPECT_TRUE(Engine::Resources::FileExists("Audio/Navigator/" + name)) << name;
}

TEST_F(FishingNavigatorManagerTest, InitializeGivesEveryVoicedLineItsClip) {
    int voiced = 0;
    for (int id : manager->SpeechIdList()) {
        auto speech = manager->GetSpeech(id);
        // The two assertions stop the test before a null speech is dereferenced or a speech
        // without actions slips by as having no voiced lines.
        ASSERT_NE(speech, nullptr) << id;
        ASSERT_FALSE(speech->actionList.empty()) << id;
        for (const auto& action : speech->actionList) {
            const std::string clip = action->GetMasterAudioClipName();
            // A line without a clip name may keep a null clip, so it is neither checked nor
            // counted as voiced.
            if (clip.empty() || clip == "0") continue;
            EXPECT_NE(action->voiceAudioClip, nullptr) << clip;
            ++voiced;
        }
    }
    EXPECT_GT(voiced, 50);
    // A clip that cannot be found logs a warning, so zero here also covers lookups whose result
    // the loop did not inspect.
    EXPECT_EQ(Warnings(), 0);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(FishingNavigatorManagerTest, ClipNameListIsUniqueWithoutEmptyOrNone) {
    const std::vector<std::string> names = manager->GetUseAudioClipNameList();
    // The set drops repeats, so equal sizes prove uniqueness: a list of A, B, A would give 3
    // against 2.
    const std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
    EXPECT_FALSE(unique.contains(""));
    EXPECT_FALSE(unique.contains("0"));
    EXPECT_GT(names.size(), 50u);
}

TEST_F(FishingNavigatorManagerTest, AMissingClipIsReportedOnceAndItsLinePlaysSilently) {
    // Replaces the lookup after Initialize has run, so clips already assigned to actions stay in
    // place and only new lookups come back empty.
    manager->match.audioClip = [](const std::string&) { return std::shared_ptr<Platform::AudioClip>(); };
    EXPECT_EQ(manager->FindAudioClip("VO_LOST"), nullptr);
    EXPECT_EQ(manager->FindAudioClip("VO_LOST"), nullptr);
    EXPECT_EQ(manager->FindAudioClip("0"), nullptr);
    // Two lookups of the same name give one warning. The total on the next line is also 1, which
    // shows that "0" was turned away without a warning.
    EXPECT_EQ(Warnings("VO_LOST"), 1);
    EXPECT_EQ(Warnings(), 1);

    auto speech = manager->GetSpeech(FishingNavigatorManager::MOVE_MODE_SPEECH_ID);
    // Initialize gave these actions their clips before the hook was swapped, so they have to be
    // cleared by hand to stand for missing ones.
    for (auto& action : speech->actionList) action->voiceAudioClip = nullptr;
    // Remembers the log length so that sounds posted before this speech are not counted against
    // it.
    const int posted = static_cast<int>(Platform::SoundEngine::Of(world).Log().size());
    manager->PlayMoveMode();
    // Runs the speech to its end before the log is read, since a later action could still post a
    // voice. It also proves that a line without a clip does not stall the speech.
    ASSERT_TRUE(RunUntil([this] { return manager->GetCurrentSpeech() == nullptr; }));
    int voices = 0;
    const auto& soundLog = Platform::SoundEngine::Of(world).Log();
    // A search with rfind from position 0 matches only at the start of the name, and the
    // comparison adds 1 or 0. "PLAY_VO_A" counts, "X_PLAY_VO_A" does not.
    for (size_t i = static_cast<size_t>(posted); i < soundLog.size(); ++i)
        voices += soundLog[i].kind == Platform::SoundLogKind::Post && soundLog[i].name.rfind("PLAY_VO_", 0) == 0;
    EXPECT_EQ(voices, 0) << "no voice without its clip";
}

// --- count-down ----------------------------------------------------------------------------

TEST_F(FishingNavigatorManagerTest, CountPlaysTheSpeechOfEachNumberFromOneToNine) {
    for (int number = 1; number <= 9; ++number) {
        // The world is not stepped between calls, so each number arrives while the previous speech
        // is still current. The ids run from 10041 for 1 to 10049 for 9.
        manager->PlayCount(number, log.Callback("count"));
        EXPECT_EQ(CurrentId(), 10040 + number) << number;
    }
    // Nine speeches start but the last is still playing, so only the eight interrupted ones have
    // called back.
    EXPECT_EQ(log.Count("count"), 8) << "each count interrupts the one before";
}

TEST_F(FishingNavigatorManagerTest, CountOutsideOneToNinePlaysNothingAndCallsBackAtOnce) {
    // 0 and 10 sit directly outside the accepted range, and -1 covers negative input. No frame
    // runs here, so the three callbacks must come from inside the calls.
    for (int number : {0, 10, -1}) {
        manager->PlayCount(number, log.Callback("count"));
        EXPECT_EQ(manager->GetCurrentSpeech(), nullptr);
    }
    EXPECT_EQ(log.Count("count"), 3);
    // An empty callback has to be accepted on this path too, where it would otherwise be invoked
    // at once.
    manager->PlayCount(10, {});
}

// --- remarks on fish ------------------------------------------------------------------------

struct RemarkCase {
    const char* name;
    int rarity;
    float length;
    FishModelType type;
    // Goes to FishHitCandidates only; the hooked remarks do not take it.
    bool unknown;
    // Both lists are compared as vectors, so the order of the candidates counts as well as their
    // ids.
    std::vector<int> hit;
    std::vector<int> hooked;
};

class RemarkTest : public ::testing::TestWithParam<RemarkCase> {};

TEST_P(RemarkTest, CandidatesFollowTheFish) {
    const RemarkCase& c = GetParam();
    // The length scale is left unset, because equal length limits below leave it nothing to choose
    // between.
    FishInfo fish;
    auto master = std::make_shared<MasterFish>();
    master->rarity = c.rarity;
    master->fishModelType = c.type;
    master->lengthMin = master->lengthMax = c.length;
    fish.masterData = master;
    EXPECT_EQ(FishingNavigatorManager::FishHitCandidates(fish, c.unknown), c.hit);
    EXPECT_EQ(FishingNavigatorManager::FishHookedCandidates(fish), c.hooked);
}

// Rows differ in few inputs so that the rules can be read off. At rarity 5 and length 1.2 both a
// size and a rarity remark apply, giving 10101 and 10105 on the hit. A length of 2.0 swaps the
// hooked size remark 10108 for 10099. An unknown fish gets 10102 alone on the hit, despite its
// size and rarity. The Unknown model type silences size remarks even at 3.0, and there rarity 1
// gives 10104 where a normal small fish gives 10107.
INSTANTIATE_TEST_SUITE_P(
    Fish, RemarkTest,
    ::testing::Values(RemarkCase{"BigAndSuperRare", 5, 1.2f, FishModelType::Normal, false, {10101, 10105}, {10108, 10100}},
                      RemarkCase{"SmallAndCommon", 2, 0.5f, FishModelType::Normal, false, {}, {10107}},
                      RemarkCase{"SmallAndUncommon", 3, 0.5f, FishModelType::Normal, false, {10106}, {10103}},
                      RemarkCase{"SmallAndPlain", 1, 0.5f, FishModelType::Normal, false, {}, {10107}},
                      RemarkCase{"Huge", 1, 2.0f, FishModelType::Normal, false, {10101}, {10099}},
                      RemarkCase{"NewToThePlayer", 5, 2.5f, FishModelType::Normal, true, {10102}, {10099, 10100}},
                      RemarkCase{"MysteryRarityTwo", 2, 3.0f, FishModelType::Unknown, false, {}, {10107}},
                      RemarkCase{"MysteryRarityOne", 1, 3.0f, FishModelType::Unknown, false, {}, {10104}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FishingNavigatorManagerTest, FishHitDrawsEachCandidateAndNamesThePlayer) {
    std::set<int> played;
    // The remark is drawn at random, so it is repeated until both candidates have turned up. With
    // even odds, 40 draws would miss one about twice in 10^12 runs.
    for (int i = 0; i < 40; ++i) {
        manager->FishHit(Other(), Fish(5, 1.2f), false);
        played.insert(CurrentId());
        EXPECT_EQ(manager->aimTarget.Get(), &otherHead->GetTransform());
    }
    // Equality also rules out silent calls, since CurrentId would have put a 0 into the set.
    EXPECT_EQ(played, (std::set<int>{10101, 10105}));
    // The name is written into the speech's own action, so it can still be read here even if the
    // last draw was 10105.
    auto speech = manager->GetSpeech(10101);
    const auto& action = speech->actionList.front();
    EXPECT_NE(action->rawText.find("Blue Angler"), std::string::npos) << action->rawText;
    auto seat = MasterFishingPlayerCollection::Get(3);
    EXPECT_EQ(action->VoiceId(), seat->voiceId) << "the seat's own voice says the name";
    EXPECT_NE(action->voiceAudioClip, nullptr);
}

TEST_F(FishingNavigatorManagerTest, FishHitWithoutARemarkLeavesTheAimAlone) {
    // The first frame sets a known aim. Without it the final check could not tell an untouched aim
    // from one that was never set.
    world.Step();
    ASSERT_EQ(manager->aimTarget.Get(), &selfHead->GetTransform()) << "the first frame aims at the local player";
    // Rarity 2 at length 0.5 has no hit candidates, as the SmallAndCommon row shows.
    manager->FishHit(Other(), Fish(2, 0.5f), false);
    EXPECT_EQ(manager->GetCurrentSpeech(), nullptr);
    EXPECT_EQ(manager->aimTarget.Get(), &selfHead->GetTransform());
}

TEST_F(FishingNavigatorManagerTest, FishHookedNamesThePlayerAndTurnsTheGuideToThem) {
    // Places the head to the side and above, so a guide that followed the height as well would
    // tilt and show a nonzero forward.y.
    otherHead->GetTransform().SetPosition(Engine::Vector3(3.0f, 1.5f, 0.0f));
    // Rarity 3 at length 0.5 has the single hooked candidate 10103, so the id can be checked
    // without repeated draws.
    manager->FishHooked(Other(), Fish(3, 0.5f));
    EXPECT_EQ(CurrentId(), 10103);
    world.Step();
    const Engine::Vector3 forward = manager->navigator->GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-4);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4) << "turned about the vertical only";
}

// --- looking at the player ----------------------------------------------------------------------

struct LookCase {
    const char* name;
    float distance;
    bool aimAtOther;
    // Written straight to the navigator's flag, so no speech has to be playing.
    bool speaking;
    bool looking;
};

// The fixture is not parameterised itself, so the parameter interface is mixed in; each row still
// gets its own SetUp.
class LookTest : public FishingNavigatorManagerTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookTest, LooksAtANearPlayerUnlessTalkingAboutAnother) {
    const LookCase& c = GetParam();
    Navigator* navigator = manager->navigator.Get();
    const Engine::Vector3 at = navigator->GetTransform().Position();
    // The case distance is measured along the ground. With the camera 2.0 higher, 1.4 and 1.6
    // become about 2.44 and 2.56 in a straight line.
    ZUNT::VR::CameraManager::Instance()->SnapToPosition(at + Engine::Vector3(c.distance, 2.0f, 0.0f));
    // The first frame aims at the local player, so it has to pass before PointingAt; run later, it
    // could replace the aim under test.
    world.Step();
    if (c.aimAtOther) manager->PointingAt(&otherHead->GetTransform());
    navigator->isSpeaking = c.speaking;
    world.Step();
    EXPECT_EQ(navigator->lookAtIk->LookingAt(), c.looking);
}

// The two middle rows differ only in speaking: aiming at someone else stops the look only while
// the guide talks. The limit lies between 1.4 and 1.6.
INSTANTIATE_TEST_SUITE_P(Distances, LookTest,
                         ::testing::Values(LookCase{"NearSelf", 1.4f, false, true, true},
                                           LookCase{"NearWhileRemarkingOnAnother", 1.4f, true, true, false},
                                           LookCase{"NearAimedElsewhereButQuiet", 1.4f, true, false, true},
                                           LookCase{"Far", 1.6f, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FishingNavigatorManagerTest, TheTutorialLeavesTheLookToItsSpeeches) {
    manager->match.isTutorial = [] { return true; };
    // At 5 the player is well beyond the 1.6 at which the Far row stops looking, so the look
    // survives three frames only if the distance rule is off in the tutorial.
    ZUNT::VR::CameraManager::Instance()->SnapToPosition(manager->navigator->GetTransform().Position() + Engine::Vector3(5, 0, 0));
    manager->LookAtCamera();
    world.RunFrames(3);
    EXPECT_TRUE(manager->navigator->lookAtIk->LookingAt());
}

// --- scripts with names ---------------------------------------------------------------------------

TEST_F(FishingNavigatorManagerTest, CompetitionStartPutsTheEventsStartMessageIntoItsLine) {
    manager->PlayCompetitionStart(401, log.Callback("start"));
    EXPECT_EQ(CurrentId(), FishingNavigatorManager::COMPETITION_START_SPEECH_ID);
    // Expected values come from the event's master row, so the test follows the data when the
    // message or its voice changes.
    auto event = MasterEventCollection::Get(401);
    const auto& line = manager->GetSpeech(10062)->actionList.front();
    EXPECT_EQ(line->rawText, event->fishingStartMessageText.ToString());
    EXPECT_EQ(line->VoiceId(), event->fishingStartMessageVoiceId);
    ASSERT_TRUE(RunUntil([this] { return log.Count("start") == 1; }, 60.0));
}

TEST_F(FishingNavigatorManagerTest, CeremonyNamesTheRankedPlayersAndLeavesEmptyRanksAlone) {
    // Only rank 1 is filled. The other ranks answer nullopt, which must leave their lines as they
    // were.
    manager->match.rankerPlayer = [this](int rank) -> std::optional<FishingNavigatorPlayer> {
        if (rank == 1) return FishingNavigatorPlayer{0, "Red Angler", &selfHead->GetTransform()};
        return std::nullopt;
    };
    auto speech = manager->GetSpeech(FishingNavigatorManager::AWARDING_CEREMONY_SPEECH_ID);
    std::vector<std::string> before;
    // Copies the strings, because the ceremony rewrites the text inside these same action objects.
    for (const auto& a : speech->actionList) before.push_back(a->rawText);
    manager->PlayAwardingCeremony({});
    for (size_t i = 0; i < speech->actionList.size(); ++i) {
        const auto& a = speech->actionList[i];
        if (a->MasterAction().speechActionType == SpeechActionType::RankerName && a->MasterAction().playerRankVoice == 1)
            EXPECT_NE(a->rawText.find("Red Angler"), std::string::npos);
        else
            EXPECT_EQ(a->rawText, before[i]);
    }
    EXPECT_EQ(manager->GetRankerName(1), "Red Angler");
    EXPECT_EQ(manager->GetRankerName(2), "");
}

TEST_F(FishingNavigatorManagerTest, ResetNavigatorPutsTheGuideOnTheStageAnchor) {
    Engine::SceneObject* holder = world.CreateObject("Holder");
    // The quarter turn makes a leftover visible: a root that stayed under the holder or took over
    // its rotation would fail the checks below.
    holder->GetTransform().SetEulerAngles(Engine::Vector3(0, 90, 0));
    Engine::Transform& root = *manager->GetTransform().Parent();
    root.SetParent(&holder->GetTransform(), false);
    Engine::SceneObject* anchor = world.CreateObject("NavigatorAnchor");
    anchor->GetTransform().SetPosition(Engine::Vector3(4, 0, -2));
    manager->match.navigatorAnchor = [anchor] { return &anchor->GetTransform(); };
    manager->ResetNavigator();
    // With no parent left, the local rotation checked below is also the world rotation.
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(root.Position(), Engine::Vector3(4, 0, -2));
    EXPECT_EQ(root.LocalRotation(), Engine::IdentityRotation());
}

} // namespace
