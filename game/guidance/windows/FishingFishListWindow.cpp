/*
 * Lays the caught list out over a fixed set of cells, one page at a time. SetData takes the list,
 * totals the grade gain, corrects the page and draws; Tick turns pages on swipes and redraws
 * through the slider's callback. A chosen cell reports its index in the whole list, which goes on
 * to onSelect.
 */
#include "game/guidance/windows/FishingFishListWindow.h"

#include <string>

#include "game/fishing/player/FishingPlayer.h"
#include "game/foundation/ui/TouchpadInput.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

int FishingFishListWindow::TotalUpdateGradePoint(const std::vector<FishInfo>& fish, const std::function<int(int)>& recorded) {
    std::map<int, int> best;
    int total = 0;
    for (const FishInfo& info : fish) {
        auto [it, added] = best.try_emplace(info.fishId, 0);
        // The record is asked for once per species; from then on the map holds the best grade so
        // far.
        if (added) it->second = recorded(info.fishId);
        const int grade = info.GetGradePoint();
        if (grade > it->second) {
            // Only the rise over the best so far counts. With a record of 2, catches of grade 3, 5
            // and 4 add 1, 2 and 0, together 3, which is the best catch less the record.
            total += grade - it->second;
            it->second = grade;
        }
    }
    return total;
}

void FishingFishListWindow::SetData(SelectCallback select, Callback cancel, FishingPlayer& player) {
    onSelect = std::move(select);
    onCancel = std::move(cancel);
    fishingPlayer = &player;
    fishList = player.CaughtFishInfoList();
    // The lambda takes a Ref rather than the reference, and a player that is gone counts as a
    // record of 0.
    const Engine::Ref<FishingPlayer> p(&player);
    const int total = fishList ? TotalUpdateGradePoint(*fishList, [p](int fishId) { return p ? p->GetRecordedFishGradePoint(fishId) : 0; }) : 0;
    if (Engine::UI::Text* text = totalUpdateGradePointText.Get()) text->text = std::to_string(total);
    // A catch since the last showing may leave the kept page past the end.
    pageIndex = std::clamp(pageIndex, 0, std::max(PageCount() - 1, 0));
    UpdateFishList();
}

size_t FishingFishListWindow::FishCount() const { return fishList ? fishList->size() : 0; }

int FishingFishListWindow::PageCount() const {
    const size_t n = fishCellList.size();
    // Rounds up, so a partly filled page counts: 13 fish on 6 cells give 18 / 6 = 3 pages. Without
    // cells it returns 0 and avoids the division.
    return n == 0 ? 0 : static_cast<int>((FishCount() + n - 1) / n);
}

void FishingFishListWindow::UpdateFishList() {
    const size_t n = fishCellList.size();
    const Engine::Ref<FishingFishListWindow> me(this);
    for (size_t i = 0; i < n; ++i) {
        FishingFishListCell* cell = fishCellList[i].Get();
        if (!cell) continue;
        // With 6 cells, page 2 starts at index 12; of 13 fish only its first cell is filled and
        // the other five are emptied.
        const size_t index = n * static_cast<size_t>(pageIndex) + i;
        if (index < FishCount()) {
            const FishInfo& fish = (*fishList)[index];
            FishingPlayer* player = fishingPlayer.Get();
            cell->SetData(static_cast<int>(index), fish, [me](int selected) { if (me) me->OnSelectFish(selected); },
                          player ? player->GetRecordedFishGradePoint(fish.fishId) : 0);
        } else {
            cell->Empty();
        }
    }
    if (Engine::SceneObject* arrow = arrowLeft.Get()) arrow->SetActive(pageIndex > 0);
    // Shown while the first index of the next page still names a fish.
    if (Engine::SceneObject* arrow = arrowRight.Get()) arrow->SetActive(n * static_cast<size_t>(pageIndex + 1) < FishCount());
}

void FishingFishListWindow::OnSelectFish(int index) {
    if (onSelect) onSelect(index);
}

void FishingFishListWindow::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    if (onCancel) onCancel();
}

void FishingFishListWindow::Tick() {
    // A slide in progress blocks further swipes, so each slide stands for one page.
    if (slider.IsSwitching()) return;
    const TouchpadBinding* touchpad = CurrentTouchpad();
    if (!touchpad) return;
    const Engine::Ref<FishingFishListWindow> me(this);
    auto refresh = [me] {
        if (me) me->UpdateFishList();
    };
    if (touchpad->SwipedLeft()) {
        // Without any page this compares 0 >= -1 and returns, so the index stays at 0.
        if (pageIndex >= PageCount() - 1) return;
        ++pageIndex;
        slider.Slide(true, refresh);
    } else if (touchpad->SwipedRight()) {
        if (pageIndex <= 0) return;
        --pageIndex;
        slider.Slide(false, refresh);
    }
}

} // namespace ZUNT::VR::Morv
