#pragma once

#include "platform/ui/BaseRaycaster.h"

namespace Engine::UI {

class Canvas;

/// What may stand in front of a canvas and block its graphics from a ray.
enum class BlockingObjects { None = 0, TwoD = 1, ThreeD = 2, All = 3 };

/// The raycaster of a canvas, holding the settings a canvas ray cast uses.
/// Headless there is no screen to cast from, so the pointer-based Raycast
/// finds nothing; world-ray casting against a canvas's graphics belongs to
/// the raycasters derived from this one.
class GraphicRaycaster : public BaseRaycaster {
public:
    /// Graphics facing away from the ray are skipped.
    bool ignoreReversedGraphics = true;
    BlockingObjects blockingObjects = BlockingObjects::None;
    /// Physics layers whose colliders block (all by default).
    int blockingMask = ~0;

    /// The canvas on this object, or null.
    Canvas* GetCanvas() const;
    /// The canvas's world camera unless it is a screen overlay.
    Camera* EventCamera() const override;
    void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    /// A screen overlay canvas sorts by its own sorting order.
    int SortOrderPriority() const override;
    int RenderOrderPriority() const override;
};

} // namespace Engine::UI
