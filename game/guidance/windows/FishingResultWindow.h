#pragma once

#include "game/guidance/windows/FishingUIWindow.h"

namespace ZUNT::VR::Morv {

class FishInfo;
class FishingFishDetailCell;

/// The catch result: the landed fish in detail, riding on the local player's drone.
class FishingResultWindow : public FishingUIWindow {
public:
    // --- scene data -----------------------------------------------------------
    Engine::Ref<FishingFishDetailCell> fishDetail;

    void Setup(const FishInfo& fishInfo, int recordedFishGradePoint);
};

} // namespace ZUNT::VR::Morv
