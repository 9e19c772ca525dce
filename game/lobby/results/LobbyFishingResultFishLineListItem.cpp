/*
 * Lays out one row of fish cells and settles who controls their scale. New data fills and centres
 * the cells, and SetProgress then scales them by the row's place on the path. PrepareAnimation
 * takes the scale over by setting isAnimate, which stays set until StartAnimation has started the
 * last shown cell and waited for it.
 */
#include "game/lobby/results/LobbyFishingResultFishLineListItem.h"

#include "platform/engine/World.h"
#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/lobby/results/LobbyResultParts.h"

namespace ZUNT::VR::Morv {

void LobbyFishingResultFishLineListItem::OnDataChange() {
    int n = 0;
    for (size_t i = 0; i < fishCellList.size(); ++i) {
        LobbyFishingResultFishCell* cell = fishCellList[i].Get();
        if (!cell) continue;
        if (i < data.size()) {
            const FishingResultNewFishInfo& entry = data[i];
            if (ShowsGrades())
                cell->UpdateFishImage(entry.fishId, entry.oldGrade, entry.newGrade);
            else
                cell->UpdateFishImage(entry.fishId, 0, 0);
            cell->Owner().SetActive(true);
            ++n;
        } else {
            cell->Owner().SetActive(false);
        }
    }
    // The n shown cells share the row's centre: three cells at a gridWidth of 0.2 stand at x =
    // -0.2, 0 and 0.2.
    for (size_t i = 0; i < fishCellList.size(); ++i)
        if (LobbyFishingResultFishCell* cell = fishCellList[i].Get())
            cell->GetTransform().SetLocalPosition(
                Engine::Vector3(static_cast<float>(i) * gridWidth - gridWidth * 0.5f * static_cast<float>(n - 1), 0.0f, 0.0f));
}

void LobbyFishingResultFishLineListItem::SetProgress(float value) {
    CommonScrollListItem::SetProgress(value);
    // Without the isAnimate test, scrolling would overwrite the scale that PrepareAnimation gave
    // the cells.
    if (isAnimate || data.empty()) return;
    // At 1/12 of the path the scale is 2 * sin(15 degrees), about 0.52; at 1/6 it reaches 1 and is
    // capped there.
    const float s = std::min(1.0f, 2.0f * std::sin(std::numbers::pi_v<float> * value));
    for (const auto& ref : fishCellList)
        if (LobbyFishingResultFishCell* cell = ref.Get(); cell && cell->Owner().ActiveSelf())
            cell->GetTransform().SetLocalScale(Engine::Vector3(s, s, 0.0f));
}

void LobbyFishingResultFishLineListItem::PrepareAnimation() {
    isAnimate = true;
    for (const auto& ref : fishCellList)
        if (LobbyFishingResultFishCell* cell = ref.Get()) cell->PrepareAnimation();
}

Engine::Routine LobbyFishingResultFishLineListItem::StartAnimation() {
    for (const auto& ref : fishCellList) {
        LobbyFishingResultFishCell* cell = ref.Get();
        // Hidden cells cost no sound and no wait, so a row of two fish takes two waits, not five.
        if (!cell || !cell->Owner().ActiveSelf()) continue;
        LobbyResultParts::Post(soundEventContainer.Get(), "PlayFishCellEffect");
        cell->StartAnimation();
        co_await Engine::WaitForSeconds{cellAnimationSceonds};
    }
    isAnimate = false;
}

} // namespace ZUNT::VR::Morv
