#pragma once

#include <functional>
#include <optional>

#include "game/foundation/records/FishInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace ZUNT::VR::Morv {

class TwinkleStarTable;

/// One cell of the caught-fish list's page: the fish's picture, stars and
/// marks, or nothing (an empty cell, index −1) past the end of the catch.
class FishingFishListCell : public Engine::Component {
public:
    using SelectCallback = std::function<void(int)>;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Image> fishImage;
    Engine::Ref<Engine::UI::Image> newImage;
    Engine::Ref<Engine::UI::Image> updateImage;
    Engine::Ref<TwinkleStarTable> twinkleStarTable;

    int caughtFishIndex = -1;
    SelectCallback onSelect;
    std::optional<FishInfo> fishInfo;

    void SetData(int caughtFishIndex, const FishInfo& fishInfo, SelectCallback onSelect, int recordedFishGradePoint);
    void Empty();
    /// The cell's button: selects its fish; an empty cell does nothing.
    void OnSelect();
};

} // namespace ZUNT::VR::Morv
