#pragma once

#include <string_view>

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

class FishingUIManager;
class FishingCeremonyManager;

/// The fishing scene's ceremony data, built in code: the ranking board and the
/// four ceremony panels under the fishing UI manager, and the ceremony manager
/// with its podium, trophies, crackers, effects, sounds and anchors.
class FishingCeremonyTemplates {
public:
    /// Where the ceremony's effects are registered ({0} is the effect's name).
    static constexpr std::string_view EFFECT_PATH_FORMAT = "Effects/Ceremony/{0}";
    static constexpr int BOARD_COLUMN_COUNT = 6;
    static constexpr int HOLD_OBJECT_COUNT = 3;
    static constexpr int FIREWORKS_COUNT = 3;
    /// Places whose merit and medal-splash effects exist (rooms hold six players).
    static constexpr int EFFECT_RANK_COUNT = 6;
    static constexpr int MEDAL_DIGIT_SLOTS = 2;

    /// The ceremony's effect templates.
    static void Register(Engine::World& world);
    /// The board and the panels under the manager's object, set on the manager; build
    /// them while that object is inactive, so its creation finds them.
    static void BuildPanels(Engine::World& world, FishingUIManager& ui);
    /// The ceremony manager's object and everything it stages.
    static FishingCeremonyManager* BuildCeremony(Engine::World& world);
};

} // namespace ZUNT::VR::Morv
