/*
 * Passes the blended float to the image's fill setter after the base update; without an image only
 * the blend runs.
 */
#include "framework/core/tween/UIImageFillRateTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void UIImageFillRateTweener::UpdateTween(float value) {
    FloatTweener::UpdateTween(value);
    if (Engine::UI::Image* t = target.Get()) t->SetFillAmount(current);
}

} // namespace ZUNT::VR
