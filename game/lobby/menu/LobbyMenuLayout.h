#pragma once

#include "platform/engine/MathTypes.h"

namespace Engine {
class SceneObject;
class World;
} // namespace Engine

namespace ZUNT::VR::Morv {

class LobbyLock;
class LobbyManager;
class LobbyUIManager;

/// The lobby's menu as authored: the turntable of four counters ahead of the
/// player (the fishing counter with its globe and shutter), the meter beside
/// it, the sky, and the menu's windows under the lobby UI manager's root:
/// the fishing counter's window, the globe held up, the mode window, the
/// competition list and its information panel.
namespace LobbyMenuLayout {

/// Where the turntable turns, ahead of the player.
inline const Engine::Vector3 TURNTABLE_POSITION{0.0f, 0.0f, 3.2f};
/// The fishing counter's globe anchor, in the counter.
inline const Engine::Vector3 COUNTER_MAP_POSITION{0.0f, 1.0f, -1.2f};
/// The held-up globe, from the windows' root.
inline const Engine::Vector3 HELD_MAP_POSITION{0.0f, 0.0f, -0.6f};
/// Radius of the region markers on the full-size globe.
inline constexpr float MARKER_RADIUS = 0.3f;

/// A padlock (hidden) at position under parent, as the globe, the competitions and the shops' cells show it.
LobbyLock* BuildLock(Engine::World& world, Engine::SceneObject& parent, const char* name, const Engine::Vector3& position);
/// The turntable and meter, handed to the manager; built before the manager wakes.
void BuildCounters(Engine::World& world, LobbyManager& manager);
/// The menu's windows under the root, handed to the UI manager; built before it wakes.
void BuildWindows(Engine::World& world, Engine::SceneObject& root, LobbyUIManager& ui, LobbyManager& manager);

} // namespace LobbyMenuLayout

} // namespace ZUNT::VR::Morv
