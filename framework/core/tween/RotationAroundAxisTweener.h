#pragma once

#include "framework/core/tween/FloatTweener.h"
#include "framework/core/tween/TargetTweener.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

/// Turns a transform about an axis by the change of the current value in
/// degrees since the last applied one, so the total turn since creation is the
/// current value. Turns made by others are left as they are.
class RotationAroundAxisTweener : public TargetTweener<FloatTweener, Engine::Transform> {
public:
    // --- scene data -----------------------------------------------------------
    enum class Space { World, Self };
    Engine::Vector3 axis{0.0f, 1.0f, 0.0f};
    /// Whether axis is in world space or the target's own.
    Space axisSpace = Space::World;

    /// The value applied last, in degrees.
    float PrevValue() const { return prevValue; }

protected:
    void UpdateTween(float value) override;

    float prevValue = 0.0f;
};

} // namespace ZUNT::VR
