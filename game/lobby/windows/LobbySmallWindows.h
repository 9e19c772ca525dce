#pragma once

namespace Engine {
class SceneObject;
class World;
} // namespace Engine

namespace ZUNT::VR::Morv {

class LobbyUIManager;

/// Builds the lobby's general-purpose windows under the lobby UI manager's
/// root and hands them to it: the message window and its large twin, the
/// yes/no confirmation and the equip hint.
namespace LobbySmallWindows {

/// Interface strings of their buttons and of the equip hint's message.
inline constexpr int OK_TEXT_ID = 105000;
inline constexpr int YES_TEXT_ID = 105000;
inline constexpr int NO_TEXT_ID = 105008;
inline constexpr int EQUIP_TEXT_ID = 105009;

void Build(Engine::World& world, Engine::SceneObject& root, LobbyUIManager& ui);

} // namespace LobbySmallWindows

} // namespace ZUNT::VR::Morv
