#pragma once

#include "platform/engine/Component.h"

namespace ZUNT::VR::Morv {

/// A bar that fills along its object's x axis: the object's local scale is
/// (value / maxValue, 1, 0). The match does not use it; a scene may.
class GaugeUIComponent : public Engine::Component {
public:
    // --- scene data -----------------------------------------------------------
    /// The value of a full bar; a bar whose maximum is not above 0 cannot be drawn.
    float maxValue = 1.0f;

    float value = 0.0f;

    /// Stores the value and scales the bar to it; without a usable maximum the
    /// value is kept, the scale left as it was, and an error logged.
    void SetValue(float newValue);
};

} // namespace ZUNT::VR::Morv
