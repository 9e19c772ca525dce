/*
 * Turns the target by differences between curve values rather than setting an absolute rotation:
 * after 30 degrees, a current value of 45 adds 15.
 */
#include "framework/core/tween/RotationAroundAxisTweener.h"

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void RotationAroundAxisTweener::UpdateTween(float value) {
    FloatTweener::UpdateTween(value);
    Engine::Transform* t = target.Get();
    // prevValue stays unchanged here, so a target set later receives the missed change in one
    // turn.
    if (!t) return;
    const Engine::Quaternion turn = Engine::Math::AngleAxis(current - prevValue, axis);
    if (axisSpace == Space::World) t->SetRotation(turn * t->Rotation());
    else t->SetLocalRotation(t->LocalRotation() * turn);
    prevValue = current;
}

} // namespace ZUNT::VR
