/*
 * Remembers the colours set at awake and blends the present pair linearly.
 */
#include "framework/core/tween/ColorTweener.h"

namespace ZUNT::VR {

void ColorTweener::OnAwake() {
    originalFrom = from;
    originalTo = to;
}

void ColorTweener::UpdateTween(float value) { current = from * (1.0f - value) + to * value; }

} // namespace ZUNT::VR
