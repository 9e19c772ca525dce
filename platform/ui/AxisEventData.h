#pragma once

#include "platform/engine/MathTypes.h"
#include "platform/ui/BaseEventData.h"

namespace Engine::UI {

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

/// The record of a move (navigation) event.
class AxisEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;

    Vector2 moveVector{0.0f};
    MoveDirection moveDir = MoveDirection::None;

    /// None when (x, y) is shorter than deadZone; otherwise the axis of larger
    /// magnitude with its sign, vertical when both are equal.
    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone = 0.5f);
};

} // namespace Engine::UI
