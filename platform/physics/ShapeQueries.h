#pragma once

// Exact tests between the collider shapes once they are placed in the world.
// The physics world uses Bullet's tree to find candidates and these to decide,
// so a ray meets a box exactly at its face rather than at a margin around it.
#include <glm/mat3x3.hpp>

#include "platform/engine/MathTypes.h"

namespace Engine::PhysicsDetail {

enum class ShapeKind { Box, Sphere, Capsule };

/// One collider's shape in world space (scale already applied).
struct WorldShape {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center{0.0f};          ///< box and sphere centre, capsule midpoint
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::mat3 axes{1.0f};          ///< columns: the world directions of the shape's local x, y, z
    Vector3 halfExtents{0.0f};     ///< box only
    float radius = 0.0f;           ///< sphere and capsule
    int axis = 1;                  ///< capsule: the local axis it lies along (0 x, 1 y, 2 z)
    Vector3 a{0.0f}, b{0.0f};      ///< capsule: the ends of its core segment
    Vector3 boundsMin{0.0f}, boundsMax{0.0f};

    bool operator==(const WorldShape& other) const;
};

/// Fills boundsMin / boundsMax from the rest.
void ComputeBounds(WorldShape& shape);

struct RayResult {
    float distance = 0.0f;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
};

/// direction must be unit length, maxDistance finite and not negative. A ray
/// that starts inside a shape does not hit it (it finds no surface to enter).
bool Raycast(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance, RayResult& out);

/// Touching counts as overlapping.
bool OverlapsSphere(const WorldShape& shape, const Vector3& center, float radius);
bool Overlap(const WorldShape& first, const WorldShape& second);

/// The point itself when inside the shape, else the nearest point on its surface.
Vector3 ClosestPoint(const WorldShape& shape, const Vector3& point);

} // namespace Engine::PhysicsDetail
