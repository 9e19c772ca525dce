#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Host.h"
#include "app/HostOptions.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/services/GameServicesPlugin.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/scenarios/PlayerDaySupport.h"
#include "tests/support/TempFolder.h"

// A headless run is a function of its seed, its input and the device: the same new player's first run,
// played twice on the same device from an empty data folder, saves the same document byte for byte and
// logs the same lines. (The device's identity, which gives the player's user id, is made once per device
// from the system's random source, deliberately not from the seed, and kept in the data folder.)

namespace {

namespace fs = std::filesystem;

/// A new player's first run as the shipped script plays it, and the game time it needs.
constexpr const char* NEW_PLAYER_SCRIPT = "tutorial.json";
constexpr double NEW_PLAYER_SECONDS = 260.0;

std::string ShippedScript(const char* name) {
    return (fs::path(Engine::Resources::Root()).parent_path() / "scripts" / "input" / name).string();
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// What one run left behind.
struct RunRecord {
    std::string activeScene;
    std::vector<std::string> scenes;
    /// The saved document as the store's file holds it after the run.
    std::string document;
    /// Every key of the store, with its text (numbers as their digits).
    std::vector<std::string> store;
    /// Every console line, severity first.
    std::vector<std::string> log;
};

/// Plays the run on an emptied data folder; a device identity given is put back first.
RunRecord PlayOnce(const Morv::HostOptions& options, const std::string& deviceIdentity = {}) {
    RunRecord record;
    std::error_code ec;
    fs::remove_all(options.dataDir, ec);
    if (!deviceIdentity.empty()) {
        fs::create_directories(options.dataDir);
        std::ofstream(fs::path(options.dataDir) / Platform::GameServicesPlugin::IDENTITY_FILE, std::ios::binary) << deviceIdentity;
    }
    std::string error;
    std::optional<Morv::HostPreparation> preparation = Morv::PrepareHost(options, error);
    EXPECT_TRUE(preparation) << error;
    if (!preparation) return record;
    {
        Engine::World world(Morv::HostWorldOptions(options));
        Engine::ConsoleCapture capture(world.console);
        Morv::StartHostWorld(world, *preparation);
        const Morv::HostRunSummary summary = Morv::RunHostFrames(world, options);
        record.activeScene = summary.activeScene;
        record.scenes = summary.scenes;
        for (const auto& line : capture.Lines())
            record.log.push_back(std::to_string(static_cast<int>(line.severity)) + " " + line.text);
    }
    // Read back from the file, as the next run would find it.
    Platform::KeyValueStore store(Platform::KeyValueStore::PathInDataDir(options.dataDir));
    record.document = store.GetString(ZUNT::VR::Morv::UserDataManager::USER_DATA_KEY);
    for (const std::string& key : store.Keys())
        record.store.push_back(key + "=" + store.GetString(key, std::to_string(store.GetInt(key))));
    return record;
}

TEST(Determinism, TheSameSeedAndScriptSaveTheSameDocumentAndLogTheSameLines) {
    TestSupport::TempFolder folder;
    Morv::HostOptions options;
    // One folder for both runs, emptied between them: its path may appear in the log.
    options.dataDir = (fs::path(folder.path) / "data").string();
    options.seconds = NEW_PLAYER_SECONDS;
    options.seed = 7;
    options.inputScript = ShippedScript(NEW_PLAYER_SCRIPT);

    const RunRecord first = PlayOnce(options);
    const std::string device = ReadFile(fs::path(options.dataDir) / Platform::GameServicesPlugin::IDENTITY_FILE);
    ASSERT_FALSE(device.empty()) << "the run made no device identity";
    const RunRecord second = PlayOnce(options, device);

    ASSERT_FALSE(first.document.empty()) << "the run saved no player";
    EXPECT_GT(first.scenes.size(), 1u) << "the run went nowhere";
    EXPECT_EQ(first.activeScene, second.activeScene);
    EXPECT_EQ(first.scenes, second.scenes);
    EXPECT_EQ(first.document, second.document);
    EXPECT_EQ(first.store, second.store);
    EXPECT_EQ(first.log, second.log);
}

TEST(Determinism, APlayersDayPlayedTwiceFromTheSameFolderSavesTheSameDocumentAndLogsTheSameLines) {
    // The folder after the tutorial, copied for each run of the day.
    TestSupport::TempFolder folder;
    const fs::path start = fs::path(folder.path) / "start";
    const PlayerDay::RunRecord tutorial =
        PlayerDay::Play(start.string(), PlayerDay::ShippedScript("tutorial.json"), "FishingMapSelect", PlayerDay::TUTORIAL_SECONDS);
    ASSERT_TRUE(tutorial.settled) << tutorial.scriptFailure;

    // One folder path for both runs (it may appear in the log), filled afresh from the start each time.
    const fs::path data = fs::path(folder.path) / "data";
    auto playDay = [&] {
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::copy(start, data, fs::copy_options::recursive);
        PlayerDay::RunRecord run = PlayerDay::Play(data.string(), PlayerDay::ShippedScript("player-day.json"), "FishingMapSelect", PlayerDay::DAY_SECONDS);
        return std::make_pair(run, PlayerDay::SavedDocument(data.string()));
    };
    const auto [first, firstDocument] = playDay();
    const auto [second, secondDocument] = playDay();

    ASSERT_TRUE(first.settled) << first.scriptFailure;
    ASSERT_FALSE(firstDocument.empty());
    EXPECT_EQ(first.scenes, second.scenes);
    EXPECT_EQ(first.windows, second.windows);
    EXPECT_EQ(first.gameSeconds, second.gameSeconds);
    EXPECT_EQ(firstDocument, secondDocument);
    EXPECT_EQ(first.log, second.log);
}

} // namespace
