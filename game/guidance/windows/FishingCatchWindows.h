#pragma once

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

class FishingUIManager;

/// The fishing scene's catch windows, built into the scene and handed to its UI
/// manager: the fight's battle circle and fish life gauge, the catch result and cooler-box count panels,
/// and the caught-fish list and detail groups.
class FishingCatchWindows {
public:
    /// Grade stars per row (the highest grade point).
    static constexpr int STAR_COUNT = 4;
    /// Cells on one page of the caught-fish list.
    static constexpr int LIST_CELL_COUNT = 6;
    /// Seconds of a panel's show and hide animations.
    static constexpr float PANEL_ANIMATION_SECONDS = 0.25f;
    /// Metres the battle circle floats above the water at the hook.
    static constexpr float BATTLE_CIRCLE_HEIGHT = 0.02f;

    /// Builds every catch window under the UI manager's object and sets the manager's references.
    static void Build(Engine::World& world, FishingUIManager& manager);
};

} // namespace ZUNT::VR::Morv
