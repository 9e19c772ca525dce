#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Physics.h"

namespace Engine {

class World;
class Rigidbody;
struct TransformChanges;
class ConfigurableJoint;

namespace PhysicsDetail {
struct ColliderRecord;
struct BodyRecord;
struct JointRecord;
struct Simulation;
}

/// The physics of one world (reach it with Physics::Of(world)). Colliders,
/// bodies and joints register themselves while active and enabled. Once per
/// fixed step, after every PhysicsTick, it takes the poses of moved
/// transforms, steps Bullet, writes the dynamic bodies back to their
/// transforms and delivers trigger enter / stay / exit to every component of
/// both objects (and of the body's object when that is another). A pair is
/// reported when at least one of the two is a trigger, whether bodies are
/// involved or not; exits follow within the next step when a collider
/// separates, is disabled or goes.
class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    World& GetWorld() const { return world; }

    Vector3 Gravity() const { return gravity; }
    void SetGravity(const Vector3& value);
    /// Whether queries with QueryTriggerInteraction::UseGlobal report triggers.
    bool queriesHitTriggers = true;
    /// Whether rays go through the flat tree of colliders that stay put (on; a test turns it
    /// off to compare against the plain walk of every collider's tree).
    bool useRayTree = true;
    /// Frames a collider that moved more than once must stay put before the flat tree takes it back.
    static constexpr int64_t RAY_TREE_SETTLE_FRAMES = 30;

    // --- queries (see Physics) -----------------------------------------------
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = Physics::INFINITE_DISTANCE, int layerMask = Physics::DEFAULT_RAYCAST_LAYERS,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = Physics::INFINITE_DISTANCE,
                                       int layerMask = Physics::DEFAULT_RAYCAST_LAYERS,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = Physics::ALL_LAYERS,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Runs one fixed step now (the frame hook calls it; tests may too).
    void Simulate(float deltaTime);

    // --- registration, called by the components -------------------------------
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void ColliderChanged(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    /// Mass, kinematic flag, drag, gravity or rotation freeze changed.
    void BodyChanged(Rigidbody& body);
    void Register(ConfigurableJoint& joint);
    void Unregister(ConfigurableJoint& joint);
    void JointChanged(ConfigurableJoint& joint, bool rebuild);

    /// Brings every collider's shape in line with its transform (queries do this first).
    void SyncShapes();
    /// The collider's current world shape; false when it is not registered.
    bool ShapeOf(const Collider& collider, PhysicsDetail::WorldShape& shape);
    Rigidbody* AttachedBody(const Collider& collider);

    // Read by the body and joint components.
    PhysicsDetail::Simulation& Sim() { return *sim; }

    size_t ColliderCount() const { return colliders.size(); }
    size_t BodyCount() const { return bodies.size(); }

private:
    struct TriggerPair;
    struct TriggerEvent;

    bool PrepareRay(const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& unit,
                    float& limit);
    bool HitsTriggers(QueryTriggerInteraction triggers) const;
    /// Builds the flat ray tree again when colliders settled or left it (at most once per settle period).
    void RefreshRayTree();
    /// The collider's shape changed: rays find it among the moving ones from now on.
    void ShapeMoved(PhysicsDetail::ColliderRecord& record);
    void AddMoving(PhysicsDetail::ColliderRecord& record);
    void RemoveMoving(PhysicsDetail::ColliderRecord& record);
    void UpdateShape(PhysicsDetail::ColliderRecord& record);
    void ResolveAttachments();
    void SyncBodies(float deltaTime);
    void SyncJoints();
    void RebuildBody(PhysicsDetail::BodyRecord& body);
    void ApplyBodySettings(PhysicsDetail::BodyRecord& body);
    void SyncStaticObject(PhysicsDetail::ColliderRecord& record);
    void RemoveStaticObject(PhysicsDetail::ColliderRecord& record);
    void DropConstraint(PhysicsDetail::JointRecord& joint);
    void BuildConstraint(PhysicsDetail::JointRecord& joint);
    void WriteBackBodies();
    void UpdateTriggers();

    World& world;
    int hookId = 0;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    std::unique_ptr<PhysicsDetail::Simulation> sim;
    std::vector<std::unique_ptr<PhysicsDetail::ColliderRecord>> colliders;
    std::vector<std::unique_ptr<PhysicsDetail::BodyRecord>> bodies;
    std::vector<std::unique_ptr<PhysicsDetail::JointRecord>> joints;
    std::vector<TriggerPair> contacts;  // sorted by the pair's ids
    // Kept between steps for their room (see UpdateTriggers).
    std::vector<TriggerPair> scratchContacts;
    std::vector<TriggerEvent> scratchEvents, scratchExits;
    std::vector<Ref<Component>> scratchReceivers;
    std::vector<PhysicsDetail::ColliderRecord*> scratchFound;
    TransformChanges* transformChanges;
    uint64_t bodyChanges = 0;  // bumped when a body registers or leaves
    uint64_t syncedChanges = ~0ull;
    bool shapesDirty = true;
    bool attachmentsDirty = true;
    bool simulating = false;
    bool rayTreeBuilt = false;
    int64_t rayTreeFrame = 0;    // the frame it was built in
    int64_t rayTreeChecked = -1;  // the last frame it was looked at
};

} // namespace Engine
