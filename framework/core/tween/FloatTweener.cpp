/*
 * Remembers the starting ends and blends the present ones linearly.
 */
#include "framework/core/tween/FloatTweener.h"

namespace ZUNT::VR {

void FloatTweener::OnAwake() {
    originalFrom = from;
    originalTo = to;
}

// From 2 to 6, a value of 1.5 gives -1 + 9 = 8.
void FloatTweener::UpdateTween(float value) { current = (1.0f - value) * from + to * value; }

} // namespace ZUNT::VR
