#pragma once

#include <vector>

#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/foundation/ui/FishingTackleListUI.h"
#include "game/guidance/windows/FishingRodSelectListItem.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

class FishingRodSelectDetailWindow;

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
