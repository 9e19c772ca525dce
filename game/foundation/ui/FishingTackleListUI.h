#pragma once

#include <vector>

#include "game/foundation/ui/CommonPagingListUI.h"
#include "game/foundation/ui/FishingTackleListItem.h"
#include "game/foundation/ui/FishingTackleListPage.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

/// A paging list of tackle shown in front of the player during a match:
/// previous and next buttons shown only where there is a page to go to, a
/// slide sound on every page turn, and its distance from the camera.
template <class TPage, class TCell, class TData>
class FishingTackleListUI : public CommonPagingListUI<TPage, TCell, TData> {
    using Base = CommonPagingListUI<TPage, TCell, TData>;

public:
    static constexpr const char* PLAY_ON_SLIDE = "PlayOnSlide";

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::SceneObject> prevButton;
    Engine::Ref<Engine::SceneObject> nextButton;
    /// The window's distance from the camera where the fishing UI places it.
    float cameraDistance = 0.0f;

    void Initialize(int selectedDataIndex, const std::vector<TData>& list) override {
        Base::Initialize(selectedDataIndex, list);
        UpdateNextAndPrevButton();
    }
    /// The slide sound plays for every turn asked for, also one ignored during a running switch.
    void Switch(int target) override {
        const bool turning = target != this->pageIndex;
        Base::Switch(target);
        if (turning) this->PlaySE(PLAY_ON_SLIDE);
    }
    void OnFinishedSwitch() override {
        Base::OnFinishedSwitch();
        UpdateNextAndPrevButton();
    }
    virtual void UpdateNextAndPrevButton() {
        const bool hasNext = this->pageItemCount * (this->pageIndex + 1) < static_cast<int>(this->dataList.size());
        if (Engine::SceneObject* next = nextButton.Get()) next->SetActive(hasNext);
        if (Engine::SceneObject* prev = prevButton.Get()) prev->SetActive(this->pageIndex > 0);
    }
    float GetCameraDistance() const { return cameraDistance; }
};

} // namespace ZUNT::VR::Morv
