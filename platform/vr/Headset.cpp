/*
 * Guards the render scale: a refused value leaves the previous one standing.
 */
#include "platform/vr/Headset.h"

#include <cmath>

namespace Platform {

bool Headset::SetRenderScale(float scale) {
    if (!std::isfinite(scale) || scale <= 0.0f) return false;
    renderScale = scale;
    return true;
}

} // namespace Platform
