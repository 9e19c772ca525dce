/*
 * Draws one bait cell from its record: OnDataChange sets the picture, the count with its shadow,
 * and the type badge in turn. CountText is static, so the detail pane can format a count without
 * owning a cell.
 */
#include "game/guidance/windows/FishingBaitSelectListItem.h"

#include <string>

#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/guidance/windows/FishingTackleViews.h"

namespace ZUNT::VR::Morv {

void FishingBaitSelectListItem::SetBaitImage(int baitId) {
    FishingTackleViews::SetSprite(baitImage, shadowImage, FishingTackleViews::BaitSprite(baitId));
}

void FishingBaitSelectListItem::SetBaitTypeImage(BaitType baitType) {
    FishingTackleViews::ShowBaitTypeBadge(baitType, naturalTypeImage, artificialTypeImage);
}

std::string FishingBaitSelectListItem::CountText(const BaitData& bait) {
    std::shared_ptr<const MasterBait> master = MasterBaitCollection::Get(bait.Id());
    // A bait without a master entry is treated as not consumed and shows the infinite text,
    // whatever count its record holds.
    return master && master->consumed ? std::to_string(bait.Count()) : FishingTackleViews::INFINITE_COUNT;
}

void FishingBaitSelectListItem::OnDataChange() {
    SetBaitImage(data.Id());
    FishingTackleViews::SetText(baitCountText, shadowCountText, CountText(data));
    std::shared_ptr<const MasterBait> master = MasterBaitCollection::Get(data.Id());
    // Without a master entry the badge falls back to Natural.
    SetBaitTypeImage(master ? master->baitType : BaitType::Natural);
}

} // namespace ZUNT::VR::Morv
