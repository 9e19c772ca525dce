#include "framework/core/tween/UIGraphicColorTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void UIGraphicColorTweener::OnAwake() {
    ColorTweener::OnAwake();
    if (!target) target = GetComponent<Engine::UI::Graphic>();
}

void UIGraphicColorTweener::UpdateTween(float value) {
    ColorTweener::UpdateTween(value);
    if (Engine::UI::Graphic* t = target.Get()) t->color = current;
}

} // namespace ZUNT::VR
