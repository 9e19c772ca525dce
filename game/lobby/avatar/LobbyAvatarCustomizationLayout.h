#pragma once

namespace Engine {
class SceneObject;
class World;
} // namespace Engine

namespace ZUNT::VR::Morv {

class LobbyUIManager;

/// The avatar customisation screen as authored: its root under the lobby's
/// windows, the item panel with the category buttons, the item and flag
/// grids, the page arrows, the skin-tone and tint buttons and the flag, and
/// the anchor ahead of the player where the avatar stands meanwhile.
namespace LobbyAvatarCustomizationLayout {

/// Items per page of the item grid (columns × rows) and of the flag grid.
inline constexpr int ITEM_COLUMNS = 3;
inline constexpr int ITEM_ROWS = 1;
inline constexpr int FLAG_COLUMNS = 6;
inline constexpr int FLAG_ROWS = 2;

/// Builds the screen under root and hands it to the UI manager; built before the manager wakes.
void Build(Engine::World& world, Engine::SceneObject& root, LobbyUIManager& ui);

} // namespace LobbyAvatarCustomizationLayout

} // namespace ZUNT::VR::Morv
