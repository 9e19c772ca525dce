/*
 * Switches a reusable cell between a fish and an empty state. SetData stores the fish's index and
 * callback and draws through the detail cell's static helpers; Empty undoes both, and OnSelect
 * passes the stored index on.
 */
#include "game/guidance/windows/FishingFishListCell.h"

#include "game/foundation/records/FishInfo.h"
#include "game/foundation/ui/TwinkleStarTable.h"
#include "game/guidance/windows/FishingFishDetailCell.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

void FishingFishListCell::SetData(int index, const FishInfo& fish, SelectCallback select, int recorded) {
    caughtFishIndex = index;
    fishInfo = fish;
    onSelect = std::move(select);
    // Empty may have deactivated the image, and ShowPicture sets only the sprite.
    if (Engine::UI::Image* image = fishImage.Get()) image->Owner().SetActive(true);
    FishingFishDetailCell::ShowPicture(fishImage.Get(), fish);
    FishingFishDetailCell::ShowGrade(twinkleStarTable.Get(), newImage.Get(), updateImage.Get(), fish, recorded);
}

void FishingFishListCell::Empty() {
    // The index and the callback are both cleared, so a press cannot select the fish shown here
    // before.
    caughtFishIndex = -1;
    fishInfo.reset();
    onSelect = nullptr;
    for (Engine::UI::Image* image : {fishImage.Get(), newImage.Get(), updateImage.Get()})
        if (image) image->Owner().SetActive(false);
    if (TwinkleStarTable* stars = twinkleStarTable.Get()) stars->Hide();
}

void FishingFishListCell::OnSelect() {
    if (caughtFishIndex >= 0 && onSelect) onSelect(caughtFishIndex);
}

} // namespace ZUNT::VR::Morv
