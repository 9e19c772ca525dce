#pragma once

#include <memory>

#include "platform/engine/Resources.h"
#include "platform/ui/Graphic.h"

namespace Engine::UI {

/// A graphic showing a sprite, optionally only partly (the filled kind).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::shared_ptr<SpriteAsset> sprite;
    /// Shown instead of sprite while set; selection sprite swaps write it.
    std::shared_ptr<SpriteAsset> overrideSprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    /// The sprite drawn now: the override when there is one.
    const std::shared_ptr<SpriteAsset>& ActiveSprite() const {
        return overrideSprite ? overrideSprite : sprite;
    }
    /// The part shown of a filled image, 0..1.
    float FillAmount() const { return fillAmount; }
    /// Clamped to 0..1.
    void SetFillAmount(float value);
    /// Sizes the rectangle to the drawn sprite's pixels; nothing without a sprite.
    void SetNativeSize();

private:
    float fillAmount = 1.0f;
};

} // namespace Engine::UI
