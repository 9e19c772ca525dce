#pragma once

#include "framework/core/tween/Tweener.h"
#include "platform/engine/MathTypes.h"

namespace ZUNT::VR {

/// A moving 3-vector: blends from and to by the curve value, unclamped, and
/// keeps the result as Current. A component whose tween flag is false takes
/// the base value's component instead (GetBaseValue: zero here, the target's
/// present value in the target kinds that override it).
class Vector3Tweener : public Tweener {
public:
    // --- scene data -----------------------------------------------------------
    Engine::Vector3 from{0.0f};
    Engine::Vector3 to{0.0f};
    bool tweenX = true;
    bool tweenY = true;
    bool tweenZ = true;

    /// The last blended value; zero until a value is applied.
    const Engine::Vector3& Current() const { return current; }
    const Engine::Vector3& OriginalFrom() const { return originalFrom; }
    const Engine::Vector3& OriginalTo() const { return originalTo; }
    /// Used by the next applied value; neither plays nor applies anything.
    void SetFromToValues(const Engine::Vector3& fromValue, const Engine::Vector3& toValue) {
        from = fromValue;
        to = toValue;
    }

protected:
    /// What the components that are not tweened take.
    virtual Engine::Vector3 GetBaseValue() const { return Engine::Vector3(0.0f); }

    void OnAwake() override;
    void UpdateTween(float value) override;

    Engine::Vector3 current{0.0f};
    Engine::Vector3 originalFrom{0.0f};
    Engine::Vector3 originalTo{0.0f};
};

} // namespace ZUNT::VR
