#pragma once

#include "platform/engine/MathTypes.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// The lobby scene as authored: its managers, sound banks and sounds, the
/// windows under the lobby UI manager, the fader and the transition table.
namespace LobbySceneLayout {

/// The windows stand this far ahead of the camera anchor, their centre at this height.
inline constexpr float WINDOW_DISTANCE = 2.0f;
inline constexpr float WINDOW_HEIGHT = 1.2f;
/// Where the guide stands.
inline const Engine::Vector3 NAVIGATOR_POSITION{-1.4f, 0.0f, 2.4f};

/// Builds the scene "Lobby" into the world.
void Build(Engine::World& world);

} // namespace LobbySceneLayout

} // namespace ZUNT::VR::Morv
