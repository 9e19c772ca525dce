/*
 * Keeps a line's points and measures them on demand: the length and the bounds are worked out from
 * the current list at each call, with nothing cached. Points are stored exactly as given, and only
 * the bounds convert them between spaces.
 */
#include "platform/render/LineRenderer.h"

#include <glm/geometric.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace Engine {

void LineRenderer::SetPositionCount(int count) { positions.resize(count > 0 ? static_cast<size_t>(count) : 0u, Vector3(0.0f)); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= PositionCount()) {
        // A line that is not on an object has no world to ask, so its warning goes to the current
        // console.
        Console& console = GetSceneObject() ? GetWorld().console : Console::Current();
        console.LogWarning("LineRenderer: position " + std::to_string(index) + " is outside the line of " +
                           std::to_string(PositionCount()) + " points");
        return;
    }
    positions[index] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? positions[index] : Vector3(0.0f);
}

void LineRenderer::SetPositions(const std::vector<Vector3>& points) { positions = points; }

float LineRenderer::Length() const {
    float length = 0.0f;
    for (size_t i = 1; i < positions.size(); ++i) length += glm::length(positions[i] - positions[i - 1]);
    return length;
}

Bounds LineRenderer::LocalBounds() const {
    if (positions.empty()) return {};
    const Transform* t = GetSceneObject() ? &GetTransform() : nullptr;
    // The result is in the object's space, so world-space points are brought back into it; without
    // an object they are used as stored.
    auto local = [&](const Vector3& p) { return (useWorldSpace && t) ? t->InverseTransformPoint(p) : p; };
    // Starting from the first point at zero size keeps the origin out of the box unless the points
    // span it.
    Bounds b(local(positions[0]), Vector3(0.0f));
    for (const Vector3& p : positions) b.Encapsulate(local(p));
    return b;
}

} // namespace Engine
