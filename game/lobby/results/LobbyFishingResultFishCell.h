#pragma once

#include <vector>

#include "framework/core/tween/ScaleTweener.h"
#include "game/foundation/ui/TwinkleStarTable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"

namespace ZUNT::VR::Morv {

/// One fish picture of the new-fish and grade screens: the species' sprite
/// and shadow over the background of its rarity, and (where the cell has
/// them) its grade stars, those earned by this match twinkling.
class LobbyFishingResultFishCell : public Engine::Component {
public:
    static constexpr int RARITY_COUNT = 5;

    // --- scene data -----------------------------------------------------------
    /// One per rarity, 1 to 5.
    std::vector<Engine::Ref<Engine::SceneObject>> backgroundImage;
    Engine::Ref<Engine::UI::Image> fishImage;
    Engine::Ref<Engine::UI::Image> fishShadowImage;
    Engine::Ref<ScaleTweener> scaleTweener;
    /// Optional.
    Engine::Ref<TwinkleStarTable> twinkleStarTable;

    void UpdateFishImage(int fishId, int oldStarCount, int newStarCount);
    /// Scale zero, ready to grow in.
    void PrepareAnimation();
    void StartAnimation();
    void OnFinishAnimation() {}
};

} // namespace ZUNT::VR::Morv
