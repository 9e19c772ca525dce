#pragma once

#include "platform/engine/MathTypes.h"

namespace Engine::UI {

/// An axis-aligned rectangle in a plane: the corner with the smallest x and y,
/// and the size (which may be negative when a layout collapses).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 Size() const { return {width, height}; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }

    /// Inclusive of the lower edges, exclusive of the upper ones.
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }

    bool operator==(const Rect&) const = default;
};

} // namespace Engine::UI
