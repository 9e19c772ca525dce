#pragma once

#include <climits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/RaycastResult.h"

namespace Engine {
class Camera; // the render module's camera
}

namespace Engine::UI {

class PointerEventData;

/// Base of the components that find UI objects under a pointer. The event
/// system's RaycastAll asks every active one.
class BaseRaycaster : public Component {
public:
    /// Appends the hits for the pointer to results.
    virtual void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    /// The camera the casts are made from; may be null.
    virtual Camera* EventCamera() const = 0;
    /// Orders hits of different raycasters: higher first.
    virtual int SortOrderPriority() const { return INT_MIN; }
    virtual int RenderOrderPriority() const { return INT_MIN; }
};

} // namespace Engine::UI
