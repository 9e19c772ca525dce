#pragma once

#include <vector>

#include "platform/render/Renderer.h"

namespace Engine {

/// A line through a list of points, in world space or in its object's space.
class LineRenderer : public Renderer {
public:
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool useWorldSpace = true;
    bool loop = false;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    /// Grows with points at the origin or drops the last ones; a negative count is 0.
    void SetPositionCount(int count);
    /// An index outside the line is a warning and changes nothing.
    void SetPosition(int index, const Vector3& position);
    /// The origin for an index outside the line.
    Vector3 GetPosition(int index) const;
    /// Replaces the points and the count.
    void SetPositions(const std::vector<Vector3>& points);
    const std::vector<Vector3>& GetPositions() const { return positions; }

    /// The sum of the distances between consecutive points, as stored.
    float Length() const;
    Bounds LocalBounds() const override;

private:
    std::vector<Vector3> positions;
};

} // namespace Engine
