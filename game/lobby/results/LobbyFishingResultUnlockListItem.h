#pragma once

#include <functional>

#include "framework/core/tween/ScaleTweener.h"
#include "game/foundation/FishingResultLevelReward.h"
#include "game/foundation/ui/CommonScrollListItem.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// One reward of the unlock screen: what opened or came into the shop, and its icon.
class LobbyFishingResultUnlockListItem : public CommonScrollListItem<FishingResultLevelReward> {
public:
    using Callback = std::function<void()>;
    static constexpr float ROW_SCALE = 0.001f;
    static constexpr int SHOP_ITEM_TEXT_ID = 203000;
    static constexpr int EVENT_TEXT_ID = 203001;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Text> descriptionText;
    Engine::Ref<Engine::UI::Image> iconImage;
    Engine::Ref<ScaleTweener> scaleTweener;

    // --- state ----------------------------------------------------------------
    bool isAnimate = false;
    Callback onFinishAnimation;

    /// Unless it is growing in: scaled by the list, nothing at both ends of the path.
    void SetProgress(float value) override;
    /// Hidden (scale zero) until its turn.
    void InitAnimation();
    /// Grows to its resting scale, then onFinish.
    void StartAnimation(Callback onFinish);
    void OnFinishAnimation();
    void ClearAnimation() { isAnimate = false; }

protected:
    void OnDataChange() override;
};

} // namespace ZUNT::VR::Morv
