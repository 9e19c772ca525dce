/*
 * Writes the blended float into the image's alpha once the base has updated it; no image, no
 * write.
 */
#include "framework/core/tween/UIImageAlphaTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void UIImageAlphaTweener::UpdateTween(float value) {
    FloatTweener::UpdateTween(value);
    if (Engine::UI::Image* t = target.Get()) t->color.a = current;
}

} // namespace ZUNT::VR
