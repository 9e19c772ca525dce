#pragma once

#include <vector>

#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/foundation/ui/FishingTackleListUI.h"
#include "game/guidance/windows/FishingRodSelectListItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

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

/// The in-match list of the owned rods, opened on the page of the equipped one
/// with its details shown; submitting a cell hands its rod to onSubmit.
class FishingRodSelectWindow
    : public FishingTackleListUI<FishingRodSelectListPage, FishingRodSelectListItem, MasterRod> {
public:
    Engine::Ref<FishingRodSelectDetailWindow> detailWindow;

    /// The page of the selected rod, its cells told which one is equipped, its details in the pane.
    void Initialize(int selectedDataIndex, const std::vector<MasterRod>& list) override;
    /// The pane shows the rod under the pointer.
    void OnSelect(const MasterRod& rod) override;
};

} // namespace ZUNT::VR::Morv
