/*
 * Forwards the static physics queries to the PhysicsWorld service of whichever world is current,
 * where the tracing and overlap tests are done. The shorter overloads only unpack a Ray or supply
 * a hit and then call the fullest form, so the service is looked up in one place per kind of
 * query. With no current world a ray query returns false and the list queries return empty lists.
 */
#include "platform/physics/Physics.h"

#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

namespace {

// Looked up again on each query rather than kept, so queries follow a change of the current world.
PhysicsWorld* Current() {
    World* world = World::Current();
    return world ? &world->Service<PhysicsWorld>() : nullptr;
}

} // namespace

PhysicsWorld& Physics::Of(World& world) { return world.Service<PhysicsWorld>(); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = Current();
    if (!physics) {
        // The caller may pass in a hit that still holds an earlier result; clearing it matches
        // what PhysicsWorld::Raycast does before it traces.
        hit = RaycastHit{};
        return false;
    }
    return physics->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = Current();
    return physics ? physics->RaycastAll(origin, direction, maxDistance, layerMask, triggers)
                   : std::vector<RaycastHit>{};
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = Current();
    return physics ? physics->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

} // namespace Engine
