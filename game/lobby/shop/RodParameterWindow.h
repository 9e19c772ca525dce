#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

struct MasterRod;

/// The rod shop's card beside the sample: the rod's name, level, type and
/// ability, and gauges of its power, drag and control.
class RodParameterWindow : public Engine::Component {
public:
    static constexpr int POWER_MAX_PARAMETER = 18000;
    static constexpr int DRAG_MAX_PARAMETER = 420;
    static constexpr int CONTROL_MAX_PARAMETER = 250;
    /// The one ability the card describes; any other reads as none.
    static constexpr int ONLY_SHOW_ABILITY_ID = 13;
    /// The names of the rod types Balance, Attack, Drag and Control.
    static constexpr std::array<int, 4> ROD_TYPE_NAME = {104000, 104001, 104002, 104003};

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Text> rodNameText;
    Engine::Ref<Engine::UI::Text> rodLevelText;
    Engine::Ref<Engine::UI::Text> rodTypeText;
    Engine::Ref<Engine::UI::Text> abilityText;
    /// Filled images, 0 to 1.
    Engine::Ref<Engine::UI::Image> powerGauge;
    Engine::Ref<Engine::UI::Image> dragGauge;
    Engine::Ref<Engine::UI::Image> controllGauge;

    void SetData(const MasterRod& rod);
    void Clear();
};

} // namespace ZUNT::VR::Morv
