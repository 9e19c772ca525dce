#pragma once

#include <string>
#include <string_view>

#include "framework/core/sound/SoundEventContainer.h"
#include "game/foundation/scene/MorvScene.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// The root of the lobby scene "Lobby". In the dark it loads its sound banks
/// and (unless the scene change brought them) its resources, localises its
/// windows, starts the guide and the lobby state machine, which opens the
/// first screen, and builds the player's avatar; then the lobby music plays.
/// It leaves for the fishing scene, the title and the aquariums.
class LobbyNetworkPlayer;

class LobbyScene : public MorvScene<LobbyScene> {
public:
    static constexpr std::string_view SCENE_NAME = "Lobby";
    static constexpr std::string_view FISHING_SCENE_NAME = "Fishing";
    static constexpr std::string_view TITLE_SCENE_NAME = "Title";
    static constexpr std::string_view AQUARIUM_RIVER_SCENE_NAME = "Aquarium_river";
    static constexpr std::string_view AQUARIUM_SEA_SCENE_NAME = "Aquarium_sea";

    // --- scene data -------------------------------------------------------------
    /// The lobby's own sounds: "PlayLobby", "StopLobby", "PlayAmbience".
    Engine::Ref<SoundEventContainer> soundEventContainer;
    /// First-visit hint windows are shown only when set.
    bool isTutorialEnabled = true;
    /// The local player's networked lobby player, once it exists.
    Engine::Ref<LobbyNetworkPlayer> self;

    /// Ends this visit's result, then plays the transition to that scene.
    void GoToNextScene(std::string_view sceneName);
    void GoToFishingScene() { GoToNextScene(FISHING_SCENE_NAME); }
    void GoToTitleScene() { GoToNextScene(TITLE_SCENE_NAME); }
    void GoToAquariumRiverScene() { GoToNextScene(AQUARIUM_RIVER_SCENE_NAME); }
    void GoToAquariumSeaScene() { GoToNextScene(AQUARIUM_SEA_SCENE_NAME); }

    void PlayAmbienceSound();
    void StopLobbySound();

    /// The scene "Lobby": its root, managers, windows, banks, fader and transition table.
    static void RegisterScene(Engine::World& world);

protected:
    /// The scene root's teardown, then the end of a resource loader a preload kept for the lobby.
    void OnTeardown() override;
    /// The base's first frame, then the hands of ready controllers, the volumes and the voice language.
    void OnFirstFrame() override;
    Engine::Routine RunPreFadeInProcess() override;
    /// Gaze objects respond from here on.
    void OnFadeInFinished() override;

private:
    void PostSound(std::string_view eventName);
};

} // namespace ZUNT::VR::Morv
