#pragma once

#include <string>

#include "game/guidance/windows/FishingUIWindow.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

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
