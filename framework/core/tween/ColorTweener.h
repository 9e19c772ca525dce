#pragma once

#include "framework/core/tween/Tweener.h"
#include "platform/engine/MathTypes.h"

namespace ZUNT::VR {

/// A moving colour: blends red, green, blue and alpha of from and to by the
/// curve value, unclamped, and keeps the result as Current.
class ColorTweener : public Tweener {
public:
    // --- scene data -----------------------------------------------------------
    Engine::Color from{0.0f};
    Engine::Color to{0.0f};

    /// The last blended colour; all zero until a value is applied.
    const Engine::Color& Current() const { return current; }
    const Engine::Color& OriginalFrom() const { return originalFrom; }
    const Engine::Color& OriginalTo() const { return originalTo; }
    /// Used by the next applied value; neither plays nor applies anything.
    void SetFromToValues(const Engine::Color& fromValue, const Engine::Color& toValue) {
        from = fromValue;
        to = toValue;
    }

protected:
    void OnAwake() override;
    void UpdateTween(float value) override;

    Engine::Color current{0.0f};
    Engine::Color originalFrom{0.0f};
    Engine::Color originalTo{0.0f};
};

} // namespace ZUNT::VR
