/*
 * Reduces a two-axis input to a single direction.
 */
#include "platform/ui/AxisEventData.h"

#include <cmath>

namespace Engine::UI {

MoveDirection AxisEventData::DetermineMoveDirection(float x, float y, float deadZone) {
    // Squared lengths spare a square root: (0.3, 0.3) gives 0.18, below 0.25 for a dead zone of
    // 0.5, so None.
    if (x * x + y * y < deadZone * deadZone) return MoveDirection::None;
    if (std::fabs(x) > std::fabs(y)) return x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
    return y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
}

} // namespace Engine::UI
