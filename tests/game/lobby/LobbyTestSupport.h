#pragma once

// The lobby as the game reaches it: a scene whose transition table leads
// into the lobby the way every game scene's does, with the lobby's preload.

#include <string>

#include "framework/core/scene/ScreenFader.h"
#include "game/foundation/scene/GameSceneParts.h"
#include "game/foundation/scene/SceneTransitioner.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "tests/game/foundation/scene/SceneFlowTestSupport.h"

namespace LobbyTest {

/// The text with which a screen the lobby does not have yet announces itself.
inline constexpr const char* UNBUILT_SCREEN = "screen yet; back to the menu";

class LobbyFixture : public SceneFlowTest::SceneFlowFixture {
protected:
    LobbyFixture() {
        world.MakeCurrent();
        SceneFlowTest::ProbeSettings throughLoading, direct;
        throughLoading.rows = {ZUNT::VR::Morv::GameSceneParts::TransitionToLobby(world, true)};
        direct.rows = {ZUNT::VR::Morv::GameSceneParts::TransitionToLobby(world, false)};
        SceneFlowTest::RegisterProbeScene(world, "Probe", throughLoading);
        SceneFlowTest::RegisterProbeScene(world, "ProbeDirect", direct);
    }

    ZUNT::VR::Morv::LobbyManager::Statics& Statics() { return ZUNT::VR::Morv::LobbyManager::Statics::Of(world); }

    /// From a probe scene into the lobby (through the loading scene or straight), until the lobby's first screen is open.
    bool EnterLobby(bool throughLoading = true) {
        world.LoadScene(throughLoading ? "Probe" : "ProbeDirect");
        world.RunFrames(3);
        world.MakeCurrent();
        ZUNT::VR::Morv::SceneTransitioner::Instance()->PlaySceneTransition("Lobby");
        return RunUntil([this] { return Active() == "Lobby" && State().has_value(); }, 3000) > 0;
    }
    /// Until the lobby has faded in.
    bool FadeIn() {
        return RunUntil([this] { return FadedIn(); }, 600) > 0;
    }
    bool FadedIn();

    std::optional<ZUNT::VR::Morv::LobbyStateMachine::LobbyState> State() {
        world.MakeCurrent();
        if (Active() != "Lobby" || !ZUNT::VR::Morv::LobbyManager::HasInstance()) return std::nullopt;
        const ZUNT::VR::Morv::LobbyStateMachine* machine = ZUNT::VR::Morv::LobbyManager::Instance()->StateMachine();
        return machine ? machine->CurrentStateValue() : std::nullopt;
    }
    /// Errors other than those of the screens still to come.
    int OtherErrors() const { return Errors() - Errors(UNBUILT_SCREEN); }
    std::string ErrorText() const {
        std::string lines;
        for (const std::string& line : capture.Texts(Engine::LogSeverity::Error)) lines += line + "\n";
        return lines;
    }
};

inline bool LobbyFixture::FadedIn() {
    const ZUNT::VR::ScreenFader* fader = ZUNT::VR::ScreenFader::HasInstance() ? ZUNT::VR::ScreenFader::Instance() : nullptr;
    return Active() == "Lobby" && fader && !fader->IsFading() && !ZUNT::VR::Fade::Of(world).IsEnabled;
}

} // namespace LobbyTest
