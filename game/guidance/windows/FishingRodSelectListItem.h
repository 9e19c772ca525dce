#pragma once

#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/foundation/ui/FishingTackleListItem.h"
#include "game/foundation/ui/FishingTackleListPage.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"

namespace ZUNT::VR::Morv {

/// One rod of the in-match rod list: its picture, its water badge, and a mark
/// when the rod is made for the other water than this stage's.
class FishingRodSelectListItem : public FishingTackleListItem<MasterRod> {
public:
    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Image> rodImage;
    Engine::Ref<Engine::UI::Image> shadowImage;
    Engine::Ref<Engine::SceneObject> riverTypeImage;
    Engine::Ref<Engine::SceneObject> seaTypeImage;
    Engine::Ref<Engine::SceneObject> riverAndSeaTypeImage;
    /// The rod is made for the other water (a river rod on the sea, or the reverse).
    Engine::Ref<Engine::SceneObject> parameterDownModel;

    void SetRodImage(int rodId);
    void SetRodTypeImage(FishServiceType serviceType);

    /// Whether a rod for that water fishes below its best on this match's stage.
    static bool IsOtherWater(FishServiceType rodServiceType);

protected:
    void OnDataChange() override;
};

class FishingRodSelectListPage : public FishingTackleListPage<FishingRodSelectListItem, MasterRod> {};

} // namespace ZUNT::VR::Morv
