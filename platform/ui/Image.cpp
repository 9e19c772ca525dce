/*
 * Stores a clamped fill amount and fits an image's rectangle to its sprite.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace Engine::UI {

void Image::SetFillAmount(float value) {
    fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    const auto& shown = ActiveSprite();
    if (!shown) return;
    RectTransform& rect = GetRectTransform();
    // With both anchors at one point, the size equals sizeDelta whatever the parent's size.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(Vector2(static_cast<float>(shown->width), static_cast<float>(shown->height)));
}

} // namespace Engine::UI
