#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/scene/SceneTransitioner.h"
#include "platform/engine/MathTypes.h"

namespace Engine {
class Transform;
class World;
} // namespace Engine

namespace ZUNT::VR::Morv {

/// Helpers for the builders of the game scenes: the objects every game scene
/// holds beside its root, and the common kinds of transition rows.
namespace GameSceneParts {

/// Places the scene's screen fader (the screen is covered from the scene's
/// creation on) and its transitioner with the given table.
SceneTransitioner* AddFaderAndTransitioner(Engine::World& world,
                                           std::vector<SceneTransitioner::SceneTransitionEvent> rows);

/// A row to sceneName: a 1 s fade-out in black, straight there or through the loading scene.
SceneTransitioner::SceneTransitionEvent TransitionTo(std::string sceneName, bool throughLoadingScene);

/// Where the lobby registers the template of its preload request, which every row into the lobby carries.
inline constexpr std::string_view LOBBY_PRELOAD_REQUEST_TEMPLATE_PATH = "Prefabs/PreloadRequest/LobbyPreloadRequest";
/// A row to "Lobby" carrying the lobby's preload request (when the lobby has registered it): the change
/// into the lobby settles the last match's result and loads the lobby's resources.
SceneTransitioner::SceneTransitionEvent TransitionToLobby(Engine::World& world, bool throughLoadingScene);

/// An object of the scene where the camera rig is placed at the first frame.
Engine::Transform* AddCameraAnchor(Engine::World& world, const Engine::Vector3& position, float yawDegrees);

} // namespace GameSceneParts

} // namespace ZUNT::VR::Morv
