/*
 * Draws one rod cell from its record whenever the cell's data changes. Picture and badge go
 * through the shared tackle helpers, while the mark compares the rod's water with the region held
 * by the match's resource loader.
 */
#include "game/guidance/windows/FishingRodSelectListItem.h"

#include "game/fishing/match/FishingResourceLoader.h"
#include "game/foundation/masterdata/MasterRegionCollection.h"
#include "game/guidance/windows/FishingTackleViews.h"

namespace ZUNT::VR::Morv {

void FishingRodSelectListItem::SetRodImage(int rodId) {
    FishingTackleViews::SetSprite(rodImage, shadowImage, FishingTackleViews::RodSprite(rodId));
}

void FishingRodSelectListItem::SetRodTypeImage(FishServiceType serviceType) {
    FishingTackleViews::ShowServiceTypeBadge(serviceType, riverTypeImage, seaTypeImage, riverAndSeaTypeImage);
}

// Without a loader or a region there is nothing to compare with, so the rod goes unmarked, as does
// a rod of type None. A river rod is marked where the region is not river, and any other rod where
// it is not sea.
bool FishingRodSelectListItem::IsOtherWater(FishServiceType rodServiceType) {
    if (rodServiceType == FishServiceType::None || !FishingResourceLoader::HasInstance()) return false;
    const std::shared_ptr<const MasterRegion>& region = FishingResourceLoader::Instance()->masterRegion;
    if (!region) return false;
    // A stage of both waters suits every rod.
    return rodServiceType == FishServiceType::River ? !region->IsRiver() : !region->IsSea();
}

void FishingRodSelectListItem::OnDataChange() {
    SetRodImage(data.id);
    SetRodTypeImage(data.serviceType);
    // The result is written both ways, so a cell reused for another rod also loses an old mark.
    if (Engine::SceneObject* mark = parameterDownModel.Get()) mark->SetActive(IsOtherWater(data.serviceType));
}

} // namespace ZUNT::VR::Morv
