#pragma once

// A player's day on one data folder, as the host plays it: a first run through the terms and the
// tutorial, then the day itself from the shipped script scripts/input/player-day.json, each run in its
// own world as separate launches of the game are.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Host.h"
#include "app/HostOptions.h"
#include "game/foundation/userdata/UserData.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyNavigatorManager.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/results/LobbyFishingResultAccounting.h"
#include "game/lobby/shop/RodShopConfirm.h"
#include "platform/engine/Console.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/vr/InputScript.h"
#include "platform/vr/VrService.h"
#include "tests/game/lobby/results/ResultScreensTestSupport.h"

namespace PlayerDay {

namespace fs = std::filesystem;

/// Game time the tutorial's script needs on any seed, and the day's.
constexpr double TUTORIAL_SECONDS = 300.0;
constexpr double DAY_SECONDS = 300.0;
/// What the day buys with the points of the tutorial and its match, and the price.
constexpr int DAY_BAIT = 1002;
constexpr int DAY_BAIT_PRICE = 20;
/// The rod the day asks for first: the cheapest not owned, dearer than a new player's day can earn (one
/// match's cooler box holds six fish at most at the tutorial's level, and the globe's first area's fish
/// bring 300 points at most), so the shop turns it down. Its name and price as the confirm shows them,
/// and the guide's line for too few points.
constexpr int DAY_ROD = 10001;
constexpr const char* DAY_ROD_QUESTION = "Buy the Stream Rod?";
constexpr const char* DAY_ROD_PRICE = "3000pt";
constexpr const char* TOO_FEW_POINTS = "Oh, you don't have enough fishing points.";

inline std::string ShippedScript(const char* name) {
    return (fs::path(Engine::Resources::Root()).parent_path() / "scripts" / "input" / name).string();
}

/// What one run showed and left behind.
struct RunRecord {
    /// Whether the script ended and the lobby stood on the screen asked for.
    bool settled = false;
    std::string scriptFailure;
    double gameSeconds = 0.0;
    /// Every scene loaded, in order.
    std::vector<std::string> scenes;
    /// The player as the game held it at the end.
    std::optional<ZUNT::VR::Morv::PlayerData> player;
    /// Each value the facts "lobbyState" and "activeWindow" took, in order, repeats folded.
    std::vector<std::string> lobbyStates;
    std::vector<std::string> windows;
    /// Every console line, severity first.
    std::vector<std::string> log;
    std::vector<std::string> errors;
};

inline void Note(std::vector<std::string>& seen, const std::optional<std::string>& now) {
    if (now && !now->empty() && (seen.empty() || seen.back() != *now)) seen.push_back(*now);
}

/// Looks at the world after each frame, as the player would at the screen.
using Look = std::function<void(Engine::World&)>;

/// One launch of the game on the folder: plays the script (none: no input) to its end, then runs on until
/// the lobby's screen is `settleOn` (empty: no further), within `seconds` of game time in all; saves.
inline RunRecord Play(const std::string& dataDir, const std::string& script, const std::string& settleOn, double seconds,
                      unsigned seed = 7, const Look& look = {}) {
    RunRecord record;
    Morv::HostOptions options;
    options.dataDir = dataDir;
    options.inputScript = script;
    options.seed = seed;
    std::string error;
    std::optional<Morv::HostPreparation> preparation = Morv::PrepareHost(options, error);
    EXPECT_TRUE(preparation) << error;
    if (!preparation) return record;
    Engine::World world(Morv::HostWorldOptions(options));
    Engine::ConsoleCapture capture(world.console);
    world.AddSceneLoadedHandler([&record](Engine::Scene& scene, Engine::LoadSceneMode) { record.scenes.push_back(scene.name); });
    Morv::StartHostWorld(world, *preparation);
    Platform::InputScriptFacts& facts = Platform::InputScriptFacts::Of(world);
    Platform::VrService& vr = Platform::VrService::Of(world);
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int frame = 0; frame < frames && !world.application.quitRequested; ++frame) {
        world.Step();
        world.MakeCurrent();
        const std::optional<std::string> lobbyState = facts.Read("lobbyState");
        Note(record.lobbyStates, lobbyState);
        Note(record.windows, facts.Read("activeWindow"));
        if (look) {
            look(world);
            world.MakeCurrent();
        }
        if (!vr.IsScriptRunning() && (settleOn.empty() || lobbyState == settleOn)) {
            record.settled = true;
            break;
        }
    }
    world.MakeCurrent();
    record.scriptFailure = vr.ScriptFailure();
    record.gameSeconds = world.time.unscaledTime;
    if (ZUNT::VR::Morv::UserDataManager::HasInstance()) record.player = ZUNT::VR::Morv::UserDataManager::Instance()->Player();
    world.Store().Flush();
    for (const auto& line : capture.Lines()) {
        record.log.push_back(std::to_string(static_cast<int>(line.severity)) + " " + line.text);
        if (line.severity == Engine::LogSeverity::Error) record.errors.push_back(line.text);
    }
    return record;
}

/// The saved document as the folder's store holds it.
inline std::string SavedDocument(const std::string& dataDir) {
    Platform::KeyValueStore store(Platform::KeyValueStore::PathInDataDir(dataDir));
    return store.GetString(ZUNT::VR::Morv::UserDataManager::USER_DATA_KEY);
}

/// What the lobby's result screens showed after a match, read off the screen frame by frame.
struct ResultSight {
    /// The result screens in the order they came to the front, repeats folded.
    std::vector<std::string> screens;
    /// The species of the catches the tally brought out of the cooler box, and its point counter as it last stood.
    std::vector<int> tallyFish;
    std::string tallyPoints;

    void Look() {
        if (!ZUNT::VR::Morv::LobbyUIManager::HasInstance()) return;
        ZUNT::VR::Morv::LobbyUIManager& ui = *ZUNT::VR::Morv::LobbyUIManager::Instance();
        const std::string front = ResultScreensTest::Front(ui);
        Note(screens, front);
        if (front != "Tally") return;
        tallyFish.clear();
        for (const ZUNT::VR::Morv::FishInfo& fish : ui.fishingResultAccounting->fishInfoList) tallyFish.push_back(fish.fishId);
        tallyPoints = ui.fishingResultAccounting->currentPointText->text;
    }
};

/// What the rod shop's confirm showed while it was in front: its question, the price, the points the
/// player holds, and the guide's balloon as it read meanwhile (its lines typed out letter by letter).
struct RodConfirmSight {
    std::string question, price, ownedPoints;
    std::vector<std::string> guideLines;

    void Look() {
        if (!ZUNT::VR::Morv::LobbyUIManager::HasInstance()) return;
        const ZUNT::VR::Morv::RodShopConfirm* confirm = ZUNT::VR::Morv::LobbyUIManager::Instance()->rodShopConfirm.Get();
        if (!confirm || !confirm->Owner().ActiveInHierarchy()) return;
        if (const Engine::UI::Text* text = confirm->confirmLabel.Get()) question = text->text;
        if (const Engine::UI::Text* text = confirm->priceText.Get()) price = text->text;
        if (const Engine::UI::Text* text = confirm->ownedPointText.Get()) ownedPoints = text->text;
        const ZUNT::VR::Morv::LobbyNavigatorManager* guide =
            ZUNT::VR::Morv::LobbyNavigatorManager::HasInstance() ? ZUNT::VR::Morv::LobbyNavigatorManager::Instance() : nullptr;
        const ZUNT::VR::Morv::NavigatorPanel* panel = guide ? guide->panel.Get() : nullptr;
        const Engine::UI::Text* line = panel ? panel->text.Get() : nullptr;
        if (line) Note(guideLines, line->VisibleText());
    }

    /// Whether the guide's balloon read `line` in full while the confirm was up.
    bool Said(const std::string& line) const { return std::find(guideLines.begin(), guideLines.end(), line) != guideLines.end(); }
};

/// Every fish of the player's caught-species records, counted with their repeats.
inline int FishCaught(const ZUNT::VR::Morv::PlayerData& player) {
    int count = 0;
    for (const auto& fish : player.FishList()) count += fish.Count();
    return count;
}

} // namespace PlayerDay
