#pragma once

namespace Engine {
class SceneObject;
class World;
} // namespace Engine

namespace ZUNT::VR::Morv {

class LobbyUIManager;

/// Builds the lobby's reading windows under the lobby UI manager's root and
/// hands them to it: the notice, the contact window, the help and the
/// first-visit hint window.
namespace LobbyReadingWindows {

/// Interface strings of their buttons.
inline constexpr int BACK_TEXT_ID = 105001;
inline constexpr int OK_TEXT_ID = 105000;
inline constexpr int BACK_HINT_TEXT_ID = 101004;

void Build(Engine::World& world, Engine::SceneObject& root, LobbyUIManager& ui);

} // namespace LobbyReadingWindows

} // namespace ZUNT::VR::Morv
