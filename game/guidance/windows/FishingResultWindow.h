#pragma once

#include "game/foundation/records/FishInfo.h"
#include "game/guidance/windows/FishingFishDetailCell.h"
#include "game/guidance/windows/FishingUIWindow.h"

namespace ZUNT::VR::Morv {

/// The catch result: the landed fish in detail, riding on the local player's drone.
class FishingResultWindow : public FishingUIWindow {
public:
    // --- scene data -----------------------------------------------------------
    Engine::Ref<FishingFishDetailCell> fishDetail;

    void Setup(const FishInfo& fishInfo, int recordedFishGradePoint);
};

/// The cooler-box count shown after the result: the fish caught so far, and
/// outside competitions how many the box holds ("4/20").
class FishingResultCoolerBoxWindow : public FishingUIWindow {
public:
    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Text> capacityText;

    void SetCapacity(int fishCount, int capacity);
    /// The text for the count: the count alone in a competition, else "count/capacity".
    static std::string CapacityText(int fishCount, int capacity, bool isCompetition);
};

} // namespace ZUNT::VR::Morv
