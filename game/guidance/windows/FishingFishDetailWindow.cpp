/*
 * Shows one entry of the player's caught list and moves through it by swipes. SetData takes the
 * list and a start index and draws at once; after that Tick changes fishIndex and hands the slider
 * a callback that redraws through UpdateFishDetail. The index stays within the list because both
 * the start value and each swipe are checked.
 */
#include "game/guidance/windows/FishingFishDetailWindow.h"

#include "framework/core/Debug.h"
#include "game/fishing/player/FishingPlayer.h"
#include "game/foundation/ui/TouchpadInput.h"
#include "game/guidance/windows/FishingFishDetailCell.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

int FishingFishDetailWindow::FishCount() const { return fishList ? static_cast<int>(fishList->size()) : 0; }

void FishingFishDetailWindow::SetData(Callback cancel, int index, FishingPlayer& player) {
    onCancel = std::move(cancel);
    fishingPlayer = &player;
    fishList = player.CaughtFishInfoList();
    if (index < 0 || index >= FishCount()) {
        DEBUG_LOG_ERROR("Caught fish {0} does not exist ({1} caught); the detail shows the first", index, FishCount());
        // With an empty list 0 is out of range too; UpdateFishDetail then leaves the cell as it is
        // and turns both arrows off.
        index = 0;
    }
    fishIndex = index;
    UpdateFishDetail();
}

void FishingFishDetailWindow::UpdateFishDetail() {
    if (fishIndex < FishCount())
        if (FishingFishDetailCell* cell = fishDetailCell.Get()) {
            const FishInfo& fish = (*fishList)[static_cast<size_t>(fishIndex)];
            FishingPlayer* player = fishingPlayer.Get();
            cell->SetData(fish, player ? player->GetRecordedFishGradePoint(fish.fishId) : 0);
        }
    if (Engine::SceneObject* arrow = arrowLeft.Get()) arrow->SetActive(fishIndex > 0);
    if (Engine::SceneObject* arrow = arrowRight.Get()) arrow->SetActive(fishIndex + 1 < FishCount());
}

void FishingFishDetailWindow::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    if (onCancel) onCancel();
}

void FishingFishDetailWindow::Tick() {
    // Swipes during a slide are ignored, so the index moves one fish per slide.
    if (slider.IsSwitching()) return;
    const TouchpadBinding* touchpad = CurrentTouchpad();
    if (!touchpad) return;
    const Engine::Ref<FishingFishDetailWindow> me(this);
    auto refresh = [me] {
        if (me) me->UpdateFishDetail();
    };
    if (touchpad->SwipedLeft()) {
        // An empty list gives 0 >= -1 and returns here as well.
        if (fishIndex >= FishCount() - 1) return;
        // The index changes before the slide starts, because the refresh callback reads it when it
        // runs.
        ++fishIndex;
        slider.Slide(true, refresh);
    } else if (touchpad->SwipedRight()) {
        if (fishIndex <= 0) return;
        --fishIndex;
        slider.Slide(false, refresh);
    }
}

} // namespace ZUNT::VR::Morv
