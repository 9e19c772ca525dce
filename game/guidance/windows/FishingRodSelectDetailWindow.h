#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

struct MasterRod;

/// The pane beside the rod list that details the rod under the pointer.
class FishingRodSelectDetailWindow : public Engine::Component {
public:
    static constexpr float MAX_POWER = 18000.0f;
    static constexpr float MAX_DRAG = 420.0f;
    static constexpr float MAX_CONTROL = 250.0f;
    /// The one ability the pane describes; other abilities read as none.
    static constexpr int DESCRIBED_ABILITY_ID = 13;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Text> rodNameText;
    Engine::Ref<Engine::UI::Text> rodLevelText;
    Engine::Ref<Engine::UI::Text> rodTypeText;
    Engine::Ref<Engine::UI::Text> abilityText;
    Engine::Ref<Engine::UI::Image> attackGauge;
    Engine::Ref<Engine::UI::Image> dragGauge;
    Engine::Ref<Engine::UI::Image> controlGauge;

    void SetData(const MasterRod& rod);
};

} // namespace ZUNT::VR::Morv
