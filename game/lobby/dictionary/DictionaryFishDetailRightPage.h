#pragma once

#include <vector>

#include "game/foundation/masterdata/MasterFishCollection.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

class FishData;

/// The right page of a caught species' detail: the record sizes and weights
/// with their crowns, how many were caught, where the first was, and the stars.
class DictionaryFishDetailRightPage : public Engine::Component {
public:
    static constexpr float MIN_LENGTH_CROWN_BOUND = 0.1f;
    static constexpr float MAX_LENGTH_CROWN_BOUND = 0.9f;
    static constexpr float MIN_WEIGHT_CROWN_BOUND = 0.1f;
    static constexpr float MAX_WEIGHT_CROWN_BOUND = 0.9f;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Text> maxWeight;
    Engine::Ref<Engine::UI::Text> minWeight;
    Engine::Ref<Engine::UI::Text> maxSize;
    Engine::Ref<Engine::UI::Text> minSize;
    Engine::Ref<Engine::UI::Text> numberOfFish;
    Engine::Ref<Engine::UI::Text> caughtPlace;
    Engine::Ref<Engine::UI::Image> minSizeCrown;
    Engine::Ref<Engine::UI::Image> maxSizeCrown;
    Engine::Ref<Engine::UI::Image> maxWeightCrown;
    Engine::Ref<Engine::UI::Image> minWeightCrown;
    /// Four.
    std::vector<Engine::Ref<Engine::UI::Image>> fishStarImageList;

    /// Without a record the page is left as it is.
    void SetData(const MasterFish& masterFish, const FishData* fishData);
};

} // namespace ZUNT::VR::Morv
