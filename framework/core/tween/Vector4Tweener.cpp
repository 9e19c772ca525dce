#include "framework/core/tween/Vector4Tweener.h"

namespace ZUNT::VR {

void Vector4Tweener::OnAwake() {
    originalFrom = from;
    originalTo = to;
}

void Vector4Tweener::UpdateTween(float value) {
    current = from * (1.0f - value) + to * value;
    if (tweenX && tweenY && tweenZ && tweenW) return;
    // Read only when needed: in the target kinds it is the target's present value.
    const Engine::Vector4 base = GetTargetValue();
    if (!tweenX) current.x = base.x;
    if (!tweenY) current.y = base.y;
    if (!tweenZ) current.z = base.z;
    if (!tweenW) current.w = base.w;
}

} // namespace ZUNT::VR
