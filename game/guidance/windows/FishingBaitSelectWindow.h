#pragma once

#include <vector>

#include "game/foundation/ui/FishingTackleListUI.h"
#include "game/foundation/userdata/PlayerData.h"
#include "game/guidance/windows/FishingBaitSelectListItem.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

class FishingBaitSelectDetailWindow;

/// The in-match list of the owned bait, opened on the page of the equipped one
/// with its details shown; submitting a cell hands its record to onSubmit.
class FishingBaitSelectWindow
    : public FishingTackleListUI<FishingBaitSelectListPage, FishingBaitSelectListItem, BaitData> {
public:
    Engine::Ref<FishingBaitSelectDetailWindow> detailWindow;

    /// The page of the selected bait, its cells told which one is equipped, its details in the pane.
    void Initialize(int selectedDataIndex, const std::vector<BaitData>& list) override;
    /// The pane shows the bait under the pointer.
    void OnSelect(const BaitData& bait) override;
};

} // namespace ZUNT::VR::Morv
