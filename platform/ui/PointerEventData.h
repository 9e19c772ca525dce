#pragma once

#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/ui/BaseEventData.h"
#include "platform/ui/RaycastResult.h"

namespace Engine::UI {

/// The record of a pointer event: where the pointer is, what it hit, what it
/// pressed and drags. Input modules keep one per pointer and refill it.
class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    using BaseEventData::BaseEventData;

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    Vector2 scrollDelta{0.0f};

    /// What the pointer's ray hits now.
    RaycastResult pointerCurrentRaycast;
    /// What it hit when it was pressed.
    RaycastResult pointerPressRaycast;

    /// The object the pointer is over (the one that got pointer enter).
    Ref<SceneObject> pointerEnter;
    /// Every object that got pointer enter and not yet pointer exit.
    std::vector<Ref<SceneObject>> hovered;
    /// The object the press went to, whether it handled it or not.
    Ref<SceneObject> rawPointerPress;
    Ref<SceneObject> pointerDrag;
    /// The object pressed before the current one.
    Ref<SceneObject> lastPress;

    bool eligibleForClick = false;
    int clickCount = 0;
    double clickTime = 0.0;
    /// Whether a drag begins only after the pointer moved past the event system's threshold.
    bool useDragThreshold = true;
    bool dragging = false;

    /// The object that handled the press.
    SceneObject* PointerPress() const { return pointerPress.Get(); }
    /// Remembers the previous press in lastPress when it changes.
    void SetPointerPress(SceneObject* object);

    bool IsPointerMoving() const { return delta.x * delta.x + delta.y * delta.y > 0.0f; }
    bool IsScrolling() const { return scrollDelta.x * scrollDelta.x + scrollDelta.y * scrollDelta.y > 0.0f; }

private:
    Ref<SceneObject> pointerPress;
};

} // namespace Engine::UI
