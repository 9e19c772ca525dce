#pragma once

#include <limits>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/MathTypes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"

namespace Engine {

class PhysicsWorld;
class World;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  ///< as the world's queriesHitTriggers says (true unless changed)
    Ignore,
    Collide,
};

/// The physics queries of the current world (World::Current()); with no world
/// they find nothing. Directions need not be unit length; a zero or non-finite
/// direction or origin, or a negative or NaN distance, finds nothing. Rays
/// report only colliders they enter, not those they start inside.
class Physics {
public:
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();
    /// Every layer except "Ignore Raycast".
    static constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << 2);
    static constexpr int ALL_LAYERS = ~0;

    /// The world's physics service.
    static PhysicsWorld& Of(World& world);

    /// The nearest hit; hit is reset when there is none.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = INFINITE_DISTANCE, int layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = INFINITE_DISTANCE,
                        int layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
                        int layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider the ray enters, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = INFINITE_DISTANCE,
                                              int layerMask = DEFAULT_RAYCAST_LAYERS,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITE_DISTANCE,
                                              int layerMask = DEFAULT_RAYCAST_LAYERS,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider touching or inside the sphere, in the order the colliders
    /// were created (stable from call to call). Valid for the current call only.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = ALL_LAYERS,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

} // namespace Engine
