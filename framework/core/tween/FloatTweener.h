#pragma once

#include "framework/core/tween/Tweener.h"

namespace ZUNT::VR {

/// A moving float: blends from and to by the curve value, unclamped, and
/// keeps the result as Current.
class FloatTweener : public Tweener {
public:
    // --- scene data -----------------------------------------------------------
    float from = 0.0f;
    float to = 0.0f;

    /// The last blended value; 0 until a value is applied.
    float Current() const { return current; }
    float OriginalFrom() const { return originalFrom; }
    float OriginalTo() const { return originalTo; }
    /// Used by the next applied value; neither plays nor applies anything.
    void SetFromToValues(float fromValue, float toValue) {
        from = fromValue;
        to = toValue;
    }

protected:
    void OnAwake() override;
    void UpdateTween(float value) override;

    float current = 0.0f;
    float originalFrom = 0.0f;
    float originalTo = 0.0f;
};

} // namespace ZUNT::VR
