#include "framework/core/tween/Vector2Tweener.h"

namespace ZUNT::VR {

void Vector2Tweener::OnAwake() {
    originalFrom = from;
    originalTo = to;
}

void Vector2Tweener::UpdateTween(float value) {
    current = from * (1.0f - value) + to * value;
    if (tweenX && tweenY) return;
    // Read only when needed: in the target kinds it is the target's present value.
    const Engine::Vector2 base = GetTargetValue();
    if (!tweenX) current.x = base.x;
    if (!tweenY) current.y = base.y;
}

} // namespace ZUNT::VR
