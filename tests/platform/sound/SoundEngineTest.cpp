/*
 * Checks sound name hashing, bank parsing and loading, and the life of a sound from its post to
 * its end report. The engine tests share a fixture that initialises the engine, loads a small bank
 * and records end reports. A stop takes effect at once, but its report waits for the late pass of
 * a frame, so tests step the world before they look at the reports. An event can be posted once
 * the engine is initialised and the bank that holds it is loaded. The last tests read banks from
 * the resource root, which one fixture points at a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/sound/SoundEngine.h"
#include "platform/sound/SoundId.h"
#include "platform/sound/SoundObject.h"

using namespace Engine;
using namespace Platform;

namespace {

// Ids are computed at compile time too, so tables of them can be constants.
static_assert(SoundNameToId("init") == 1355168291u);
// An empty name mixes in no bytes, so its id is the FNV offset basis itself and not 0.
static_assert(SoundNameToId("") == 2166136261u);

// FNV-1 multiplies before it mixes in a byte; the FNV-1a order would give other ids. Lower-casing
// comes first, so "INIT" and "init" share an id and names that differ just in case cannot be told
// apart.
TEST(SoundNameToId, IsLowerCaseFnv1OfTheName) {
    const struct {
        const char* name;
        uint32_t id;
    } cases[] = {
        {"init", 1355168291u},    {"INIT", 1355168291u},
        {"", 2166136261u},        {"language", 2441027675u},
        {"time", 2654366170u},    {"rarity", 2242231396u},
        {"volbgm", 2245059422u},  {"VOLBGM", 2245059422u},
        {"2dse", 1423602859u},    {"master audio bus", 3803692087u},
        {"stop_vo", 2926944661u}, {"STOP_VO", 2926944661u},
        {"en", 1819748192u},      {"jp", 1735860063u},
        {"day", 311764537u},      {"night", 1011622525u},
        {"normal", 1160234136u},  {"rare", 2127292149u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SoundNameToId(c.name), c.id) << '"' << c.name << '"';
}

// The lengths matter to the tests: PLAY_SHORT's 0.5 s, for one, is checked against a run of 0.6 s.
// "PLAY_VO_*" matches both voice lines by prefix, and the "object" scope limits STOP_LOOP_HERE to
// the object it is posted on, while STOP_LOOP has no such limit.
constexpr const char* TEST_BANK = R"({
  "events": [
    {"name": "PLAY_SHORT", "length": 0.5},
    {"name": "PLAY_ZERO", "length": 0},
    {"name": "PLAY_LOOP", "length": 1.0, "loop": true},
    {"name": "STOP_LOOP", "stop": ["PLAY_LOOP"]},
    {"name": "STOP_LOOP_HERE", "stop": ["PLAY_LOOP"], "scope": "object"},
    {"name": "PLAY_VO_A", "length": 2},
    {"name": "PLAY_VO_B", "length": 2},
    {"name": "STOP_VO", "stop": ["PLAY_VO_*"]},
    {"name": "SET_NIGHT", "setState": ["time", "night"]},
    {"name": "SET_RARE", "setSwitch": ["rarity", "rare"]}
  ],
  "states": {"time": ["day", "night"]},
  "switches": {"rarity": ["normal", "rare"]},
  "parameters": ["VOLBGM"]
})";

/// Notes the frame of its LateTick, so a callback can tell whether it came after it.
class LateMarker : public Component {
public:
    // Stays -1 until the first LateTick, so no frame is taken for one that has had its late tick.
    int64_t lastLateFrame = -1;

protected:
    void LateTick() override { lastLateFrame = GetWorld().time.frameCount; }
};

// What a callback saw at the moment it ran. The frame, the time and both flags have to be noted
// then, as they have changed by the time a test reads them.
struct EndReport {
    int64_t frame;
    double unscaledTime;
    bool inFrame;
    bool afterLateTick;
    SoundCookie cookie;
    SoundEventInfo info;
};

class SoundEngineTest : public ::testing::Test {
protected:
    // Googletest builds a new fixture for each test, so no sounds, states or reports carry over.
    // The checks are EXPECTs because an ASSERT returns from its function, which a constructor does
    // not allow.
    SoundEngineTest() {
        sound.Initialize();
        EXPECT_TRUE(sound.DefineBank("Fixture", TEST_BANK, "fixture.json"));
        BankId id = 0;
        EXPECT_EQ(sound.LoadBank("Fixture", id), SoundResult::Success);
        EXPECT_EQ(id, SoundNameToId("fixture"));
        speaker = world.CreateObject("Speaker");
        marker = speaker->AddComponent<LateMarker>();
    }

    /// A callback that records every report it gets.
    SoundEventCallback Recorder() {
        return [this](SoundCookie cookie, SoundCallbackType type, const SoundEventInfo& info) {
            EXPECT_EQ(type, SoundCallbackType::EndOfEvent);
            // The marker's frame equals the current one only if LateTick has already run in this
            // frame. A callback made earlier in frame 10 would still find 9 there.
            reports.push_back({world.time.frameCount, world.time.unscaledTime, world.InFrame(),
                               marker->lastLateFrame == world.time.frameCount, cookie, info});
        };
    }
    // Without an object the event goes to the speaker, so this helper cannot post with no object
    // at all; a test for that calls PostEvent itself.
    PlayingId Post(const char* name, SoundCookie cookie = 0, SceneObject* on = nullptr) {
        return sound.PostEvent(name, on ? on : speaker, SoundCallbackEndOfEvent, Recorder(), cookie);
    }

    // Declared first because the engine reference below is taken from it.
    World world;
    SoundEngine& sound = SoundEngine::Of(world);
    SceneObject* speaker = nullptr;
    LateMarker* marker = nullptr;
    std::vector<EndReport> reports;
};

TEST_F(SoundEngineTest, EventEndsAfterItsLengthWithOneReportInTheLatePass) {
    // Moves the world on by a frame before the post, so the length is measured from postedAt and
    // not from the world's start.
    world.Step();
    const double postedAt = world.time.unscaledTime;
    const PlayingId id = Post("PLAY_SHORT", 77);
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(sound.IsPlaying(id));

    double previousFrameTime = postedAt;
    // The 2 s bound ends the loop if no report comes. On leaving after a report, previousFrameTime
    // is the time of the frame just before it.
    while (reports.empty() && world.time.unscaledTime < 2.0) {
        previousFrameTime = world.time.unscaledTime;
        world.Step();
    }
    ASSERT_EQ(reports.size(), 1u);
    const EndReport& r = reports[0];
    // Together with the next check this pins the frame. With frames at 0.49 and 0.51 s after the
    // post, a report at 0.51 passes; one at 0.53 fails the next check, because 0.51 had already
    // reached the length. The 1e-6 allows for rounding in the summed frame times.
    EXPECT_GE(r.unscaledTime - postedAt, 0.5 - 1e-6) << "not before its length";
    EXPECT_LT(previousFrameTime - postedAt, 0.5) << "in the first frame that reaches it";
    EXPECT_TRUE(r.inFrame);
    EXPECT_TRUE(r.afterLateTick) << "delivered in the late pass, after LateTick";
    EXPECT_EQ(r.cookie, 77u);
    EXPECT_EQ(r.info.playingId, id);
    EXPECT_EQ(r.info.eventId, SoundNameToId("PLAY_SHORT"));
    EXPECT_EQ(r.info.eventName, "PLAY_SHORT");
    EXPECT_EQ(r.info.gameObject.Get(), speaker);
    EXPECT_FALSE(r.info.stopped);
    EXPECT_FALSE(sound.IsPlaying(id));

    // Further frames give a repeated report the chance to show itself.
    world.RunFrames(60);
    EXPECT_EQ(reports.size(), 1u) << "exactly one report";
}

TEST_F(SoundEngineTest, ReportsNeverComeFromInsideTheCallThatCausedThem) {
    // A zero-length event, a stop and a stop-all all end at once, yet report later.
    Post("PLAY_ZERO");
    Post("PLAY_LOOP");
    Post("STOP_LOOP");
    Post("PLAY_VO_A");
    sound.StopAll();
    EXPECT_TRUE(reports.empty());
    world.Step();
    // Four reports for four posts: the zero-length event, the stopped loop, the stop event itself
    // and the voice line ended by StopAll.
    ASSERT_EQ(reports.size(), 4u);
    for (const EndReport& r : reports) {
        EXPECT_TRUE(r.inFrame);
        EXPECT_TRUE(r.afterLateTick);
    }
}

TEST_F(SoundEngineTest, GameTimeScaleDoesNotStretchSounds) {
    // A scale of 0 stands for a paused game. Lengths run on unscaled time, so the 0.5 s sound
    // still ends within 0.6 s.
    world.time.timeScale = 0.0f;
    Post("PLAY_SHORT");
    world.RunSeconds(0.6);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(SoundEngineTest, FailedPostsGiveZeroAndNeverCallBack) {
    ASSERT_TRUE(
        sound.DefineBank("Other", R"({"events": [{"name": "PLAY_ELSEWHERE", "length": 0}]})", "other.json"));
    // The fixture's engine is initialised in its constructor, so the last case needs a world of
    // its own.
    World uninitialised;
    SoundEngine& cold = SoundEngine::Of(uninitialised);
    // Defining a bank works before Initialize, so what refuses the post in this case is the
    // engine's state.
    ASSERT_TRUE(cold.DefineBank("Fixture", TEST_BANK, "fixture.json"));

    const struct {
        const char* what;
        SoundEngine* engine;
        const char* event;
        bool withObject;
        const char* error;
    } cases[] = {
        {"unknown event", &sound, "PLAY_NOTHING", true, "no loaded bank holds it"},
        {"bank not loaded", &sound, "PLAY_ELSEWHERE", true, "its bank is not loaded"},
        {"no sound object", &sound, "PLAY_SHORT", false, "no sound object"},
        {"not initialised", &cold, "PLAY_SHORT", true, "not initialised"},
    };
    for (const auto& c : cases) {
        // Target and console must come from the world of the engine under test, as errors are
        // looked for in that world's console.
        World& w = c.engine == &sound ? world : uninitialised;
        // A new capture per case, so the count of one error belongs to this case alone.
        ConsoleCapture capture(w.console);
        SceneObject* target = c.withObject ? w.CreateObject("Target") : nullptr;
        const PlayingId id = c.engine->PostEvent(c.event, target, SoundCallbackEndOfEvent, Recorder());
        EXPECT_EQ(id, 0u) << c.what;
        EXPECT_EQ(capture.Count(LogSeverity::Error, c.error), 1) << c.what;
        EXPECT_EQ(c.engine->PlayingCount(), 0) << c.what;
        // A callback queued by mistake would fire in these frames. PLAY_ELSEWHERE has length 0, so
        // its report would be due in the first.
        w.RunFrames(5);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(SoundEngineTest, LoopsEndOnlyWhenStopped) {
    const PlayingId loop = Post("PLAY_LOOP", 1);
    // Five times the loop's length, so an end after one round, or after several, would show.
    world.RunSeconds(5.0);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(sound.IsPlaying(loop));

    Post("STOP_LOOP", 2);
    EXPECT_FALSE(sound.IsPlaying(loop)) << "stopped at once";
    world.Step();
    ASSERT_EQ(reports.size(), 2u);
    // The stopped loop reports before the event that stopped it. The stopped flag tells the two
    // apart: true for a sound cut off, false for one that ended by itself, as the stop event did.
    EXPECT_EQ(reports[0].info.playingId, loop);
    EXPECT_TRUE(reports[0].info.stopped);
    EXPECT_EQ(reports[1].cookie, 2u) << "the stop event reports its own end too";
    EXPECT_FALSE(reports[1].info.stopped);
}

TEST_F(SoundEngineTest, StopEventsStopWhatTheyName) {
    SceneObject* other = world.CreateObject("Other");
    // One voice line sits on each object, so the stop below has to match both names and reach both
    // objects.
    const PlayingId voiceA = Post("PLAY_VO_A", 0, other);
    const PlayingId voiceB = Post("PLAY_VO_B");
    const PlayingId loopHere = Post("PLAY_LOOP");
    const PlayingId loopThere = Post("PLAY_LOOP", 0, other);
    const PlayingId shortOne = Post("PLAY_SHORT");

    // A stop posted on one object stops the voice lines everywhere.
    sound.PostEvent("STOP_VO", speaker);
    EXPECT_FALSE(sound.IsPlaying(voiceA));
    EXPECT_FALSE(sound.IsPlaying(voiceB));
    EXPECT_TRUE(sound.IsPlaying(shortOne));
    // An object-scoped stop leaves the same event on other objects alone.
    sound.PostEvent("STOP_LOOP_HERE", speaker);
    EXPECT_FALSE(sound.IsPlaying(loopHere));
    EXPECT_TRUE(sound.IsPlaying(loopThere));
    // The total of 1 and the count of 1 on the other object together show that the surviving loop
    // is the one there.
    EXPECT_EQ(sound.PlayingCount("PLAY_LOOP"), 1);
    EXPECT_EQ(sound.PlayingCount("PLAY_LOOP", other), 1);
}

TEST_F(SoundEngineTest, CallbacksMayPostAgainWithoutLoopingInOnePass) {
    int ends = 0;
    std::vector<int64_t> frames;
    // Captures itself by reference in order to post itself again, so it must outlive the frames
    // run below.
    SoundEventCallback again = [&](SoundCookie, SoundCallbackType, const SoundEventInfo&) {
        ++ends;
        frames.push_back(world.time.frameCount);
        // Three ends in all: the first post ends in frame n and its two successors in n+1 and n+2,
        // well within the five frames run. If the pass also took posts made during it, the three
        // would share one frame.
        if (ends < 3) sound.PostEvent("PLAY_ZERO", speaker, SoundCallbackEndOfEvent, again);
    };
    sound.PostEvent("PLAY_ZERO", speaker, SoundCallbackEndOfEvent, again);
    world.RunFrames(5);
    EXPECT_EQ(ends, 3);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1], frames[0] + 1) << "a post made in a callback ends in the next late pass";
    EXPECT_EQ(frames[2], frames[1] + 1);
}

TEST_F(SoundEngineTest, ThrowingCallbackIsReportedAndTheRestStillRun) {
    ConsoleCapture capture(world.console);
    // Posted before the recording one, so that the second report shows the pass went on after the
    // exception.
    sound.PostEvent(
        "PLAY_ZERO", speaker, SoundCallbackEndOfEvent,
        [](SoundCookie, SoundCallbackType, const SoundEventInfo&) { throw std::runtime_error("boom"); });
    Post("PLAY_ZERO");
    world.Step();
    EXPECT_EQ(capture.Count(LogSeverity::Error, "boom"), 1);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(SoundEngineTest, GoneSoundObjectsTakeTheirSoundsWithThem) {
    SceneObject* plain = world.CreateObject("Plain");
    SceneObject* registered = world.CreateObject("Registered");
    // One object has a SoundObject component and the other has none; the sounds of both must end
    // with their object.
    registered->AddComponent<SoundObject>();
    Post("PLAY_LOOP", 1, plain);
    Post("PLAY_LOOP", 2, registered);
    world.Destroy(plain);
    world.Destroy(registered);
    world.Step(); // destroyed at the end of this frame
    // The objects are gone by now, so this frame's late pass can still bring the reports of their
    // loops.
    world.Step();
    ASSERT_EQ(reports.size(), 2u);
    for (const EndReport& r : reports) {
        EXPECT_TRUE(r.info.stopped);
        // The report keeps a handle and not a bare pointer, so a callback can find out that the
        // object no longer exists.
        EXPECT_FALSE(r.info.gameObject) << "the object is gone";
    }
    EXPECT_EQ(sound.PlayingCount(), 0);
}

TEST_F(SoundEngineTest, StatesSwitchesParametersAndTheirLog) {
    // Drops what the fixture's setup may have logged, as the whole log is compared below.
    sound.ClearLog();
    sound.SetState("time", "day");
    // Set by id, yet logged as "time = night": ids of names the bank declares are turned back into
    // names. The undeclared 12345 is logged as "#12345".
    sound.SetState(SoundNameToId("time"), SoundNameToId("night"));
    sound.PostEvent("SET_RARE", speaker);
    sound.SetSwitch("rarity", "normal", world.CreateObject("Fish"));
    sound.SetRTPCValue("VOLBGM", 50.0f);
    sound.SetRTPCValue(SoundNameToId("volbgm"), 20.0f, speaker);
    sound.SetRTPCValue(12345u, 1.5f);

    EXPECT_EQ(sound.GetState(SoundNameToId("time")), SoundNameToId("night"));
    EXPECT_EQ(sound.GetState(SoundNameToId("language")), 0u) << "never set";
    EXPECT_EQ(sound.GetSwitch(SoundNameToId("rarity"), speaker), SoundNameToId("rare"));
    EXPECT_EQ(sound.GetRTPCValue(SoundNameToId("VOLBGM")), 50.0f);
    EXPECT_EQ(sound.GetRTPCValue(SoundNameToId("VOLBGM"), speaker), 20.0f) << "the object's own value";
    EXPECT_EQ(sound.GetRTPCValue(SoundNameToId("VOLBGM"), world.CreateObject("Quiet")), 50.0f)
        << "else the global";
    // A parameter that was never set gives an empty optional, which differs from a value of 0. A
    // state that was never set gives 0 instead.
    EXPECT_FALSE(sound.GetRTPCValue(SoundNameToId("VOLSE")).has_value());

    // The order counts. An event's own post comes before the switch it sets, and its playing id is
    // 1 because it is the first post on this engine.
    const std::vector<std::string> expected = {
        "state time = day",
        "state time = night",
        "post SET_RARE on Speaker (playing 1)",
        "switch rarity = rare on Speaker",
        "switch rarity = normal on Fish",
        "parameter VOLBGM = 50",
        "parameter VOLBGM = 20 on Speaker",
        "parameter #12345 = 1.5",
    };
    EXPECT_EQ(sound.LogLines(), expected);
    // The end line is missing from the list above because it is written when the event ends in
    // this frame, not when it is posted.
    world.Step();
    EXPECT_EQ(sound.LogLines().back(), "end SET_RARE on Speaker (playing 1)");
}

TEST_F(SoundEngineTest, BanksLoadOnceAsyncReportsLaterAndUnloadStopsTheirSounds) {
    ASSERT_TRUE(
        sound.DefineBank("Later", R"({"events": [{"name": "PLAY_LATER", "length": 9}]})", "later.json"));
    BankId id = 0;
    // The ".bnk" ending is dropped before the name is looked up, so this is the bank the fixture
    // has loaded.
    EXPECT_EQ(sound.LoadBank("Fixture.bnk", id), SoundResult::AlreadyLoaded)
        << "loaded once, by any spelling";

    struct Report {
        BankId id;
        uint64_t handle;
        SoundResult result;
        int pool;
        SoundCookie cookie;
        int64_t frame;
    };
    std::vector<Report> loads;
    auto onLoaded = [&](BankId b, uint64_t handle, SoundResult result, int pool, SoundCookie cookie) {
        loads.push_back({b, handle, result, pool, cookie, world.time.frameCount});
    };
    BankId laterId = 0, missingId = 0;
    // Success means here that the request was accepted. The outcome comes with the callback: the
    // unknown bank below also gets Success at first and BankNotFound later.
    EXPECT_EQ(sound.LoadBankAsync("Later", onLoaded, 5, laterId), SoundResult::Success);
    EXPECT_EQ(laterId, SoundNameToId("later")) << "the id is known at once";
    {
        ConsoleCapture capture(world.console);
        EXPECT_EQ(sound.LoadBankAsync("NoSuchBank", onLoaded, 6, missingId), SoundResult::Success);
        EXPECT_FALSE(sound.IsBankLoaded("Later"));
        EXPECT_TRUE(loads.empty());
        // Both requests finish in this frame, in the order they were made, which the indexes below
        // rely on.
        world.Step();
        EXPECT_EQ(capture.Count(LogSeverity::Error, "NoSuchBank"), 1);
    }
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].id, laterId);
    EXPECT_NE(loads[0].handle, 0u);
    EXPECT_EQ(loads[0].result, SoundResult::Success);
    EXPECT_EQ(loads[0].pool, -1);
    EXPECT_EQ(loads[0].cookie, 5u);
    EXPECT_EQ(loads[1].result, SoundResult::BankNotFound);
    EXPECT_EQ(loads[1].handle, 0u);
    EXPECT_TRUE(sound.IsBankLoaded("Later"));

    const PlayingId later = Post("PLAY_LATER");
    ASSERT_NE(later, 0u);
    EXPECT_EQ(sound.UnloadBank("Later"), SoundResult::Success);
    // A second unload is answered with NotLoaded, so callers can tell it from the one that did the
    // work.
    EXPECT_EQ(sound.UnloadBank("Later"), SoundResult::NotLoaded);
    world.Step();
    ASSERT_EQ(reports.size(), 1u);
    // The event lasts 9 s, so an end after one frame can come just from the unload.
    EXPECT_TRUE(reports[0].info.stopped);
    ConsoleCapture capture(world.console);
    EXPECT_EQ(Post("PLAY_LATER"), 0u) << "gone with its bank";
}

TEST(SoundBankDefinition, BadEntriesAreReportedWithTheirLineAndSkipped) {
    World world;
    ConsoleCapture capture(world.console);
    SoundEngine& sound = SoundEngine::Of(world);
    sound.Initialize();
    // The expected line numbers follow from the \n marks: an entry added in the middle shifts
    // those after it. The nine bad entries lack a length or a name, have a negative or far too
    // large length, are plain text, give "stop" as text instead of a list, name a state without a
    // value, repeat a name, or give "loop" as text.
    const char* text = "{\n"                                                                 // 1
                       "  \"events\": [\n"                                                   // 2
                       "    {\"name\": \"PLAY_GOOD\", \"length\": 1},\n"                     // 3
                       "    {\"name\": \"PLAY_NO_LENGTH\"},\n"                               // 4
                       "    {\"length\": 2},\n"                                              // 5
                       "    {\"name\": \"PLAY_NEGATIVE\", \"length\": -1},\n"                // 6
                       "    \"PLAY_TEXT\",\n"                                                // 7
                       "    {\"name\": \"STOP_BAD\", \"stop\": \"PLAY_GOOD\"},\n"            // 8
                       "    {\"name\": \"SET_BAD\", \"setState\": [\"time\"]},\n"            // 9
                       "    {\"name\": \"PLAY_GOOD\", \"length\": 5},\n"                     // 10
                       "    {\"name\": \"PLAY_LOOPY\", \"length\": 1, \"loop\": \"yes\"},\n" // 11
                       "    {\"name\": \"PLAY_HUGE\", \"length\": 1e300},\n"                 // 12
                       "    {\"name\": \"PLAY_ALSO_GOOD\", \"length\": 0.25}\n"              // 13
                       "  ]\n"
                       "}\n";
    ASSERT_TRUE(sound.DefineBank("Mixed", text, "Sound/Mixed.json"));
    for (int line : {4, 5, 6, 7, 8, 9, 10, 11, 12})
        EXPECT_EQ(
            capture.Count(LogSeverity::Error, "Sound bank Sound/Mixed.json:" + std::to_string(line) + ":"), 1)
            << "line " << line;
    // One error for each of the nine lines and nine in total, so no good entry is reported and no
    // bad one twice.
    EXPECT_EQ(capture.Texts(LogSeverity::Error).size(), 9u);

    BankId id = 0;
    ASSERT_EQ(sound.LoadBank("Mixed", id), SoundResult::Success);
    SceneObject* o = world.CreateObject("O");
    EXPECT_NE(sound.PostEvent("PLAY_GOOD", o), 0u);
    EXPECT_NE(sound.PostEvent("PLAY_ALSO_GOOD", o), 0u);
    // A skipped entry is not in the bank at all, so posting it fails like an unknown event.
    EXPECT_EQ(sound.PostEvent("PLAY_NO_LENGTH", o), 0u);
    // The first definition of a twice-defined name wins: 1 s, not 5 s.
    world.RunSeconds(1.1);
    EXPECT_EQ(sound.PlayingCount("PLAY_GOOD"), 0);
}

// Points the resource root at a temporary folder for one test. The root is set through static
// functions and so is shared by the whole process: the old one must be put back, or later tests
// would look for the shipped banks in the wrong place.
class SoundBankFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = Resources::Root();
        // The fixture's address keeps the folders of fixtures alive at the same time apart within
        // a process.
        root = std::filesystem::temp_directory_path() /
               ("morv_sound_banks_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        // The subfolder has to exist before Write is called, since opening a stream creates no
        // folders.
        std::filesystem::create_directories(root / "Sound");
        Resources::SetRoot(root.string());
    }
    void TearDown() override {
        // The root is restored before the folder goes, so it does not point at a folder that no
        // longer exists.
        Resources::SetRoot(previousRoot);
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream is closed when the statement ends, so the text can be loaded right
        // after.
        std::ofstream(root / "Sound" / name) << text;
    }

    std::string previousRoot;
    std::filesystem::path root;
};

TEST_F(SoundBankFileTest, MalformedFileIsReportedWithFileAndLineAndIgnored) {
    Write("Broken.json", "{\n  \"events\": [\n    {\"name\": \"PLAY_A\", \"length\": 1}\n    {\"name\": "
                         "\"PLAY_B\"}\n  ]\n}\n");
    World world;
    ConsoleCapture capture(world.console);
    SoundEngine& sound = SoundEngine::Of(world);
    sound.Initialize();
    BankId id = 0;
    EXPECT_EQ(sound.LoadBank("Broken", id), SoundResult::InvalidBank);
    EXPECT_EQ(capture.Count(LogSeverity::Error, "Sound bank Sound/Broken.json:4: malformed JSON"), 1);
    EXPECT_FALSE(sound.IsBankLoaded("Broken"));
    // A refused bank is not remembered as loaded, so a second try gets the same result and not
    // AlreadyLoaded.
    EXPECT_EQ(sound.LoadBank("Broken", id), SoundResult::InvalidBank) << "still refused, without a crash";
    // PLAY_A itself is well formed, but broken JSON refuses the whole bank. A bad entry in
    // readable JSON costs just that entry.
    EXPECT_EQ(sound.PostEvent("PLAY_A", world.CreateObject("O")), 0u);
    world.RunFrames(3);
}

TEST(ShippedSoundBanks, HoldEverySoundProjectEventOnce) {
    World world;
    ConsoleCapture capture(world.console);
    // The set drops duplicates while the total counts them, so equal sizes mean that no name
    // occurs twice. Two events of the same name in different banks would make the total one larger
    // than the set.
    std::set<std::string> names;
    size_t total = 0;
    for (const char* bank : {"Init", "Common", "Streaming", "Lobby", "Battle", "Voice"}) {
        const std::string path = std::string("Sound/") + bank;
        auto text = Resources::LoadText(path);
        ASSERT_TRUE(text) << bank;
        // Parses the text without an engine, so no bank is loaded and problems go straight to this
        // world's console.
        auto definition = SoundBankDefinition::Parse(bank, *text, path + ".json", world.console);
        ASSERT_TRUE(definition) << bank;
        for (const auto& e : definition->events)
            names.insert(e.name);
        total += definition->events.size();
    }
    EXPECT_EQ(total, names.size()) << "no event in two banks";
    // Fixes the number of events in these banks; adding or removing one means changing this number
    // too.
    EXPECT_EQ(names.size(), 653u);
    // Odd spellings are part of the names. Events are found by a hash of the exact letters, so a
    // corrected spelling would be a different event.
    for (const char* name :
         {"PLAY_VO_ELSU_0001", "PLAY_VO_ELSU_0469", "PLAY_VO_ELSU_BLANK", "STOP_VO", "SET_SWITCH_RARE",
          "PLAY_MV_SE_RANKBORAD", "PLAY_MV_SE_CASHER", "STOP_MV_SE_STREAM_LOOP", "PLAY_MV_ME_START"})
        EXPECT_TRUE(names.contains(name)) << name;
    EXPECT_EQ(capture.Count(LogSeverity::Error), 0);
}

TEST(ShippedSoundBanks, LoadCleanlyAndPlay) {
    World world;
    ConsoleCapture capture(world.console);
    SoundEngine& sound = SoundEngine::Of(world);
    sound.Initialize();
    for (const char* bank : {"Init", "Common", "Streaming", "Lobby", "Battle", "Voice", "Test"}) {
        BankId id = 0;
        EXPECT_EQ(sound.LoadBank(bank, id), SoundResult::Success) << bank;
        EXPECT_EQ(id, SoundNameToId(bank));
    }
    // Stricter than counting errors, as a line of any severity fails it. The message after << is
    // evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().text;

    SceneObject* o = world.CreateObject("Listener");
    const PlayingId voice = sound.PostEvent("PLAY_VO_ELSU_0469", o);
    const PlayingId music = sound.PostEvent("PLAY_MV_BGM_LOBBY", o);
    EXPECT_NE(sound.PostEvent("PLAY_MV_SE_BUTTON", o), 0u);
    EXPECT_NE(sound.PostEvent("PLAY_MV_SE_AMBINENCE_FISHING", o), 0u) << "named letter for letter";
    // Posted right after the voice line, before a frame runs, so the line cannot have ended by
    // itself when the next check looks.
    sound.PostEvent("STOP_VO", o);
    EXPECT_FALSE(sound.IsPlaying(voice));
    sound.PostEvent("SET_STATE_JP", o);
    // The event was posted by name and the state is read by id, so this also shows that the bank's
    // names hash to the ids that callers use.
    EXPECT_EQ(sound.GetState(SoundNameToId("language")), SoundNameToId("jp"));
    world.RunSeconds(10.0);
    EXPECT_TRUE(sound.IsPlaying(music)) << "music loops until stopped";
    sound.PostEvent("STOP_MV_BGM_LOBBY", o);
    EXPECT_FALSE(sound.IsPlaying(music));
    // Counts from the start of the test, so it also covers the posts and stops since the banks
    // were loaded.
    EXPECT_EQ(capture.Count(LogSeverity::Error), 0);
}

} // namespace
