#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/interaction/ui/UI3DGroup.h"
#include "game/foundation/records/FishInfo.h"
#include "game/guidance/windows/FishingCatchPageSlider.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

class FishingFishDetailCell;

class FishingPlayer;

/// One caught fish of this match in full, paged fish by fish with touchpad swipes.
class FishingFishDetailWindow : public UI3DGroup {
public:
    using Callback = std::function<void()>;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::SceneObject> arrowLeft;
    Engine::Ref<Engine::SceneObject> arrowRight;
    FishingCatchPageSlider slider;
    Engine::Ref<FishingFishDetailCell> fishDetailCell;
    float cameraDistance = 2.0f;

    Callback onCancel;
    int fishIndex = 0;

    /// fishIndex must name a caught fish (the selected cell's); another is refused with an error.
    void SetData(Callback onCancel, int fishIndex, FishingPlayer& fishingPlayer);
    float GetCameraDistance() const { return cameraDistance; }
    void OnCancelPressed() override;
    bool IsListSwitching() const { return slider.IsSwitching(); }

protected:
    void Tick() override;

private:
    void UpdateFishDetail();
    int FishCount() const;

    std::shared_ptr<std::vector<FishInfo>> fishList;
    Engine::Ref<FishingPlayer> fishingPlayer;
};

} // namespace ZUNT::VR::Morv
