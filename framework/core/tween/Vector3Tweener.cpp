#include "framework/core/tween/Vector3Tweener.h"

namespace ZUNT::VR {

void Vector3Tweener::OnAwake() {
    originalFrom = from;
    originalTo = to;
}

void Vector3Tweener::UpdateTween(float value) {
    current = from * (1.0f - value) + to * value;
    if (tweenX && tweenY && tweenZ) return;
    // Read only when needed: in the target kinds it is the target's present value.
    const Engine::Vector3 base = GetBaseValue();
    if (!tweenX) current.x = base.x;
    if (!tweenY) current.y = base.y;
    if (!tweenZ) current.z = base.z;
}

} // namespace ZUNT::VR
