#pragma once

#include "game/foundation/masterdata/MasterTypes.h"
#include "game/foundation/ui/FishingTackleListItem.h"
#include "game/foundation/ui/FishingTackleListPage.h"
#include "game/foundation/userdata/PlayerData.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// One owned bait of the in-match bait list: its picture, its count ("∞" for a
/// bait casting does not use up) and its type badge.
class FishingBaitSelectListItem : public FishingTackleListItem<BaitData> {
public:
    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Image> baitImage;
    Engine::Ref<Engine::UI::Image> shadowImage;
    Engine::Ref<Engine::UI::Text> baitCountText;
    Engine::Ref<Engine::UI::Text> shadowCountText;
    Engine::Ref<Engine::SceneObject> artificialTypeImage;
    Engine::Ref<Engine::SceneObject> naturalTypeImage;

    virtual void SetBaitImage(int baitId);
    void SetBaitTypeImage(BaitType baitType);

    /// The record's count for a consumed bait, "∞" for any other.
    static std::string CountText(const BaitData& bait);

protected:
    void OnDataChange() override;
};

class FishingBaitSelectListPage : public FishingTackleListPage<FishingBaitSelectListItem, BaitData> {};

} // namespace ZUNT::VR::Morv
