/*
 * Fills a reward row with its text and icon, and takes the row's scale from two sources in turn.
 * While isAnimate is set, the grow-in owns the scale and scrolling leaves it alone;
 * OnFinishAnimation hands it back to SetProgress. InitAnimation has to come before StartAnimation,
 * which does not set the flag itself.
 */
#include "game/lobby/results/LobbyFishingResultUnlockListItem.h"

#include "platform/engine/World.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "platform/engine/Format.h"

namespace ZUNT::VR::Morv {

void LobbyFishingResultUnlockListItem::OnDataChange() {
    if (Engine::UI::Text* text = descriptionText.Get()) {
        const std::string format = SystemStringsUtils::GetString(data.IsRewardEvent() ? EVENT_TEXT_ID : SHOP_ITEM_TEXT_ID);
        text->text = Engine::TryFormat(format, data.GetName()).value_or(format);
    }
    if (Engine::UI::Image* icon = iconImage.Get()) icon->sprite = data.GetIconSprite();
}

void LobbyFishingResultUnlockListItem::SetProgress(float value) {
    CommonScrollListItem::SetProgress(value);
    if (isAnimate) return;
    // Full size over the middle two thirds of the path, where the doubled sine reaches 1 and is
    // capped: 0.5 gives 1, while 0.05 gives about 0.31.
    const float s = std::min(1.0f, 2.0f * std::sin(std::numbers::pi_v<float> * value));
    GetTransform().SetLocalScale(Engine::Vector3(ROW_SCALE * s));
}

void LobbyFishingResultUnlockListItem::InitAnimation() {
    isAnimate = true;
    GetTransform().SetLocalScale(Engine::Vector3(0.0f));
}

void LobbyFishingResultUnlockListItem::StartAnimation(Callback onFinish) {
    onFinishAnimation = std::move(onFinish);
    ScaleTweener* grow = scaleTweener.Get();
    if (!grow) {
        GetTransform().SetLocalScale(Engine::Vector3(ROW_SCALE));
        OnFinishAnimation();
        return;
    }
    grow->SetTarget(&GetTransform());
    grow->SetFromToValues(Engine::Vector3(0.0f), Engine::Vector3(ROW_SCALE));
    // The callback holds a reference and tests it, in case the row is gone when the tween ends.
    grow->PlayForward([self = Engine::Ref(this)] {
        if (self) self->OnFinishAnimation();
    });
}

void LobbyFishingResultUnlockListItem::OnFinishAnimation() {
    isAnimate = false;
    // Emptied before the call, so a callback that starts another animation does not get its new
    // callback wiped.
    if (Callback finish = std::exchange(onFinishAnimation, nullptr)) finish();
}

} // namespace ZUNT::VR::Morv
