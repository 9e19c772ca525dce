#pragma once

// The game's world opening a real aquarium scene for a player whose saved
// document the test writes, and the things a visitor would look at.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "game/aquarium/AquariumFish.h"
#include "game/aquarium/AquariumManager.h"
#include "game/aquarium/AquariumScene.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "platform/sound/SoundEngine.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/vr/InputScript.h"
#include "platform/vr/VrService.h"
#include "tests/game/foundation/scene/SceneFlowTestSupport.h"

namespace AquariumTest {

using namespace ZUNT::VR::Morv;

/// A caught species as the saved document holds it: its id and its largest length scale.
struct Caught {
    int id = 0;
    float maxLengthScale = 0.5f;
};

class AquariumFixture : public SceneFlowTest::SceneFlowFixture {
protected:
    /// Stores a finished-tutorial player who has caught these species, before anything reads the store.
    void SavePlayer(const std::vector<Caught>& caught) {
        nlohmann::json document = nlohmann::json::parse(UserDataManager::GetInitialValueJson());
        nlohmann::json fishList = nlohmann::json::array();
        for (const Caught& c : caught)
            fishList.push_back({{"id", c.id},
                                {"maxWeightScale", 0.5},
                                {"minWeightScale", 0.2},
                                {"maxLengthScale", c.maxLengthScale},
                                {"minLengthScale", 0.1},
                                {"count", 2},
                                {"isShownDictionary", true},
                                {"caughtEventId", 101}});
        document["player"]["fishList"] = fishList;
        document["player"]["tutorialStep"] = 4000;
        world.Store().SetString(UserDataManager::USER_DATA_KEY, document.dump());
    }

    /// Loads the aquarium and runs until its opening has ended and it has faded in.
    void Open(std::string_view scene) {
        world.LoadScene(std::string(scene));
        ASSERT_GT(
            RunUntil([&] { return world.FindObjectOfType<AquariumScene>() && Posts(Music(scene)) > 0; }, 900),
            0)
            << SoundLog() << Lines(Engine::LogSeverity::Warning);
        world.RunFrames(90);
    }
    static std::string Music(std::string_view scene) {
        return scene == AquariumScene::SEA_SCENE_NAME ? "PLAY_MV_BGM_SEA" : "PLAY_MV_BGM_RIVER";
    }

    AquariumManager& Manager() { return *AquariumManager::Instance(); }
    /// The species each fish shows, in fish order; 0 for an idle fish.
    std::vector<int> Shown() {
        std::vector<int> ids;
        for (const auto& fish : Manager().fishList)
            ids.push_back(fish && fish->GetFishData() ? fish->GetFishData()->Id() : 0);
        return ids;
    }
    std::set<int> ShownSet() {
        std::set<int> ids;
        for (int id : Shown())
            if (id != 0) ids.insert(id);
        return ids;
    }
    int Posts(const std::string& event) {
        int n = 0;
        for (const Platform::SoundLogEntry& e : Platform::SoundEngine::Of(world).Log())
            if (e.kind == Platform::SoundLogKind::Post && e.name == event) ++n;
        return n;
    }
    std::string SoundLog() {
        std::string out;
        for (const Platform::SoundLogEntry& e : Platform::SoundEngine::Of(world).Log())
            out += e.Line() + "\n";
        return out;
    }
    void PlayScript(const std::string& json) {
        auto script = Platform::InputScript::Parse(json, "aquarium", world.console);
        ASSERT_NE(script, nullptr);
        Platform::VrService::Of(world).PlayScript(script);
    }
    /// Taps the app button, the cancel button of the game, now.
    void TapCancel() { PlayScript(R"({"events": [{"t": 0, "action": "tap", "button": "app"}]})"); }
    int Warnings(std::string_view fragment = {}) const {
        return capture.Count(Engine::LogSeverity::Warning, fragment);
    }
    std::string Lines(Engine::LogSeverity severity) const {
        std::string out;
        for (const std::string& line : capture.Texts(severity))
            out += line + "\n";
        return out;
    }
};

} // namespace AquariumTest
