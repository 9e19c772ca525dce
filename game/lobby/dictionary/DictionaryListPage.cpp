/*
 * Fills the page's existing cells from the species list by position, activating a cell before
 * handing it its fish; empty cell references are skipped and species beyond the last cell are
 * dropped.
 */
#include "game/lobby/dictionary/DictionaryListPage.h"

namespace ZUNT::VR::Morv {

void DictionaryListPage::SetData(const DictionaryFish::SubmitFish& onSubmitFish,
                                 const std::vector<std::shared_ptr<const MasterFish>>& fish) {
    for (size_t i = 0; i < fishList.size(); ++i) {
        DictionaryFish* cell = fishList[i].Get();
        if (!cell) continue;
        const bool shown = i < fish.size();
        cell->Owner().SetActive(shown);
        if (shown) cell->SetData(onSubmitFish, fish[i]);
    }
}

} // namespace ZUNT::VR::Morv
