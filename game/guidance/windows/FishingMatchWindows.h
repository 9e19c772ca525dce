#pragma once

namespace Engine {
class SceneObject;
class World;
}

namespace ZUNT::VR::Morv {

class FishingTutorialWindow;
class FishingUIManager;

/// The fishing scene's match menus and small windows as the scene lays them
/// out: the global menu, the move confirmation, the cooler-box tips, the rod and
/// bait lists with their detail panes, the notification, one score board
/// per seat and the rod-or-bait chooser. Built under the UI manager's object
/// before it wakes, so its creation finds them.
namespace FishingMatchWindows {

/// Cells on one page of the rod and bait lists.
inline constexpr int TACKLE_CELLS_PER_PAGE = 6;
/// Score boards: one per seat of a full room, the local player's included.
inline constexpr int SCORE_BOARD_COUNT = 6;

void Build(Engine::World& world, FishingUIManager& ui);

/// The tutorial stage's picture panel, one hidden picture for each lesson of the first fish.
FishingTutorialWindow* BuildTutorialWindow(Engine::World& world, Engine::SceneObject* parent);

} // namespace FishingMatchWindows

} // namespace ZUNT::VR::Morv
