#pragma once

#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace Engine::UI {

class BaseRaycaster;

/// One hit of a UI ray cast.
struct RaycastResult {
    /// The object hit (for canvases, the graphic's object).
    Ref<SceneObject> gameObject;
    /// The raycaster that found the hit.
    Ref<BaseRaycaster> module;
    /// From the ray's origin to the hit.
    float distance = 0.0f;
    /// Place of the hit among the results of its cast.
    int index = 0;
    /// The hit graphic's depth (higher is drawn on top).
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition{0.0f};
    Vector3 worldNormal{0.0f};
    Vector2 screenPosition{0.0f};

    SceneObject* GameObject() const { return gameObject.Get(); }
    /// A hit that still has both its object and its raycaster.
    bool IsValid() const { return gameObject.IsAlive() && module.IsAlive(); }
    void Clear() { *this = RaycastResult{}; }
};

} // namespace Engine::UI
