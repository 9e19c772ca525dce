#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Host.h"
#include "app/HostOptions.h"
#include "framework/core/scene/ScreenFader.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "framework/interaction/ui/UIManager.h"
#include "framework/interaction/ui/UI3DSelectable.h"
#include "game/fishing/match/FishingResourceLoader.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyFishingResultManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/menu/LobbyLocationSelect.h"
#include "game/lobby/menu/LobbyMap.h"
#include "game/lobby/menu/LobbyMapRegion.h"
#include "game/lobby/menu/LobbyRotaryCounter.h"
#include "platform/engine/Console.h"
#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/vr/InputScript.h"
#include "platform/vr/VrService.h"
#include "tests/game/fishing/ScriptedAngler.h"
#include "tests/support/TempFolder.h"

// A player fresh from the tutorial works the lobby's menu with the shipped
// script: the turntable turned away and back to the fishing counter, its
// first-visit hint read, the globe opened and its hint read, the first area
// picked (its morning: the afternoon opens at a level the tutorial does not
// reach), fishing alone; then a catch played from the controller, and back
// in the lobby the catch is booked and saved.

namespace {

namespace fs = std::filesystem;
using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;
using S = LobbyStateMachine::LobbyState;
using FishingMatchTest::ScriptedAngler;

constexpr int MOST_FRAMES = 60 * 900;
/// The text with which a screen the lobby does not have yet announces itself as it hands over.
constexpr const char* UNBUILT_SCREEN = "screen yet; back to the menu";

std::string ShippedScript(const char* name) {
    return (fs::path(Engine::Resources::Root()).parent_path() / "scripts" / "input" / name).string();
}

class LobbyMenuScenario : public ::testing::Test {
protected:
    void SetUp() override {
        options.dataDir = (fs::path(folder.path) / "data").string();
        options.inputScript = ShippedScript("tutorial.json");
        std::string error;
        std::optional<::Morv::HostPreparation> preparation = ::Morv::PrepareHost(options, error);
        ASSERT_TRUE(preparation) << error;
        world = std::make_unique<Engine::World>(::Morv::HostWorldOptions(options));
        capture = std::make_unique<Engine::ConsoleCapture>(world->console);
        ::Morv::StartHostWorld(*world, *preparation);
    }
    std::string ActiveScene() const {
        const Engine::Scene* active = world->ActiveScene();
        return active ? active->name : std::string();
    }
    std::optional<S> State() {
        world->MakeCurrent();
        if (ActiveScene() != "Lobby" || !LobbyManager::HasInstance()) return std::nullopt;
        const LobbyStateMachine* machine = LobbyManager::Instance()->StateMachine();
        return machine ? machine->CurrentStateValue() : std::nullopt;
    }
    Platform::VrService& Vr() { return Platform::VrService::Of(*world); }
    /// Steps until the condition holds; false when it never did within `frames`.
    template <class F>
    bool RunUntil(F done, int frames) {
        for (int i = 0; i < frames; ++i) {
            world->MakeCurrent();
            if (done()) return true;
            world->Step();
        }
        world->MakeCurrent();
        return done();
    }
    std::string Errors() const {
        std::string lines;
        for (const std::string& line : capture->Texts(Engine::LogSeverity::Error)) lines += line + "\n";
        return lines;
    }

    TestSupport::TempFolder folder;
    ::Morv::HostOptions options;
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::ConsoleCapture> capture;
};

TEST_F(LobbyMenuScenario, AfterTheTutorialTheScriptPicksTheFirstAreaFishesAloneAndTheCatchIsBooked) {
    // The tutorial to the lobby's menu.
    ASSERT_TRUE(RunUntil([&] { return !Vr().IsScriptRunning() && State() == S::FishingMapSelect; }, MOST_FRAMES))
        << Vr().ScriptFailure() << "\n" << Errors();
    const int caughtBefore = static_cast<int>(UserDataManager::Instance()->Player().FishList().size());
    int countBefore = 0;
    for (const FishData& fish : UserDataManager::Instance()->Player().FishList()) countBefore += fish.Count();

    ASSERT_TRUE(Vr().PlayScriptFile(ShippedScript("lobby-single-fishing.json"))) << Vr().ScriptFailure();
    bool sawGlobe = false, sawMode = false, sawFishing = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto state = State();
            sawGlobe = sawGlobe || state == S::FishingAreaSelect;
            sawMode = sawMode || (LobbyUIManager::HasInstance() && UIManager::Existing() &&
                                  UIManager::Existing()->ActiveGroup() &&
                                  UIManager::Existing()->ActiveGroup()->Owner().Name() == "ModeSelect");
            sawFishing = sawFishing || ActiveScene().starts_with("Stage_");
            return !Vr().IsScriptRunning();
        },
        MOST_FRAMES))
        << "the script is still at: " << Vr().ScriptFailure();
    ASSERT_TRUE(Vr().ScriptFailure().empty()) << Vr().ScriptFailure() << "\n" << Errors();
    EXPECT_TRUE(sawGlobe) << "the globe opened";
    EXPECT_TRUE(sawMode) << "the mode window showed";
    ASSERT_TRUE(sawFishing) << "the first area's stage opened";
    EXPECT_EQ(FishingResourceLoader::Statics::Of(*world).eventId, 101) << "the first area's morning, alone";
    EXPECT_EQ(ActiveScene(), "Stage_Stream_Morning");

    // The catch, played from the controller (a fight reads the fish's shadow, as a player does), then
    // the way out through the leave dialog.
    ScriptedAngler angler(*world);
    ASSERT_TRUE(RunUntil([&] { angler.Update(); return angler.Done(); }, 60 * 600)) << angler.TrailText() << "\n" << Errors();
    angler.Leave();
    ASSERT_TRUE(RunUntil([&] { angler.Update(); return ActiveScene() == "Lobby" && State().has_value(); }, 60 * 60))
        << angler.TrailText() << "\n" << Errors();

    // Back in the lobby the catch is booked and saved.
    ASSERT_TRUE(LobbyFishingResultManager::HasInstance());
    EXPECT_EQ(LobbyFishingResultManager::Instance()->FishingResultFishInfoList().size(), 1u);
    int countAfter = 0;
    for (const FishData& fish : UserDataManager::Instance()->Player().FishList()) countAfter += fish.Count();
    EXPECT_EQ(countAfter, countBefore + 1);
    EXPECT_GE(static_cast<int>(UserDataManager::Instance()->Player().FishList().size()), caughtBefore);
    // What the store holds is the booked player.
    const auto saved = nlohmann::json::parse(world->Store().GetString("UserData", "{}"), nullptr, false);
    int savedCount = 0;
    if (saved.is_object() && saved.contains("player"))
        for (const auto& fish : saved["player"].value("fishList", nlohmann::json::array())) savedCount += fish.value("count", 0);
    EXPECT_EQ(savedCount, countBefore + 1) << saved.dump();
    EXPECT_TRUE(UserDataManager::Instance()->Player().IsArleadyShowAnnotationGroup(1));
    EXPECT_TRUE(UserDataManager::Instance()->Player().IsArleadyShowAnnotationGroup(2));
    EXPECT_EQ(capture->Count(Engine::LogSeverity::Error) - capture->Count(Engine::LogSeverity::Error, UNBUILT_SCREEN), 0)
        << Errors();
}

} // namespace
