#pragma once

#include <string>
#include <string_view>

#include "game/foundation/scene/MorvScene.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// The root of the fishing scene "Fishing". Its opening pass, in the dark,
/// makes sure the fishing resources are loaded, adds the event's stage, makes
/// sure there is a room (an offline "Debug" room when there is none: single
/// events and the tutorial), runs the match start-up and stands the rigs at
/// the local player's seat. Leaving takes the match apart, disconnects and
/// changes to the lobby.
class FishingScene : public MorvScene<FishingScene> {
public:
    static constexpr std::string_view SCENE_NAME = "Fishing";
    static constexpr std::string_view LOBBY_SCENE_NAME = "Lobby";
    static constexpr std::string_view DEBUG_ROOM_NAME = "Debug";

    // --- scene data -------------------------------------------------------------
    /// The guide object that SetupTutorialNavigatorPosition places on the local player's boat.
    Engine::Ref<Engine::Transform> tutorialNavigator;

    // --- state ------------------------------------------------------------------
    /// Set once, by the first MoveLobbyScene.
    bool leaving = false;

    /// Leaves the match for the lobby; every call after the first is ignored.
    void MoveLobbyScene();
    /// Leaves the match for that scene, without the guard of MoveLobbyScene.
    void Leave(std::string sceneName);
    /// Stops the award-ceremony ambience; run once before the next scene change.
    void OnBeforeSceneChange();
    /// Fades the screen in over 1 s.
    void FadeIn();
    /// Puts the tutorial guide on the local player's boat, facing the player's place.
    void SetupTutorialNavigatorPosition();

    /// The scene "Fishing": its root, the match's managers and network object, the guide and the sound banks.
    static void RegisterScene(Engine::World& world);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    Engine::Routine RunPreFadeInProcess() override;
    void OnTeardown() override;

private:
    Engine::Routine LeaveRoutine(std::string sceneName);
};

} // namespace ZUNT::VR::Morv
