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
#include "tests/support/TempFolder.h"

// A player fresh from the tutorial works the lobby's menu with the shipped
// script: the turntable turned away and back to the fishing counter, its
// first-visit hint read, the globe opened and its hint read, the first area
// picked, fishing alone, a catch, and back in the lobby the catch is booked
// and saved.

namespace {

namespace fs = std::filesystem;
using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;
using S = LobbyStateMachine::LobbyState;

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
            {
                static std::string last;
                auto v = Platform::InputScriptFacts::Of(*world).Read("playerState");
                if (v && *v != last) { last = *v; printf("[%.1f] %s\n", world->time.time, v->c_str()); }
            }
            return !Vr().IsScriptRunning();
        },
        MOST_FRAMES))
        << "the script is still at: " << Vr().ScriptFailure();
    if (!Vr().ScriptFailure().empty()) {
        for (const char* name : {"Globe", "Stream", "Stream/Marker", "Earth"}) {
            Engine::SceneObject* o = world->FindObject(name);
            if (!o) { printf("%s missing\n", name); continue; }
            const auto p = o->GetTransform().Position();
            printf("%s at %.3f %.3f %.3f active %d scale %.2f\n", name, p.x, p.y, p.z, o->ActiveInHierarchy(), o->GetTransform().LossyScale().x);
        }
        if (auto* b = world->FindObject("Stream/Marker")) if (auto* sel = b->GetComponent<UI3DSelectable>()) printf("colliders %d\n", sel->CollidersEnabled());
        if (auto* g = LobbyUIManager::Instance()->locationSelect.Get()) { printf("sel %zu interactable %d\n", g->selectables.size(), g->Interactable()); for (auto& r : g->selectables) if (r) printf("  %s %d\n", r->Owner().Name().c_str(), r->CollidersEnabled()); }
        auto* ui = UIManager::Existing(); printf("active %s\n", ui && ui->ActiveGroup() ? ui->ActiveGroup()->Owner().Name().c_str() : "-");
    }
    ASSERT_TRUE(Vr().ScriptFailure().empty()) << Vr().ScriptFailure() << "\n" << Errors();
    EXPECT_TRUE(sawGlobe) << "the globe opened";
    EXPECT_TRUE(sawMode) << "the mode window showed";
    EXPECT_TRUE(sawFishing) << "a stage was fished";

    // Back in the lobby: the first area's morning was played, and its catch booked and saved.
    ASSERT_EQ(ActiveScene(), "Lobby");
    EXPECT_EQ(FishingResourceLoader::Statics::Of(*world).eventId, 101);
    ASSERT_TRUE(LobbyFishingResultManager::HasInstance());
    EXPECT_EQ(LobbyFishingResultManager::Instance()->FishingResultFishInfoList().size(), 1u);
    int countAfter = 0;
    for (const FishData& fish : UserDataManager::Instance()->Player().FishList()) countAfter += fish.Count();
    EXPECT_EQ(countAfter, countBefore + 1);
    EXPECT_GE(static_cast<int>(UserDataManager::Instance()->Player().FishList().size()), caughtBefore);
    // What the store holds is the booked player.
    const auto saved = nlohmann::json::parse(world->Store().GetString("UserData", "{}"), nullptr, false);
    bool savedFromFirstArea = false;
    if (saved.is_object() && saved.contains("player"))
        for (const auto& fish : saved["player"].value("fishList", nlohmann::json::array()))
            savedFromFirstArea = savedFromFirstArea || fish.value("caughtEventId", 0) == 101;
    EXPECT_TRUE(savedFromFirstArea) << saved.dump();
    EXPECT_TRUE(UserDataManager::Instance()->Player().IsArleadyShowAnnotationGroup(1));
    EXPECT_TRUE(UserDataManager::Instance()->Player().IsArleadyShowAnnotationGroup(2));
    EXPECT_EQ(capture->Count(Engine::LogSeverity::Error) - capture->Count(Engine::LogSeverity::Error, UNBUILT_SCREEN), 0)
        << Errors();
}

TEST_F(LobbyMenuScenario, DISABLED_Probe) {
    ASSERT_TRUE(RunUntil([&] { return !Vr().IsScriptRunning() && State() == S::FishingMapSelect; }, MOST_FRAMES));
    auto aim = [&](const Engine::Vector3& target) {
        MotionController* right = InputManager::Instance()->MotionControl()->right.Get();
        Platform::VrService& vr = Vr();
        Engine::Vector3 euler(0.0f);
        for (int i = 0; i < 8; ++i) {
            const Platform::ArmModel::Pose pose = vr.GetArmModel().PointerPose(Engine::Math::Euler(euler), vr.GetHandedness());
            const Engine::Transform& container = *right->GetTransform().Parent();
            const Engine::Vector3 origin = container.TransformPoint(pose.position);
            const Engine::Vector3 to = target - origin;
            euler = Engine::Vector3(-std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * 57.29578f, std::atan2(to.x, to.z) * 57.29578f, 0.0f);
        }
        return euler;
    };
    for (const char* name : {"MapSelectButton", "Marker", "SingleButton", "Moon", "Sun"}) {
        Engine::SceneObject* o = world->FindObject(name);
        if (!o) { printf("%s missing\n", name); continue; }
        const Engine::Vector3 e = aim(o->GetTransform().Position());
        const Engine::Vector3 p = o->GetTransform().Position();
        printf("%s at %.3f %.3f %.3f aim %.2f %.2f\n", name, p.x, p.y, p.z, e.x, e.y);
    }
    for (const Engine::Vector3& p : {Engine::Vector3(0, 1.2f, 1.22f), Engine::Vector3(-0.25f, 1.2f, 2.0f), Engine::Vector3(0.45f, 1.45f, 1.4f)}) {
        const Engine::Vector3 e = aim(p);
        printf("point %.2f %.2f %.2f aim %.2f %.2f\n", p.x, p.y, p.z, e.x, e.y);
    }
}

} // namespace
