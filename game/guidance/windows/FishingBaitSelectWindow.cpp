/*
 * Opens the bait list on a chosen record and keeps the detail pane in step with it. Initialize
 * settles on a valid index, lets the base list set itself up, marks the matching cell, then calls
 * OnSelect itself so the pane is filled before the pointer touches a cell.
 */
#include "game/guidance/windows/FishingBaitSelectWindow.h"
#include "game/guidance/windows/FishingBaitSelectDetailWindow.h"
#include "game/guidance/windows/FishingFishDetailCell.h"

namespace ZUNT::VR::Morv {

void FishingBaitSelectWindow::Initialize(int selectedDataIndex, const std::vector<BaitData>& list) {
    if (list.empty()) {
        // Returning here keeps dataList from being indexed while empty; the pane is left as it
        // was.
        FishingTackleListUI::Initialize(0, list);
        return;
    }
    // An index outside the list (no record of the equipped bait) opens on the first bait.
    const int selected = selectedDataIndex >= 0 && selectedDataIndex < static_cast<int>(list.size()) ? selectedDataIndex : 0;
    FishingTackleListUI::Initialize(selected, list);
    const int selectedId = dataList[static_cast<size_t>(selected)].Id();
    // Cells are matched by bait id, not by their place on the page, and inactive cells are
    // skipped.
    if (FishingBaitSelectListPage* page = activePage.Get())
        for (const auto& ref : page->GetItemList())
            if (FishingBaitSelectListItem* cell = ref.Get(); cell && cell->Owner().ActiveSelf())
                cell->SetSelectedImage(cell->GetData().Id() == selectedId);
    OnSelect(dataList[static_cast<size_t>(selected)]);
}

void FishingBaitSelectWindow::OnSelect(const BaitData& bait) {
    if (FishingBaitSelectDetailWindow* detail = detailWindow.Get()) detail->SetData(bait);
}

} // namespace ZUNT::VR::Morv
