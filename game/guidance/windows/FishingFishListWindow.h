#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/interaction/ui/UI3DGroup.h"
#include "game/foundation/records/FishInfo.h"
#include "game/guidance/windows/FishingCatchPageSlider.h"
#include "game/guidance/windows/FishingFishListCell.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

class FishingPlayer;

/// The fish caught in this match, one page of cells at a time, paged by
/// touchpad swipes; it also shows how many grade points the catch adds to the
/// player's records. The list is the player's own caught list, read live.
class FishingFishListWindow : public UI3DGroup {
public:
    using SelectCallback = std::function<void(int)>;
    using Callback = std::function<void()>;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::SceneObject> arrowLeft;
    Engine::Ref<Engine::SceneObject> arrowRight;
    FishingCatchPageSlider slider;
    /// The cells of one page, in display order; their number is the page size.
    std::vector<Engine::Ref<FishingFishListCell>> fishCellList;
    Engine::Ref<Engine::UI::Text> totalUpdateGradePointText;
    float cameraDistance = 2.0f;

    SelectCallback onSelect;
    Callback onCancel;
    /// Kept between showings.
    int pageIndex = 0;

    void SetData(SelectCallback onSelect, Callback onCancel, FishingPlayer& fishingPlayer);
    float GetCameraDistance() const { return cameraDistance; }
    void OnSelectFish(int index);
    void OnCancelPressed() override;
    int PageCount() const;
    bool IsListSwitching() const { return slider.IsSwitching(); }

    /// The grade points the catch adds over the records: per species, its best fish against the recorded grade.
    static int TotalUpdateGradePoint(const std::vector<FishInfo>& fishList, const std::function<int(int)>& recordedGradePoint);

protected:
    void Tick() override;

private:
    void UpdateFishList();
    size_t FishCount() const;

    std::shared_ptr<std::vector<FishInfo>> fishList;
    Engine::Ref<FishingPlayer> fishingPlayer;
};

} // namespace ZUNT::VR::Morv
