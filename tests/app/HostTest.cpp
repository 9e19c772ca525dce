#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cctype>
#include <string>
#include <vector>

#include "app/Host.h"
#include "app/HostOptions.h"
#include "game/Game.h"
#include "platform/rooms/RoomService.h"
#include "platform/storage/KeyValueStore.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using TestSupport::TempFolder;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

/// The text between two marks, or nothing when either is missing.
std::string Between(const std::string& text, const std::string& before, const std::string& after) {
    const size_t from = text.find(before);
    if (from == std::string::npos) return {};
    const size_t to = text.find(after, from + before.size());
    return to == std::string::npos ? std::string() : text.substr(from + before.size(), to - from - before.size());
}

/// What a run wrote to one of its streams.
class Captured {
public:
    Captured() : file(std::tmpfile()) {}
    ~Captured() { std::fclose(file); }
    std::string Text() const {
        std::fflush(file);
        std::rewind(file);
        std::string text;
        for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
        return text;
    }
    std::FILE* file;
};

class HostTest : public ::testing::Test {
protected:
    HostTest() {
        options.dataDir = (fs::path(folder.path) / "data").string();
        options.frames = 3;
    }
    int Run() { return Morv::RunHost(options, out.file, err.file); }

    TempFolder folder;
    Morv::HostOptions options;
    Captured out, err;
};

TEST_F(HostTest, ARunMakesItsDataFolderAndPrintsItsSummary) {
    EXPECT_EQ(Run(), 0);
    const std::string store = (fs::path(options.dataDir) / "prefs.db").string();
    EXPECT_TRUE(fs::exists(store));
    const std::vector<std::string> lines = Lines(out.Text());
    ASSERT_EQ(lines.size(), 5u) << out.Text();
    // The wall time varies; the rest is the run's.
    const std::string wall = Between(lines[0], "game time, ", " s wall time");
    EXPECT_EQ(lines[0], "morv: 3 frames, 0.05 s game time, " + wall + " s wall time, active scene Title");
    EXPECT_TRUE(!wall.empty() && std::all_of(wall.begin(), wall.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; }))
        << lines[0];
    // Off Android the boot scene hands over to the title while it is built, so the trail starts there.
    EXPECT_EQ(lines[1], "morv: scenes Title");
    EXPECT_EQ(lines[2], "morv: no player saved yet");
    EXPECT_EQ(lines[3], "morv: ended after its 3 frames");
    EXPECT_EQ(lines[4], "morv: saved data in " + store);
    EXPECT_EQ(err.Text(), "");
}

TEST_F(HostTest, TheSummaryGivesTheSavedPlayersProgress) {
    {
        Platform::KeyValueStore store(Platform::KeyValueStore::PathInDataDir(options.dataDir));
        store.SetString("UserData", R"({"version":"","player":{"level":3,"fishingPoint":1234,)"
                                    R"("fishList":[{"id":1,"count":2},{"id":2,"count":3}]}})");
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(Run(), 0);
    const std::string text = out.Text();
    EXPECT_NE(text.find("\nmorv: 0 fish caught this run (5 in all), 1234 fishing points, level 3\n"), std::string::npos) << text;
}

TEST(HostSummary, CountsTheRunsCatchAgainstTheDocumentItStartedFrom) {
    Morv::HostRunSummary summary;
    summary.frames = 120;
    summary.framesAsked = 120;
    summary.gameSeconds = 2.0;
    summary.wallSeconds = 0.25;
    summary.activeScene = "Lobby";
    summary.scenes = {"Fishing", "Stage_Tutorial", "Lobby"};
    summary.before = {true, 4, 500, 1, {}, 0, {}, 0};
    summary.after = {true, 7, 830, 2, {}, 0, {}, 0};
    summary.savedDataPath = "/data/prefs.db";
    EXPECT_EQ(Morv::FormatHostSummary(summary),
              "morv: 120 frames, 2.00 s game time, 0.250 s wall time, active scene Lobby\n"
              "morv: scenes Fishing > Stage_Tutorial > Lobby\n"
              "morv: 3 fish caught this run (7 in all), 830 fishing points, level 2\n"
              "morv: ended after its 120 frames\n"
              "morv: saved data in /data/prefs.db\n");
    // A store that could not open a file keeps nothing past the run: the summary says so.
    summary.savedDataPath.clear();
    summary.before = {};
    EXPECT_NE(Morv::FormatHostSummary(summary).find("7 fish caught this run (7 in all)"), std::string::npos);
    EXPECT_TRUE(Morv::FormatHostSummary(summary).ends_with("morv: saved data in memory only\n"));
}

TEST(HostSummary, NamesTheRodsBoughtThisRunAndTheRodNowInHand) {
    Morv::HostRunSummary summary;
    summary.activeScene = "Lobby";
    summary.before = {true, 3, 3698, 2, {10000}, 10000, {}, 0};
    summary.after = {true, 3, 698, 2, {10000, 10001}, 10001, {}, 0};
    const std::string text = Morv::FormatHostSummary(summary);
    EXPECT_NE(text.find("\nmorv: bought rod 10001 this run\nmorv: rod 10001 in hand\n"), std::string::npos) << text;
    // Nothing bought and the same rod: no such lines; a new player's first rod is no purchase either.
    summary.after = summary.before;
    EXPECT_EQ(Morv::FormatHostSummary(summary).find("rod"), std::string::npos);
    summary.before = {};
    summary.after = {true, 3, 698, 2, {10000}, 10000, {}, 0};
    EXPECT_EQ(Morv::FormatHostSummary(summary).find("rod"), std::string::npos);
}

TEST(HostSummary, NamesTheBaitsBoughtThisRunAndTheBaitNowOnTheLine) {
    Morv::HostRunSummary summary;
    summary.activeScene = "Lobby";
    summary.before = {true, 3, 746, 2, {10000}, 10000, {{1001, 4}}, 1001};
    summary.after = {true, 4, 726, 2, {10000}, 10000, {{1001, 3}, {1002, 1}}, 1002};
    const std::string text = Morv::FormatHostSummary(summary);
    EXPECT_NE(text.find("\nmorv: bought bait 1002 (1) this run\nmorv: bait 1002 on the line\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("rod"), std::string::npos) << "no rod bought, the same in hand";
    // A bait used up in a fight is no purchase; a new player's first baits are none either.
    summary.after = summary.before;
    summary.after.baits[1001] = 2;
    EXPECT_EQ(Morv::FormatHostSummary(summary).find("bait"), std::string::npos);
    summary.before = {};
    EXPECT_EQ(Morv::FormatHostSummary(summary).find("bait"), std::string::npos);
}

TEST_F(HostTest, SecondsRunGameTimeAndFramesRunFrames) {
    Engine::World world(Morv::HostWorldOptions(options));
    Engine::ConsoleCapture capture(world.console);
    Morv::StartHostWorld(world, {});
    options.seconds = 0.5;
    EXPECT_EQ(Morv::RunHostFrames(world, options).frames, 30);
    options.seconds.reset();
    options.frames = 7;
    const Morv::HostRunSummary summary = Morv::RunHostFrames(world, options);
    EXPECT_EQ(summary.frames, 37);
    EXPECT_NEAR(summary.gameSeconds, 37.0 / 60.0, 1e-6);
}

TEST_F(HostTest, RealtimePacesTheFramesToTheWallClock) {
    options.realtime = true;
    options.frames = 6;
    Engine::World world(Morv::HostWorldOptions(options));
    Engine::ConsoleCapture capture(world.console);
    Morv::StartHostWorld(world, {});
    const Morv::HostRunSummary summary = Morv::RunHostFrames(world, options);
    EXPECT_EQ(summary.frames, 6);
    // Each frame waits for its turn at 60 frames a second, so six cannot end before the sixth is due.
    EXPECT_GE(summary.wallSeconds, 6.0 / 60.0 - 0.002);
    // Game time comes from the wall clock here; how far it runs ahead of the loop's own stopwatch depends on
    // the machine's load before the first frame, so only its direction is checked.
    EXPECT_GT(summary.gameSeconds, 0.0);
}

TEST_F(HostTest, UnusableFoldersAndScriptsStopTheRunWithOneLine) {
    struct Case {
        const char* name;
        const char* dataDir;     // under the temp folder; empty: the fixture's
        const char* scriptName;  // under the temp folder; empty: none
        const char* scriptText;  // null: the script file is not written
        std::string error;       // after "morv: " and the path
    };
    const std::string file = folder.Write("a-file", "not a folder");
    const Case cases[] = {
        {"data folder is a file", "a-file", "", nullptr, "cannot use the data folder '" + file + "': it is not a folder"},
        {"data folder under a file", "a-file/data", "", nullptr, "cannot use the data folder '" + file + "/data': "},
        {"missing script", "", "missing.json", nullptr, "cannot read the input script '" + folder.path +
                                                           "/missing.json': no such file"},
        {"script is a folder", "", ".", nullptr, "cannot read the input script '" + folder.path + "/.': it is a folder"},
        {"not JSON", "", "bad.json", "{ nope", "the input script '" + folder.path + "/bad.json' is malformed: line 1: malformed JSON"},
        {"a bad event", "", "event.json", "{\"events\": [\n{\"t\": 0, \"action\": \"tap\", \"button\": \"click\"},\n{\"t\": 1, \"action\": \"jump\"}]}",
         "the input script '" + folder.path + "/event.json' is malformed: line 3: unknown action \"jump\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Morv::HostOptions o = options;
        if (*c.dataDir) o.dataDir = (fs::path(folder.path) / c.dataDir).string();
        if (*c.scriptName) o.inputScript = (fs::path(folder.path) / c.scriptName).string();
        if (c.scriptText) folder.Write(c.scriptName, c.scriptText);
        Captured cout, cerr;
        EXPECT_EQ(Morv::RunHost(o, cout.file, cerr.file), 1);
        const std::string text = cerr.Text();
        EXPECT_EQ(text.rfind("morv: " + c.error, 0), 0u) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_EQ(cout.Text(), "");
    }
}

TEST_F(HostTest, ARunStopsAtTheEndOfTheFrameOnCtrlCOrSigtermSavesAndSaysWhy) {
    struct Case {
        int signal;
        const char* reason;
    };
    for (const Case& c : {Case{SIGINT, "morv: ended by SIGINT (Ctrl-C); the game was saved"},
                          Case{SIGTERM, "morv: ended by SIGTERM; the game was saved"}}) {
        SCOPED_TRACE(c.reason);
        TempFolder run;
        Morv::HostOptions o = options;
        o.dataDir = (fs::path(run.path) / "data").string();
        // Paced to the wall clock, a run this long would take all day: only the signal ends it.
        o.realtime = true;
        o.seconds = 100000.0;
        Captured cout, cerr;
        std::thread sender([&] {
            // The store is made once the run has started (its signal handlers first); a new player's
            // document is in it a moment later, by the title's first seconds of (wall-clock) game time.
            const fs::path store = fs::path(o.dataDir) / "prefs.db";
            while (!fs::exists(store)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            kill(getpid(), c.signal);
        });
        const int code = Morv::RunHost(o, cout.file, cerr.file);
        sender.join();
        EXPECT_EQ(code, 128 + c.signal);
        const std::vector<std::string> lines = Lines(cout.Text());
        ASSERT_EQ(lines.size(), 5u) << cout.Text();
        EXPECT_EQ(lines[2], "morv: 0 fish caught this run (0 in all), 500 fishing points, level 1") << "a new player by then";
        EXPECT_EQ(lines[3], c.reason);
        EXPECT_EQ(lines[4], "morv: saved data in " + (fs::path(o.dataDir) / "prefs.db").string());
        // Nothing of the new player reaches the disk before the run ends; the stop saved it.
        Platform::KeyValueStore store(Platform::KeyValueStore::PathInDataDir(o.dataDir));
        EXPECT_TRUE(store.HasKey(ZUNT::VR::Morv::UserDataManager::USER_DATA_KEY));
    }
    // The signals are the process's own again afterwards.
    struct sigaction now = {};
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST_F(HostTest, AScriptWaitThatTimesOutEndsTheRunWithItsStepAndFails) {
    options.frames = 600;
    options.inputScript = folder.Write("late.json", "{\"events\": [\n"
                                                    "  {\"t\": 0, \"action\": \"recenter\"},\n"
                                                    "  {\"action\": \"wait\", \"scene\": \"Lobby\", \"timeout\": 2}]}");
    EXPECT_EQ(Run(), 3);
    const std::vector<std::string> lines = Lines(out.Text());
    ASSERT_EQ(lines.size(), 5u) << out.Text();
    EXPECT_EQ(lines[3], "morv: ended because of the input script's step at line 3: the wait for scene \"Lobby\" timed out after 2 s");
    EXPECT_EQ(lines[0].rfind("morv: 121 frames, 2.02 s game time", 0), 0u) << "stopped at the end of the frame that saw it";
    // The game's own console said it once on the process's error stream; the host adds no line of its own.
    EXPECT_EQ(err.Text(), "");
}

TEST(HostSummary, SaysWhyTheRunEnded) {
    struct Case {
        Morv::HostRunSummary summary;
        const char* line;
    };
    auto with = [](auto change) {
        Morv::HostRunSummary s;
        s.framesAsked = 600;
        change(s);
        return s;
    };
    const Case cases[] = {
        {with([](Morv::HostRunSummary&) {}), "morv: ended after its 600 frames\n"},
        {with([](Morv::HostRunSummary& s) { s.secondsAsked = 30.0; }), "morv: ended after its 30 s of game time\n"},
        {with([](Morv::HostRunSummary& s) { s.secondsAsked = 2.5; }), "morv: ended after its 2.5 s of game time\n"},
        {with([](Morv::HostRunSummary& s) { s.end = Morv::HostRunEnd::Quit; s.quitCode = 4; }), "morv: ended because the game quit (code 4)\n"},
        {with([](Morv::HostRunSummary& s) { s.end = Morv::HostRunEnd::Signal; s.signal = SIGTERM; }), "morv: ended by SIGTERM; the game was saved\n"},
        {with([](Morv::HostRunSummary& s) { s.end = Morv::HostRunEnd::ScriptFailed; s.scriptFailure = "the step"; }), "morv: ended because of the step\n"},
    };
    for (const Case& c : cases) {
        const std::string text = Morv::FormatHostSummary(c.summary);
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
    }
}

TEST_F(HostTest, OnlinePlayGoesThroughTheRoomServerGivenElseTheGameStaysOffline) {
    for (const bool given : {false, true}) {
        SCOPED_TRACE(given ? "with a room server" : "without");
        Morv::HostOptions o = options;
        if (given) o.roomServer = Morv::RoomServerAddress{"127.0.0.1", 9};
        std::string error;
        std::optional<Morv::HostPreparation> preparation = Morv::PrepareHost(o, error);
        ASSERT_TRUE(preparation) << error;
        Engine::World world(Morv::HostWorldOptions(o));
        Engine::ConsoleCapture capture(world.console);
        Morv::StartHostWorld(world, *preparation);
        world.RunFrames(2);
        EXPECT_EQ(Platform::RoomService::Of(world).HasOnlineBackend(), given);
        // Nothing connects until the game asks for a room: a run is quiet either way.
        EXPECT_FALSE(Platform::RoomService::Of(world).IsConnecting());
        EXPECT_EQ(capture.Count(Engine::LogSeverity::Error), 0);
    }
}

} // namespace
