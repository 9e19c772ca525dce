/*
 * Opens the rod list on a given rod and keeps the detail pane in step with it. The base list
 * builds the pages first; the cells of the active page are then marked and the pane filled.
 */
#include "game/guidance/windows/FishingRodSelectWindow.h"
#include "game/guidance/windows/FishingRodSelectDetailWindow.h"

namespace ZUNT::VR::Morv {

void FishingRodSelectWindow::Initialize(int selectedDataIndex, const std::vector<MasterRod>& list) {
    if (list.empty()) {
        FishingTackleListUI::Initialize(0, list);
        return;
    }
    // An index outside the list (no record of the equipped rod) opens on the first rod.
    const int selected = selectedDataIndex >= 0 && selectedDataIndex < static_cast<int>(list.size()) ? selectedDataIndex : 0;
    FishingTackleListUI::Initialize(selected, list);
    // Read after the base Initialize, since dataList must already hold the list in the same order.
    // Cells are matched by rod id because a cell's place on its page differs from the index in the
    // whole list.
    const int selectedId = dataList[static_cast<size_t>(selected)].id;
    if (FishingRodSelectListPage* page = activePage.Get())
        for (const auto& ref : page->GetItemList())
            if (FishingRodSelectListItem* cell = ref.Get(); cell && cell->Owner().ActiveSelf())
                cell->SetSelectedImage(cell->GetData().id == selectedId);
    OnSelect(dataList[static_cast<size_t>(selected)]);
}

void FishingRodSelectWindow::OnSelect(const MasterRod& rod) {
    if (FishingRodSelectDetailWindow* detail = detailWindow.Get()) detail->SetData(rod);
}

} // namespace ZUNT::VR::Morv
