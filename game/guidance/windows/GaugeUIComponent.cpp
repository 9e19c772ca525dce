#include "game/guidance/windows/GaugeUIComponent.h"

#include "framework/core/Debug.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

void GaugeUIComponent::SetValue(float newValue) {
    value = newValue;
    if (!(maxValue > 0.0f)) {
        // A zero maximum would put an infinite or undefined scale on the object.
        DEBUG_LOG_ERROR("Gauge {0} has the maximum {1}; its bar is left as it was", Owner().Name(), maxValue);
        return;
    }
    GetTransform().SetLocalScale(Engine::Vector3(value / maxValue, 1.0f, 0.0f));
}

} // namespace ZUNT::VR::Morv
