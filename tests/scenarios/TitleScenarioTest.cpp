#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Host.h"
#include "app/HostOptions.h"
#include "framework/interaction/ui/UIManager.h"
#include "game/foundation/title/TitleUIManager.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "tests/support/TempFolder.h"

// A new player's first run as the host plays it, from the boot scene through
// the title: without input the run waits at the terms; with the shipped script
// that points at "I agree" and clicks, it goes on to the fishing tutorial.

namespace {

std::string ShippedScript(const char* name) {
    return (std::filesystem::path(Engine::Resources::Root()).parent_path() / "scripts" / "input" / name).string();
}

class TitleScenario : public ::testing::Test {
protected:
    Morv::HostRunSummary Run(const std::string& inputScript, double seconds) {
        options.dataDir = (std::filesystem::path(folder.path) / "data").string();
        options.seconds = seconds;
        options.inputScript = inputScript;
        std::string error;
        std::optional<Morv::HostPreparation> preparation = Morv::PrepareHost(options, error);
        EXPECT_TRUE(preparation) << error;
        world = std::make_unique<Engine::World>(Morv::HostWorldOptions(options));
        capture = std::make_unique<Engine::ConsoleCapture>(world->console);
        Morv::StartHostWorld(*world, *preparation);
        return Morv::RunHostFrames(*world, options);
    }
    int Errors() const { return capture->Count(Engine::LogSeverity::Error); }

    TestSupport::TempFolder folder;
    Morv::HostOptions options;
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::ConsoleCapture> capture;
};

TEST_F(TitleScenario, WithoutInputTheRunWaitsAtTheTerms) {
    const Morv::HostRunSummary summary = Run("", 40.0);
    EXPECT_EQ(summary.activeScene, "Title");
    ZUNT::VR::UIManager* ui = ZUNT::VR::UIManager::Instance();
    EXPECT_EQ(ui->ActiveGroup(), ZUNT::VR::Morv::TitleUIManager::Instance()->titleAgreement.Get());
    EXPECT_TRUE(ui->Interactable());
    EXPECT_EQ(Errors(), 0);
}

TEST_F(TitleScenario, TheShippedScriptAcceptsTheTermsAndANewPlayerGoesFishing) {
    const Morv::HostRunSummary summary = Run(ShippedScript("accept-terms.json"), 30.0);
    // The tutorial plays on its stage, which the fishing scene adds and makes the active scene.
    EXPECT_EQ(summary.activeScene, "Stage_Tutorial");
    EXPECT_TRUE(world->GetSceneByName("Fishing"));
    EXPECT_TRUE(ZUNT::VR::Morv::UserDataManager::Instance()->Player().IsAcceptAgreement());
    EXPECT_EQ(Errors(), 0);
}

} // namespace
