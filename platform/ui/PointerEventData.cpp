#include "platform/ui/PointerEventData.h"

namespace Engine::UI {

// Setting the same object again returns early, so lastPress keeps the earlier press.
void PointerEventData::SetPointerPress(SceneObject* object) {
    if (pointerPress.Get() == object) return;
    lastPress = pointerPress;
    pointerPress = object;
}

} // namespace Engine::UI
