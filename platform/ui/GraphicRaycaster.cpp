/*
 * Answers a canvas raycaster's camera and priority queries from the Canvas on its own object,
 * looked up afresh on each call; the pointer Raycast adds no results.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace Engine::UI {

Canvas* GraphicRaycaster::GetCanvas() const {
    return GetComponent<Canvas>();
}

Camera* GraphicRaycaster::EventCamera() const {
    const Canvas* canvas = GetCanvas();
    if (!canvas || canvas->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    return canvas->WorldCamera();
}

void GraphicRaycaster::Raycast(PointerEventData&, std::vector<RaycastResult>&) {}

// INT_MIN ranks a missing or non-overlay canvas at the very bottom.
int GraphicRaycaster::SortOrderPriority() const {
    const Canvas* canvas = GetCanvas();
    return canvas && canvas->renderMode == RenderMode::ScreenSpaceOverlay ? canvas->sortingOrder : INT_MIN;
}

int GraphicRaycaster::RenderOrderPriority() const {
    const Canvas* canvas = GetCanvas();
    // Reads the root canvas's order, where SortOrderPriority reads this canvas's own.
    return canvas && canvas->renderMode == RenderMode::ScreenSpaceOverlay ? canvas->RootCanvas()->sortingOrder
                                                                          : INT_MIN;
}

} // namespace Engine::UI
