#pragma once

#include "framework/core/tween/Tweener.h"
#include "platform/engine/MathTypes.h"

namespace ZUNT::VR {

/// A moving 2-vector: blends from and to by the curve value, unclamped, and
/// keeps the result as Current. A component whose tween flag is false takes
/// the base value's component instead (GetTargetValue: zero here, the target's
/// present value in the target kinds that override it).
class Vector2Tweener : public Tweener {
public:
    // --- scene data -----------------------------------------------------------
    Engine::Vector2 from{0.0f};
    Engine::Vector2 to{0.0f};
    bool tweenX = true;
    bool tweenY = true;

    /// The last blended value; zero until a value is applied.
    const Engine::Vector2& Current() const { return current; }
    const Engine::Vector2& OriginalFrom() const { return originalFrom; }
    const Engine::Vector2& OriginalTo() const { return originalTo; }
    /// Used by the next applied value; neither plays nor applies anything.
    void SetFromToValues(const Engine::Vector2& fromValue, const Engine::Vector2& toValue) {
        from = fromValue;
        to = toValue;
    }

protected:
    /// What the components that are not tweened take.
    virtual Engine::Vector2 GetTargetValue() const { return Engine::Vector2(0.0f); }

    void OnAwake() override;
    void UpdateTween(float value) override;

    Engine::Vector2 current{0.0f};
    Engine::Vector2 originalFrom{0.0f};
    Engine::Vector2 originalTo{0.0f};
};

} // namespace ZUNT::VR
