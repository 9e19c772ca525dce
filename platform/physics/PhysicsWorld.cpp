/*
 * Keeps Bullet and the query trees in step with the scene's components and advances the simulation
 * from a frame hook. Registering a component creates a record; later changes are flagged or
 * noticed by comparing versions, and the work waits for the next query or step. Queries use trees
 * of collider bounds separate from Bullet's broadphase, with exact shape tests deciding the hits.
 * A step refreshes shapes, assigns colliders to bodies, syncs bodies and then joints, steps
 * Bullet, writes poses back and reports trigger contacts. Each stage reads what the earlier ones
 * left, so their order matters.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/engine/World.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsRecords.h"

namespace Engine {

using namespace PhysicsDetail;

namespace PhysicsDetail {

// Static because the configuration member calls it from its initialiser, before the rest of the
// Simulation exists.
btDefaultCollisionConstructionInfo Simulation::PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 128;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
    return info;
}

Simulation::Simulation() {
    // With this off Bullet skips inactive objects when it refreshes bounds in a step, which is why
    // SyncStaticObject must call updateSingleAabb itself.
    dynamics.setForceUpdateAllAabbs(false);  // static copies are refreshed one by one when they move
    // Twice Bullet's default of 10 solver passes: joints and contacts hold more firmly, at a
    // higher cost per step.
    dynamics.getSolverInfo().m_numIterations = 20;
}

// Members are destroyed in reverse order of declaration, so the dynamics world goes before the
// solver, broadphase, dispatcher and configuration it points to. Keep that order in the struct.
Simulation::~Simulation() = default;

} // namespace PhysicsDetail

/// A pair of overlapping colliders of which at least one is a trigger; a is
/// the one created first.
struct PhysicsWorld::TriggerPair {
    // The ids are stored beside the references so a pair can still be ordered and matched after
    // one of its colliders has been destroyed.
    int64_t idA;
    int64_t idB;
    Ref<Collider> a;
    Ref<Collider> b;
    // Orders by the first id, then the second: (3, 9) comes before (4, 5) and after (3, 5).
    // UpdateTriggers merges two lists sorted this way.
    bool operator<(const TriggerPair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
    bool Same(const TriggerPair& o) const { return idA == o.idA && idB == o.idB; }
};

/// A contact to deliver: both colliders told, each from its own side.
struct PhysicsWorld::TriggerEvent {
    enum class Contact { Enter, Stay, Exit } kind;
    Ref<Collider> a, b;
};

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// An invalid record still owns a leaf, so it gets a point box at the origin instead of non-finite
// bounds, which would upset the tree's comparisons. The valid flag keeps it out of results.
btDbvtVolume VolumeOf(const ColliderRecord& record) {
    if (!record.valid) return btDbvtVolume::FromMM(btVector3(0, 0, 0), btVector3(0, 0, 0));
    return btDbvtVolume::FromMM(ToBullet(record.shape.boundsMin), ToBullet(record.shape.boundsMax));
}

// Judged on the bounds, so ComputeBounds must have run on the shape first.
bool ShapeValid(const WorldShape& s) {
    return Finite(s.boundsMin) && Finite(s.boundsMax) && Finite(s.rotation);
}

/// Velocity decay per second that matches exp(-drag x time).
btScalar Damping(float drag) {
    // The negated test also turns NaN into no damping. For a drag of 1 the result is about 0.632;
    // Bullet scales velocity by (1 - damping) to the power of the time step, which leaves 0.368,
    // or exp(-1), after one second.
    if (!(drag > 0.0f)) return 0.0f;
    return std::clamp(1.0f - std::exp(-drag), 0.0f, 1.0f);
}

// Compares the squared distance, so the tolerance is a distance of 1e-5.
bool Near(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z <= 1e-10f;
}

bool Near(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q count as the same rotation. For unit quaternions the dot
    // product is the cosine of half the angle between them, so the threshold allows a turn of
    // roughly a thousandth of a radian.
    return std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z) >= 1.0f - 1e-7f;
}

// Compares only what determines the form of a Bullet shape. A capsule's core is compared by
// length, not by its end points, so a collider that merely moved or turned still matches.
bool SameDims(const WorldShape& a, const WorldShape& b) {
    auto close = [](float x, float y) { return std::fabs(x - y) <= 1e-5f; };
    return a.kind == b.kind && a.axis == b.axis && close(a.radius, b.radius) && close(a.halfExtents.x, b.halfExtents.x) &&
           close(a.halfExtents.y, b.halfExtents.y) && close(a.halfExtents.z, b.halfExtents.z) &&
           close(glm::length(a.b - a.a), glm::length(b.b - b.a));
}

/// A Bullet shape for a collider; margins stay inside the shape so it keeps its size.
std::unique_ptr<btCollisionShape> MakeShape(const WorldShape& s) {
    // Floor for radii and half extents, so flat or zero-sized colliders do not become degenerate
    // shapes: half extents of (1, 0, 1) become (1, 0.0001, 1).
    constexpr float kMin = 1e-4f;
    switch (s.kind) {
    case ShapeKind::Box:
        return std::make_unique<btBoxShape>(ToBullet(glm::max(s.halfExtents, Vector3(kMin))));
    case ShapeKind::Sphere:
        return std::make_unique<btSphereShape>(std::max(s.radius, kMin));
    case ShapeKind::Capsule: {
        const float radius = std::max(s.radius, kMin);
        // Bullet measures a capsule's height between the centres of its two caps, without the caps
        // themselves, which is the distance from a to b.
        const float core = glm::length(s.b - s.a);
        if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, core);
        if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, core);
        return std::make_unique<btCapsuleShape>(radius, core);
    }
    }
    return nullptr;
}

/// Takes a record out of its list by moving the last one into its place.
template <class Record>
void RemoveRecord(std::vector<std::unique_ptr<Record>>& list, Record& record) {
    // Takes constant time but changes the list's order, so code that needs creation order must
    // sort by id. The record moved into the gap has to take over the index, or its own removal
    // would later take out the wrong entry.
    const size_t index = record.index;
    if (index + 1 != list.size()) {
        std::swap(list[index], list.back());
        list[index]->index = index;
    }
    // This destroys the record, so neither this function nor the caller may use the reference
    // afterwards.
    list.pop_back();
}

/// Calls a trigger hook of a component; a throwing hook is logged, never passed on.
template <class F>
void Guarded(World& world, const Component& target, F&& call) {
    // An exception that escaped from here would leave Simulate with its simulating flag still set,
    // and later steps would return at once.
    try {
        call();
    } catch (const std::exception& e) {
        world.console.LogError("Trigger contact handler on " + target.Name() + " failed: " + e.what());
    } catch (...) {
        world.console.LogError("Trigger contact handler on " + target.Name() + " failed");
    }
}

/// Whether a query on mask reports the collider.
bool Accepts(const ColliderRecord& record, uint32_t mask, bool hitTriggers) {
    if (!record.valid || (record.trigger && !hitTriggers)) return false;
    const Collider* collider = record.collider.Get();
    // The layer is read from the scene object at query time, so a layer change counts from the
    // next query without telling the physics world.
    return collider && LayerMask::Contains(static_cast<int>(mask), collider->GetSceneObject()->Layer());
}

// Carries one ray's inputs and results through the tree walks. TraceSplit fills it from the flat
// tree and then hands it to the moving tree, so the best hit so far carries over. The direction
// must be of unit length, and a policy serves a single query.
struct RayPolicy : btDbvt::ICollide {
    uint32_t mask = 0;
    bool hitTriggers = true;
    Vector3 origin{0.0f}, direction{0.0f};
    float limit = 0.0f;
    bool collectAll = false;
    ColliderRecord* best = nullptr;
    RayResult bestResult;
    std::vector<std::pair<ColliderRecord*, RayResult>> all;

    void Process(const btDbvtNode* leaf) override {
        auto* record = static_cast<ColliderRecord*>(leaf->data);
        if (!Accepts(*record, mask, hitTriggers)) return;
        RayResult result;
        // A nearest-hit query tests later shapes only as far as the best hit so far; a collecting
        // query must keep the full limit or it would lose farther hits.
        const float reach = (!collectAll && best) ? bestResult.distance : limit;
        if (!PhysicsDetail::Raycast(record->shape, origin, direction, reach, result)) return;
        if (collectAll) {
            all.emplace_back(record, result);
        } else if (!best || result.distance < bestResult.distance ||
                   (result.distance == bestResult.distance && record->id < best->id)) {
            // A tie goes to the lower id: after a hit at 2.0 from id 7, an equal hit from id 4
            // replaces it, so the order of the walk does not decide the answer.
            best = record;
            bestResult = result;
        }
    }
};

// Gathers box overlaps only; callers run the exact shape test after the walk.
struct CollectPolicy : btDbvt::ICollide {
    std::vector<ColliderRecord*> found;
    void Process(const btDbvtNode* leaf) override { found.push_back(static_cast<ColliderRecord*>(leaf->data)); }
};

} // namespace

// --- life ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& w) : world(w), sim(std::make_unique<Simulation>()) {
    sim->dynamics.setGravity(ToBullet(gravity));
    // The world's change counters: count tells SyncShapes whether there is work to do, and parents
    // tells AttachedBody whether a cached answer still holds.
    transformChanges = &world.Value<TransformChanges>();
    // The hook captures this, so the destructor has to remove it.
    hookId = world.AddFrameHook(FramePhase::Physics, [this] { Simulate(world.time.fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    // Goes first so that no step can start while the records below are being taken apart.
    world.RemoveFrameHook(hookId);
    // Objects normally unregister before the service goes; clear whatever is left in order.
    for (auto& joint : joints) DropConstraint(*joint);
    // By now no constraint refers to the bodies, so they can leave the dynamics world.
    for (auto& body : bodies)
        if (body->rb && body->rb->isInWorld()) sim->dynamics.removeRigidBody(body->rb.get());
    for (auto& record : colliders) {
        RemoveStaticObject(*record);
        if (record->leaf) sim->tree.remove(record->leaf);
    }
    // Components may outlive this service. With a null record their later Unregister call returns
    // at once instead of following a dangling pointer; the same goes for bodies and joints below.
    for (auto& record : colliders)
        if (Collider* c = record->collider.Get()) c->record = nullptr;
    for (auto& body : bodies)
        if (Rigidbody* b = body->body.Get()) b->record = nullptr;
    for (auto& joint : joints)
        if (ConfigurableJoint* j = joint->joint.Get()) j->record = nullptr;
}

void PhysicsWorld::SetGravity(const Vector3& value) {
    if (!Finite(value)) {
        world.console.LogWarning("Physics gravity must be finite; ignored");
        return;
    }
    gravity = value;
    sim->dynamics.setGravity(ToBullet(value));
    // Bodies are flagged to ignore Bullet's world gravity and carry their own, so a new value must
    // be handed to each one.
    for (auto& body : bodies) ApplyBodySettings(*body);
}

// --- colliders ----------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
    // The record pointer doubles as the mark of being registered, so a second call does nothing.
    if (collider.record) return;
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->id = collider.GetInstanceID();
    record->index = colliders.size();
    collider.BuildShape(record->shape);
    ComputeBounds(record->shape);
    record->poseVersion = collider.GetTransform().WorldVersion();
    // Must be set before VolumeOf, which reads it to choose between the real bounds and the point
    // box.
    record->valid = ShapeValid(record->shape);
    record->trigger = collider.IsTrigger();
    btDbvtVolume volume = VolumeOf(*record);
    record->leaf = sim->tree.insert(volume, record.get());
    // The list holds records through unique_ptr, so this raw pointer and the ones in the trees
    // stay good when the vector grows.
    collider.record = record.get();
    AddMoving(*record);  // until the flat ray tree is next built
    colliders.push_back(std::move(record));
    // A body on the object or above it takes the collider in at the next step, in
    // ResolveAttachments.
    attachmentsDirty = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
    ColliderRecord* record = collider.record;
    if (!record) return;
    collider.record = nullptr;
    // The trees, Bullet and the body's parts list all hold bare pointers to the record, so each
    // must let go before RemoveRecord frees it at the end.
    if (record->leaf) sim->tree.remove(record->leaf);
    record->leaf = nullptr;
    sim->rayTree.Drop(*record);
    RemoveMoving(*record);
    RemoveStaticObject(*record);
    if (BodyRecord* body = record->partOf) {
        std::erase(body->parts, record);
        // The body's built list still points at this record. The flag makes SyncBodies rebuild the
        // shape, which replaces that list, instead of walking it.
        body->shapeDirty = true;
    }
    RemoveRecord(colliders, *record);
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (!collider.record) return;
    collider.record->settingsChanged = true;
    // A change of size leaves the transform counter alone, so without this flag SyncShapes would
    // return early and miss it.
    shapesDirty = true;
}

void PhysicsWorld::UpdateShape(ColliderRecord& record) {
    Collider* collider = record.collider.Get();
    if (!collider) return;
    // Only a collider that moved, or whose settings changed, is built again.
    const uint64_t version = collider->GetTransform().WorldVersion();
    if (version == record.poseVersion && !record.settingsChanged) return;
    record.poseVersion = version;
    record.settingsChanged = false;
    WorldShape shape;
    collider->BuildShape(shape);
    ComputeBounds(shape);
    if (collider->IsTrigger() != record.trigger) {
        record.trigger = collider->IsTrigger();
        // Solid colliders belong to a body's shape or have a static copy in Bullet, while triggers
        // have neither, so a change of the flag reopens the attachment.
        attachmentsDirty = true;
        ++record.stamp;
        // Same geometry with a new trigger flag: the leaf in the main tree can stay, but a flat
        // ray tree item carries a trigger flag of its own, so the record has to leave that tree
        // through ShapeMoved.
        if (shape == record.shape) {
            ShapeMoved(record);
            return;
        }
    }
    // A new transform version that yields an equal shape leaves the stamp alone, so no body or
    // static copy is refreshed for nothing.
    if (shape == record.shape) return;
    record.shape = shape;
    record.valid = ShapeValid(shape);
    btDbvtVolume volume = VolumeOf(record);
    sim->tree.update(record.leaf, volume);
    ++record.stamp;
    ShapeMoved(record);
}

void PhysicsWorld::AddMoving(ColliderRecord& record) {
    // A non-null movingLeaf marks membership of both the moving tree and the moving list, which
    // lets callers add or remove without checking first.
    if (record.movingLeaf) return;
    record.movingLeaf = sim->movingTree.insert(VolumeOf(record), &record);
    record.movingIndex = sim->moving.size();
    sim->moving.push_back(&record);
}

void PhysicsWorld::RemoveMoving(ColliderRecord& record) {
    if (!record.movingLeaf) return;
    sim->movingTree.remove(record.movingLeaf);
    record.movingLeaf = nullptr;
    const size_t index = record.movingIndex;
    // The last entry fills the gap and takes over its index: removing entry 1 of 4 puts entry 3 in
    // place 1. Removing the last entry itself needs no move.
    if (index + 1 != sim->moving.size()) {
        sim->moving[index] = sim->moving.back();
        sim->moving[index]->movingIndex = index;
    }
    sim->moving.pop_back();
}

void PhysicsWorld::ShapeMoved(ColliderRecord& record) {
    record.movedFrame = world.time.frameCount;
    ++record.moves;
    // A collider already among the moving ones only has its leaf refitted. A settled one leaves
    // the flat tree at its first change and stays in the moving tree until RefreshRayTree takes it
    // back.
    if (record.movingLeaf) {
        btDbvtVolume volume = VolumeOf(record);
        sim->movingTree.update(record.movingLeaf, volume);
        return;
    }
    sim->rayTree.Drop(record);
    AddMoving(record);
}

void PhysicsWorld::RefreshRayTree() {
    const int64_t frame = world.time.frameCount;
    // Checks at most once a frame, and after a build waits RAY_TREE_SETTLE_FRAMES frames, because
    // a build visits every collider. Rays stay correct in between, since colliders that changed
    // are found in the moving tree.
    if (rayTreeBuilt && (frame == rayTreeChecked || frame - rayTreeFrame < RAY_TREE_SETTLE_FRAMES)) return;
    rayTreeChecked = frame;
    auto settled = [frame](const ColliderRecord& r) {
        // Sized or placed once after it was added counts as staying put.
        return r.valid && (r.rayItem >= 0 || r.moves <= 1 || frame - r.movedFrame >= RAY_TREE_SETTLE_FRAMES);
    };
    // Worth building when colliders left it or settled since.
    bool worth = !rayTreeBuilt || sim->rayTree.Dropped() > 0;
    // One settled collider is enough to justify a build, so the scan stops at the first it finds.
    for (size_t i = 0; !worth && i < sim->moving.size(); ++i) worth = settled(*sim->moving[i]);
    if (!worth) return;
    std::vector<ColliderRecord*> flat;
    flat.reserve(colliders.size());
    for (auto& record : colliders) {
        // Each collider must end up in exactly one of the two trees; in neither, rays would miss
        // it, and in both, RaycastAll could list it twice.
        if (settled(*record)) {
            RemoveMoving(*record);
            flat.push_back(record.get());
        } else {
            AddMoving(*record);
        }
    }
    sim->rayTree.Build(flat);
    rayTreeBuilt = true;
    rayTreeFrame = frame;
}

void PhysicsWorld::SyncShapes() {
    // Comparing one counter spares a still scene the walk over all colliders, so of several
    // queries made between two moves only the first pays for it.
    if (transformChanges->count == syncedChanges && !shapesDirty) return;
    for (auto& record : colliders) UpdateShape(*record);
    syncedChanges = transformChanges->count;
    shapesDirty = false;
}

bool PhysicsWorld::ShapeOf(const Collider& collider, WorldShape& shape) {
    if (!collider.record) return false;
    // Brings the shape up to the transform's present pose, which may have changed since the last
    // step. The output is left untouched when the collider is not registered.
    SyncShapes();
    shape = collider.record->shape;
    return true;
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& collider) {
    ColliderRecord* record = collider.record;
    // The cached answer, which may be null, holds while no parent link changed and no body
    // registered or unregistered. A new record's counters start at all ones, so its first call
    // does the search.
    if (record && record->attachedParents == transformChanges->parents && record->attachedBodies == bodyChanges)
        return record->attached;
    Rigidbody* found = nullptr;
    // Climbs from the collider's own object towards the root, so a body on the same object wins
    // over one on a parent.
    for (const Transform* t = &collider.GetTransform(); t && !found; t = t->Parent())
        for (const auto& component : t->Owner().Components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body && body->record) {  // registered: active, enabled, not torn down
                found = body;
                break;
            }
        }
    // An unregistered collider has nowhere to keep the answer and is searched for anew on each
    // call.
    if (record) {
        record->attached = found;
        record->attachedParents = transformChanges->parents;
        record->attachedBodies = bodyChanges;
    }
    return found;
}

// --- queries -----------------------------------------------------------------------

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

// Shared front half of both ray queries: it rejects unusable input, normalises the direction and
// brings the shapes up to date. False means nothing can be hit, and unit and limit may then be
// unset.
bool PhysicsWorld::PrepareRay(const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& unit,
                              float& limit) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance < 0.0f) return false;
    const float length = glm::length(direction);
    if (!(length >= 1e-5f)) return false;  // no direction to cast along
    // Makes distances count in world units whatever the length of the direction: from the origin,
    // direction (0, 0, 5) with a maximum of 10 reaches z = 10, not 50.
    unit = direction / length;
    // Comes before the tree is read, because an unlimited ray takes its length from the root box,
    // which must fit the current poses.
    SyncShapes();
    if (!sim->tree.m_root) return false;
    limit = maxDistance;
    if (!std::isfinite(limit)) {
        // Far enough to leave the box around every collider.
        const btDbvtVolume& all = sim->tree.m_root->volume;
        const Vector3 center = FromBullet(all.Center());
        const Vector3 extent = FromBullet(all.Extents());
        // Distance to the box's centre plus half its diagonal plus one. From 10 units away, with
        // half extents (3, 4, 0), that is 10 + 5 + 1 = 16, beyond the farthest corner. A finite
        // length is needed because infinity times a zero component of the direction is NaN.
        limit = glm::length(origin - center) + glm::length(extent) + 1.0f;
        if (!std::isfinite(limit)) return false;
    }
    return true;
}

namespace {
/// Walks a tree along the policy's ray; the policy's shape tests decide the hits.
void TraceRay(PhysicsDetail::Simulation& sim, btDbvt& tree, RayPolicy& policy) {
    if (!tree.m_root) return;
    const Vector3& unit = policy.direction;
    const btVector3 from = ToBullet(policy.origin);
    btVector3 inverse;
    // A zero component would give an infinite inverse, and infinity times a zero offset is NaN in
    // the box test. The large finite value avoids that.
    for (int i = 0; i < 3; ++i) inverse[i] = unit[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / unit[i];
    // Tells the box test which corner is the near one on each axis: 1 picks the maximum corner for
    // a ray running in the negative direction.
    unsigned int signs[3] = {inverse[0] < 0.0f, inverse[1] < 0.0f, inverse[2] < 0.0f};
    // The box test can widen boxes for swept volumes; zero offsets make this a plain ray.
    const btVector3 zero(0, 0, 0);
    // The tree's box test is strict at its far end: reach a hair further, the shapes decide exactly.
    const float reach = policy.limit + std::max(1e-4f, policy.limit * 1e-5f);
    // The node stack belongs to the simulation and is shared by these walks, so a policy must not
    // start another one from inside Process.
    tree.rayTestInternal(tree.m_root, from, from + ToBullet(unit * reach), inverse, signs, reach, zero, zero,
                          sim.stack, policy);
}

/// The flat tree of settled colliders, then the tree of moving ones: the same hits as the
/// walk of every collider's tree (nearest first, ties to the collider created first).
void TraceSplit(PhysicsDetail::Simulation& sim, RayPolicy& policy) {
    float reach = policy.limit;
    sim.rayTree.Trace(policy.origin, policy.direction, reach, [&policy](const RayTree::Item& item, float& limit) {
        // Checked on the item first, which spares the shape test for triggers the query does not
        // want.
        if (item.trigger && !policy.hitTriggers) return;
        RayResult result;
        if (!PhysicsDetail::Raycast(item.shape, policy.origin, policy.direction, limit, result)) return;
        ColliderRecord& record = *item.record;
        if (policy.collectAll) {
            if (Accepts(record, policy.mask, policy.hitTriggers)) policy.all.emplace_back(&record, result);
            return;
        }
        if (policy.best && !(result.distance < policy.bestResult.distance ||
                             (result.distance == policy.bestResult.distance && record.id < policy.best->id)))
            return;
        // The layer is read off the object only for a nearer hit.
        if (!Accepts(record, policy.mask, policy.hitTriggers)) return;
        policy.best = &record;
        policy.bestResult = result;
        // Shortens the reach that the walk passed in by reference. A collecting query returns
        // before this line, so its limit stays as it was.
        limit = result.distance;
    });
    // Runs second, so the best hit from the flat tree already shortens the shape tests here, and
    // Process applies the same tie rule between the two trees.
    TraceRay(sim, sim.movingTree, policy);
}
} // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
    // Cleared before anything can fail, so a false return comes with a reset hit.
    hit = RaycastHit{};
    Vector3 unit;
    float limit;
    if (!PrepareRay(origin, direction, maxDistance, unit, limit)) return false;
    RayPolicy policy;
    policy.mask = static_cast<uint32_t>(layerMask);
    policy.hitTriggers = HitsTriggers(triggers);
    policy.origin = origin;
    policy.direction = unit;
    policy.limit = limit;
    if (useRayTree) {
        // Needs the sync done in PrepareRay, since that is when moved colliders leave the flat
        // tree.
        RefreshRayTree();
        TraceSplit(*sim, policy);
    } else {
        TraceRay(*sim, sim->tree, policy);
    }
    if (!policy.best) return false;
    hit.point = policy.bestResult.point;
    hit.normal = policy.bestResult.normal;
    hit.distance = policy.bestResult.distance;
    hit.collider = policy.best->collider;
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    Vector3 unit;
    float limit;
    if (!PrepareRay(origin, direction, maxDistance, unit, limit)) return hits;
    RayPolicy policy;
    policy.mask = static_cast<uint32_t>(layerMask);
    policy.hitTriggers = HitsTriggers(triggers);
    policy.origin = origin;
    policy.direction = unit;
    policy.limit = limit;
    // Has to be set before tracing, as it stops the walks from shortening their reach to the
    // nearest hit.
    policy.collectAll = true;
    if (useRayTree) {
        RefreshRayTree();
        TraceSplit(*sim, policy);
    } else {
        TraceRay(*sim, sim->tree, policy);
    }
    // Each tree reports hits in its own walk order, so they are sorted once together. Hits at 5.0
    // from id 2 and at 1.5 from ids 9 and 4 come out as 4, 9, 2.
    std::sort(policy.all.begin(), policy.all.end(), [](const auto& x, const auto& y) {
        return x.second.distance != y.second.distance ? x.second.distance < y.second.distance : x.first->id < y.first->id;
    });
    hits.reserve(policy.all.size());
    for (auto& [record, result] : policy.all) {
        RaycastHit hit;
        hit.point = result.point;
        hit.normal = result.normal;
        hit.distance = result.distance;
        hit.collider = record->collider;
        hits.push_back(std::move(hit));
    }
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    // The negated comparison rejects NaN as well as negative radii. A radius of zero is allowed
    // and tests a single point.
    if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return out;
    SyncShapes();
    if (!sim->tree.m_root) return out;
    CollectPolicy policy;
    // A coarse search with the sphere's bounding box: centre x = 1 and radius 2 search from -1 to
    // 3. The corners of that box lie outside the sphere, so OverlapsSphere has the final word.
    const btDbvtVolume volume =
        btDbvtVolume::FromMM(ToBullet(center - Vector3(radius)), ToBullet(center + Vector3(radius)));
    sim->tree.collideTV(sim->tree.m_root, volume, policy);
    const uint32_t mask = static_cast<uint32_t>(layerMask);
    const bool hitTriggers = HitsTriggers(triggers);
    std::vector<ColliderRecord*> hits;
    for (ColliderRecord* record : policy.found)
        if (Accepts(*record, mask, hitTriggers) && OverlapsSphere(record->shape, center, radius)) hits.push_back(record);
    // The order of the tree walk depends on how the tree is balanced; sorting by id makes it
    // creation order.
    std::sort(hits.begin(), hits.end(), [](const ColliderRecord* x, const ColliderRecord* y) { return x->id < y->id; });
    out.reserve(hits.size());
    for (ColliderRecord* record : hits) out.push_back(record->collider.Get());
    return out;
}

// --- bodies ------------------------------------------------------------------------

void PhysicsWorld::Register(Rigidbody& body) {
    if (body.record) return;
    auto record = std::make_unique<BodyRecord>();
    record->body = &body;
    record->id = body.GetInstanceID();
    record->index = bodies.size();
    const Transform& t = body.GetTransform();
    record->writtenPosition = t.Position();
    record->writtenRotation = t.Rotation();
    // The mass and the empty shape last only until ApplyBodySettings below and the first
    // RebuildBody, which the record's initial shapeDirty asks for. There is no motion state, so
    // poses are set directly and read back in WriteBackBodies.
    record->rb = std::make_unique<btRigidBody>(1.0f, nullptr, &sim->emptyShape);
    record->rb->setWorldTransform(ToBullet(record->writtenPosition, record->writtenRotation));
    // Bullet derives a kinematic body's velocity from the difference between these two transforms.
    // Left at the identity, this one would make the first step see a jump from the origin.
    record->rb->setInterpolationWorldTransform(record->rb->getWorldTransform());
    // Bullet never puts such a body to sleep, so it keeps reacting when the scene around it
    // changes.
    record->rb->setActivationState(DISABLE_DEACTIVATION);
    // Without this flag addRigidBody would overwrite the body's own gravity with the world's, and
    // useGravity would have no effect.
    record->rb->setFlags(record->rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    record->rb->setUserPointer(record.get());
    body.record = record.get();
    // Invalidates every cached AttachedBody answer, as this body may now be the nearest one for
    // colliders below it.
    ++bodyChanges;
    BodyRecord& added = *record;
    bodies.push_back(std::move(record));
    ApplyBodySettings(added);
    // Hands over the velocity the component already holds, such as the one saved by Unregister.
    if (!body.isKinematic) {
        added.rb->setLinearVelocity(ToBullet(body.velocity));
        added.rb->setAngularVelocity(ToBullet(body.angularVelocity));
    }
    attachmentsDirty = true;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    BodyRecord* record = body.record;
    if (!record) return;
    // Read back while the Bullet body still exists, so a body that is registered again carries on
    // at its old speed.
    if (!body.isKinematic) {
        body.velocity = FromBullet(record->rb->getLinearVelocity());
        body.angularVelocity = FromBullet(record->rb->getAngularVelocity());
    }
    body.record = nullptr;
    ++bodyChanges;
    // Joints first: Bullet must never hold a constraint to a body it no longer has.
    for (auto& joint : joints)
        if (joint->own == record || joint->connected == record) DropConstraint(*joint);
    if (record->rb->isInWorld()) sim->dynamics.removeRigidBody(record->rb.get());
    // Collider records point at this record, which is about to be freed. Solid colliders left
    // without a body get another one or a static copy at the next step.
    for (auto& collider : colliders) {
        if (collider->owner == record) collider->owner = nullptr;
        if (collider->partOf == record) collider->partOf = nullptr;
    }
    attachmentsDirty = true;
    RemoveRecord(bodies, *record);
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
    if (body.record) ApplyBodySettings(*body.record);
}

void PhysicsWorld::ApplyBodySettings(BodyRecord& record) {
    Rigidbody* body = record.body.Get();
    if (!body) return;
    btRigidBody& rb = *record.rb;
    const bool kinematic = body->isKinematic;
    const bool wasInWorld = rb.isInWorld();
    // Bullet chooses a body's collision group when it is added, by whether it is kinematic, so
    // switching that needs a removal and a new add. Other settings are changed in place.
    const bool regroup = !wasInWorld || kinematic != record.kinematicInWorld;
    if (regroup && wasInWorld) sim->dynamics.removeRigidBody(&rb);
    if (kinematic) {
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Zero mass gives a zero inverse mass, so contacts and joints cannot push the body.
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        rb.updateInertiaTensor();  // the solver reads the world tensor: a kinematic body must not turn
    } else {
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        const float mass = body->mass;
        btVector3 inertia(0, 0, 0);
        if (record.childShapes.empty()) {
            // No solid collider: the inertia of a small ball, so the body still turns sensibly.
            const float i = 0.4f * mass * 0.1f * 0.1f;
            // The solid sphere formula, 2/5 x mass x radius squared, at a radius of 0.1: a mass of
            // 2 gives 0.008 on each axis.
            inertia = btVector3(i, i, i);
        } else {
            // RebuildBody sets the shape whenever it leaves childShapes non-empty, so it is not
            // null here.
            record.shape->calculateLocalInertia(mass, inertia);
        }
        rb.setMassProps(mass, inertia);
        rb.updateInertiaTensor();
        if (regroup && wasInWorld) {
            // Leaving kinematic: start from the transform, at rest.
            const Transform& t = body->GetTransform();
            rb.setWorldTransform(ToBullet(t.Position(), t.Rotation()));
            rb.setInterpolationWorldTransform(rb.getWorldTransform());
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            // Noted as exchanged with the transform, so that SyncBodies does not take this pose
            // for a later teleport.
            record.writtenPosition = t.Position();
            record.writtenRotation = t.Rotation();
        }
    }
    rb.setDamping(Damping(body->drag), Damping(body->angularDrag));
    // A factor of zero cancels turning from torques and impulses on all three axes.
    rb.setAngularFactor(body->freezeRotation ? 0.0f : 1.0f);
    if (regroup) {
        // Added only now, when the flags and mass that decide its group are final.
        sim->dynamics.addRigidBody(&rb);
        record.kinematicInWorld = kinematic;
    }
    // A kinematic body follows its transform, so it gets no gravity whatever useGravity says.
    rb.setGravity(body->useGravity && !kinematic ? ToBullet(gravity) : btVector3(0, 0, 0));
    rb.activate(true);
}

void PhysicsWorld::RebuildBody(BodyRecord& record) {
    Rigidbody* body = record.body.Get();
    if (!body) return;
    btRigidBody& rb = *record.rb;
    const bool inWorld = rb.isInWorld();
    // Leaving the world while the shape is swapped also discards the contact pairs found for the
    // old one.
    if (inWorld) sim->dynamics.removeRigidBody(&rb);

    const Transform& t = body->GetTransform();
    const Vector3 bodyPosition = t.Position();
    const Quaternion inverse = glm::inverse(t.Rotation());
    // Parts arrive in the order they were attached; sorting by id gives the same compound for the
    // same set of colliders.
    std::sort(record.parts.begin(), record.parts.end(),
              [](const ColliderRecord* x, const ColliderRecord* y) { return x->id < y->id; });
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<BodyPart> built;
    std::unique_ptr<btCollisionShape> whole;
    if (!record.parts.empty()) {
        auto compound = std::make_unique<btCompoundShape>();
        for (ColliderRecord* part : record.parts) {
            if (!part->valid) continue;
            // The part's pose as seen from the body: with an unrotated body at (5, 0, 0), a part
            // centred at (6, 1, 0) sits at (1, 1, 0). The body's origin serves as Bullet's centre
            // of mass, as no offset is applied.
            BodyPart entry{part, part->stamp, inverse * (part->shape.center - bodyPosition),
                           glm::normalize(inverse * part->shape.rotation), part->shape};
            auto shape = MakeShape(part->shape);
            compound->addChildShape(ToBullet(entry.localPosition, entry.localRotation), shape.get());
            shapes.push_back(std::move(shape));
            // Keeps the stamp, local pose and dimensions that SyncBodies later compares to decide
            // whether a rebuild is needed.
            built.push_back(entry);
        }
        // Stays null when no part was usable, and the body then takes the shared empty shape.
        if (!shapes.empty()) whole = std::move(compound);
    }
    // Bullet holds bare pointers, so the new shape is installed before the moves below free the
    // old compound and its children.
    rb.setCollisionShape(whole ? whole.get() : static_cast<btCollisionShape*>(&sim->emptyShape));
    record.shape = std::move(whole);
    record.childShapes = std::move(shapes);
    record.built = std::move(built);
    record.shapeDirty = false;
    if (inWorld) {
        sim->dynamics.addRigidBody(&rb);
        rb.setGravity(body->useGravity && !body->isKinematic ? ToBullet(gravity) : btVector3(0, 0, 0));
    }
    ApplyBodySettings(record);  // inertia follows the new shape
}

void PhysicsWorld::ResolveAttachments() {
    attachmentsDirty = false;
    for (auto& record : colliders) {
        Collider* collider = record->collider.Get();
        if (!collider) continue;
        Rigidbody* nearest = AttachedBody(*collider);
        BodyRecord* owner = nearest ? nearest->record : nullptr;
        // A trigger still records its owner, so UpdateTriggers can skip contacts within one body,
        // but it does not join the solid shape.
        BodyRecord* part = record->trigger ? nullptr : owner;
        // Moves the collider between parts lists and marks both the body it leaves and the one it
        // joins for a rebuild.
        if (record->partOf != part) {
            if (record->partOf) {
                std::erase(record->partOf->parts, record.get());
                record->partOf->shapeDirty = true;
            }
            if (part) {
                part->parts.push_back(record.get());
                part->shapeDirty = true;
            }
            record->partOf = part;
        }
        record->owner = owner;
        // A part that kept its static copy would have its own body colliding with it.
        if (part || record->trigger) RemoveStaticObject(*record);
    }
}

void PhysicsWorld::RemoveStaticObject(ColliderRecord& record) {
    if (!record.staticObject) return;
    // Taken out of Bullet first, then freed ahead of the shape it points to.
    sim->dynamics.removeCollisionObject(record.staticObject.get());
    record.staticObject.reset();
    record.staticShape.reset();
    // Stamps start at 1 and only grow, so zero matches none of them, and SyncBodies makes a new
    // copy when one is needed again.
    record.staticStamp = 0;
}

void PhysicsWorld::SyncStaticObject(ColliderRecord& record) {
    if (record.staticObject && SameDims(record.staticDims, record.shape)) {
        // Moved only: place the existing copy.
        record.staticObject->setWorldTransform(ToBullet(record.shape.center, record.shape.rotation));
        sim->dynamics.updateSingleAabb(record.staticObject.get());
        record.staticStamp = record.stamp;
        return;
    }
    RemoveStaticObject(record);
    record.staticShape = MakeShape(record.shape);
    record.staticDims = record.shape;
    record.staticObject = std::make_unique<btCollisionObject>();
    record.staticObject->setCollisionShape(record.staticShape.get());
    record.staticObject->setWorldTransform(ToBullet(record.shape.center, record.shape.rotation));
    record.staticObject->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    record.staticObject->setUserPointer(&record);
    // The mask leaves out the static group, so static copies do not pair with each other or with
    // kinematic bodies, which Bullet puts in the same group.
    sim->dynamics.addCollisionObject(record.staticObject.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // Asleep from the start, so Bullet's refresh of bounds in each step passes it over.
    record.staticObject->setActivationState(ISLAND_SLEEPING);
    record.staticStamp = record.stamp;
}

void PhysicsWorld::SyncBodies(float) {
    // Static copies exist only for bodies to hit, so without bodies none are made. Their stamps
    // stay behind, and the first step with a body catches up.
    if (bodies.empty()) return;
    // Relies on partOf being current, which is why ResolveAttachments runs earlier in the step.
    for (auto& record : colliders)
        if (!record->partOf && !record->trigger && record->valid && record->staticStamp != record->stamp)
            SyncStaticObject(*record);
    for (auto& record : bodies) {
        Rigidbody* body = record->body.Get();
        if (!body) continue;
        const Transform& t = body->GetTransform();
        const Vector3 position = t.Position();
        const Quaternion rotation = t.Rotation();
        if (!record->shapeDirty) {
            // A part moved or resized relative to the body: rebuild the shape.
            const Quaternion inverse = glm::inverse(rotation);
            for (const BodyPart& part : record->built) {
                // Moving the whole body also changes its parts' stamps. Comparing the pose
                // relative to the body tells that from a real change, so ordinary motion does not
                // rebuild the shape.
                if (part.record->stamp == part.stamp) continue;
                const Vector3 localPosition = inverse * (part.record->shape.center - position);
                const Quaternion localRotation = glm::normalize(inverse * part.record->shape.rotation);
                if (!Near(localPosition, part.localPosition) || !Near(localRotation, part.localRotation) ||
                    !SameDims(part.dims, part.record->shape)) {
                    record->shapeDirty = true;
                    break;
                }
            }
            // Accepts the new stamps, so parts that merely rode along are skipped until they
            // change again. The stored local poses stay as built, so slow drift adds up and
            // triggers a rebuild once it passes the tolerance.
            if (!record->shapeDirty)
                for (BodyPart& part : record->built) part.stamp = part.record->stamp;
        }
        if (record->shapeDirty) RebuildBody(*record);
        if (!Finite(position) || !Finite(rotation)) continue;
        btRigidBody& rb = *record->rb;
        if (body->isKinematic) {
            // The interpolation transform is deliberately left alone here: its distance from the
            // new pose is what becomes the velocity.
            rb.setWorldTransform(ToBullet(position, rotation));  // Bullet derives the velocity from the move
        } else if (!Near(position, record->writtenPosition) || !Near(rotation, record->writtenRotation)) {
            // Moved by its transform since the last step: teleport, keeping the velocity.
            rb.setWorldTransform(ToBullet(position, rotation));
            rb.setInterpolationWorldTransform(rb.getWorldTransform());
            // The written pose is the last one shared with the transform, so only moves made
            // outside the simulation differ from it.
            record->writtenPosition = position;
            record->writtenRotation = rotation;
            rb.activate(true);
        }
    }
}

void PhysicsWorld::WriteBackBodies() {
    for (auto& record : bodies) {
        Rigidbody* body = record->body.Get();
        if (!body || body->isKinematic) continue;
        const btTransform& pose = record->rb->getWorldTransform();
        // A body that did not move leaves its transform alone, so the change counter stays put and
        // SyncShapes has nothing to do on its account.
        if (pose == record->lastStepped) continue;
        record->lastStepped = pose;
        const Vector3 position = FromBullet(pose.getOrigin());
        const Quaternion rotation = FromBullet(pose.getRotation());
        if (!Finite(position) || !Finite(rotation)) {
            world.console.LogError("Rigidbody on " + body->Name() + " left the simulation's range; stopped");
            record->rb->setLinearVelocity(btVector3(0, 0, 0));
            record->rb->setAngularVelocity(btVector3(0, 0, 0));
            // Returns to the last pose shared with the transform, so the next step starts from
            // there instead of from non-finite numbers.
            record->rb->setWorldTransform(ToBullet(record->writtenPosition, record->writtenRotation));
            continue;
        }
        Transform& t = body->GetTransform();
        t.SetPositionAndRotation(position, rotation);
        // Read back instead of reusing the values just set, because converting through a parent
        // can round them, and SyncBodies compares against what the transform returns.
        record->writtenPosition = t.Position();
        record->writtenRotation = t.Rotation();
    }
}

// --- joints ------------------------------------------------------------------------

void PhysicsWorld::Register(ConfigurableJoint& joint) {
    if (joint.record) return;
    auto record = std::make_unique<JointRecord>();
    record->joint = &joint;
    record->index = joints.size();
    // No constraint is built yet; SyncJoints does that at the next step, once the bodies it needs
    // are registered.
    joint.record = record.get();
    joints.push_back(std::move(record));
}

void PhysicsWorld::Unregister(ConfigurableJoint& joint) {
    JointRecord* record = joint.record;
    if (!record) return;
    joint.record = nullptr;
    DropConstraint(*record);
    RemoveRecord(joints, *record);
}

// Only marks the joint for SyncJoints. A rebuild replaces the whole constraint, while the lighter
// case sets the anchor frames of the existing one again.
void PhysicsWorld::JointChanged(ConfigurableJoint& joint, bool rebuild) {
    if (!joint.record) return;
    if (rebuild)
        joint.record->rebuild = true;
    else
        joint.record->framesDirty = true;
}

void PhysicsWorld::DropConstraint(JointRecord& record) {
    if (!record.constraint) return;
    sim->dynamics.removeConstraint(record.constraint.get());
    record.constraint.reset();
    // The two ends mean something only while a constraint exists. The rest pose is kept, so a
    // joint rebuilt between the same bodies returns to its original zero angle.
    record.own = nullptr;
    record.connected = nullptr;
}

namespace {

// Bullet bodies have no scale, so it is multiplied into the anchor: (1, 0, 0) on an object scaled
// by 2 becomes (2, 0, 0). The identity rotation makes the limits follow the object's own axes.
btTransform JointFrameA(const ConfigurableJoint& joint) {
    const Vector3 scale = joint.GetTransform().LossyScale();
    return btTransform(btQuaternion::getIdentity(), ToBullet(joint.Anchor() * scale));
}

btTransform JointFrameB(const ConfigurableJoint& joint, const Rigidbody* connected, const Quaternion& rest) {
    // Without a connected body the other end is the simulation's fixed body at the origin, so the
    // anchor is a world position and rest a world rotation.
    if (!connected) return btTransform(ToBullet(rest), ToBullet(joint.ConnectedAnchor()));
    const Vector3 scale = connected->GetTransform().LossyScale();
    // Turning this frame by the rest rotation makes the relative angle zero in the rest pose, so
    // angular limits are measured from there.
    return btTransform(ToBullet(rest), ToBullet(joint.ConnectedAnchor() * scale));
}

void SetMotion(btGeneric6DofSpring2Constraint& c, int axis, ConfigurableJointMotion motion, float low, float high) {
    switch (motion) {
    case ConfigurableJointMotion::Locked:
        c.setLimit(axis, 0.0f, 0.0f);
        break;
    case ConfigurableJointMotion::Limited:
        // Puts reversed bounds in order, 30 and -10 becoming -10 to 30. Passed on as they are,
        // they would read as no limit, as in the Free case.
        c.setLimit(axis, std::min(low, high), std::max(low, high));
        break;
    case ConfigurableJointMotion::Free:
        c.setLimit(axis, 1.0f, -1.0f);  // lower above upper: no limit
        break;
    }
}

} // namespace

void PhysicsWorld::BuildConstraint(JointRecord& record) {
    // SyncJoints must have checked that the joint, its own body and any connected body are present
    // and registered, as they are used here without a test.
    ConfigurableJoint* joint = record.joint.Get();
    Rigidbody* own = joint->GetComponent<Rigidbody>();
    Rigidbody* connected = joint->ConnectedBody();
    const Quaternion ownRotation = joint->GetTransform().Rotation();
    const int64_t connectedId = connected ? connected->GetInstanceID() : 0;
    // The rest pose is taken once for each pairing, matched by instance ids with 0 for the world.
    // Changing a limit while the joint is bent therefore does not turn the bent pose into the new
    // zero.
    if (!record.hasRest || record.restOwnId != own->GetInstanceID() || record.restConnectedId != connectedId) {
        // The joint's rotation as seen from the connected body: at 90 degrees against the other's
        // 30 about the same axis, the rest is 60.
        record.rest = connected ? glm::normalize(glm::inverse(connected->GetTransform().Rotation()) * ownRotation)
                                : ownRotation;
        record.hasRest = true;
        record.restOwnId = own->GetInstanceID();
        record.restConnectedId = connectedId;
    }
    btRigidBody& a = *own->record->rb;
    btRigidBody& b = connected ? *connected->record->rb : sim->fixedBody;
    record.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(
        a, b, JointFrameA(*joint), JointFrameB(*joint, connected, record.rest), RO_XYZ);
    btGeneric6DofSpring2Constraint& c = *record.constraint;
    const float linearLimit = std::fabs(joint->LinearLimit());
    // Axes 0 to 2 are movement along x, y and z, sharing one limit: 0.5 allows -0.5 to 0.5 on each
    // Limited axis.
    for (int i = 0; i < 3; ++i) {
        const ConfigurableJointMotion motion = i == 0 ? joint->XMotion() : i == 1 ? joint->YMotion() : joint->ZMotion();
        SetMotion(c, i, motion, -linearLimit, linearLimit);
    }
    constexpr float toRadians = 3.14159265358979f / 180.0f;
    // Axes 3 to 5 are turns about x, y and z, in radians. Only x has separate low and high bounds;
    // the other two are symmetric.
    SetMotion(c, 3, joint->AngularXMotion(), joint->LowAngularXLimit() * toRadians,
              joint->HighAngularXLimit() * toRadians);
    // The middle axis of the x-y-z order must stay short of a quarter turn.
    const float y = std::min(std::fabs(joint->AngularYLimit()), 89.0f) * toRadians;
    // With the cap applied, a limit of 120 degrees acts as 89; at 90 the other two axes would line
    // up and their angles could not be told apart.
    SetMotion(c, 4, joint->AngularYMotion(), -y, y);
    const float z = std::fabs(joint->AngularZLimit()) * toRadians;
    SetMotion(c, 5, joint->AngularZMotion(), -z, z);
    // The second argument turns off collisions between the two joined bodies.
    sim->dynamics.addConstraint(record.constraint.get(), true);
    // Remembered so SyncJoints can tell when either end has become a different record.
    record.own = own->record;
    record.connected = connected ? connected->record : nullptr;
    record.rebuild = false;
    record.framesDirty = false;
    a.activate(true);
    b.activate(true);
}

void PhysicsWorld::SyncJoints() {
    for (auto& record : joints) {
        ConfigurableJoint* joint = record->joint.Get();
        if (!joint) continue;
        Rigidbody* own = joint->GetComponent<Rigidbody>();
        // Warns once per record, as this runs in every step.
        if (!own && !record->warnedNoBody) {
            world.console.LogWarning("ConfigurableJoint on " + joint->Name() + " needs a Rigidbody on its object");
            record->warnedNoBody = true;
        }
        BodyRecord* ownRecord = own ? own->record : nullptr;
        BodyRecord* connectedRecord = nullptr;
        bool usable = ownRecord != nullptr;
        // The flag is asked separately from the body itself, so a joint whose body was destroyed
        // is not mistaken for one attached to the world.
        if (joint->hasConnectedBody) {
            Rigidbody* connected = joint->ConnectedBody();
            if (!connected) {
                // The connected body was destroyed: the joint is dropped.
                if (!record->warnedLost) {
                    world.console.LogWarning("ConfigurableJoint on " + joint->Name() +
                                             " lost its connected body; it holds nothing now");
                    record->warnedLost = true;
                }
                usable = false;
            } else {
                connectedRecord = connected->record;
                // A joint to an unregistered body, or to its own, stays without a constraint.
                usable = usable && connectedRecord && connectedRecord != ownRecord;
            }
        }
        // Between two kinematic bodies there is nothing for the joint to move.
        if (usable && own->isKinematic && (!connectedRecord || connectedRecord->body->isKinematic)) usable = false;
        // Not final: the conditions are tested again in each step, and the constraint is built
        // anew once they hold.
        if (!usable) {
            DropConstraint(*record);
            continue;
        }
        if (record->constraint && (record->rebuild || record->own != ownRecord || record->connected != connectedRecord))
            DropConstraint(*record);
        if (!record->constraint) {
            BuildConstraint(*record);
        } else if (record->framesDirty) {
            // Keeps the constraint and its limits and only replaces the anchors. The stored rest
            // is reused, so moving an anchor does not change the zero angle.
            record->constraint->setFrames(JointFrameA(*joint),
                                          JointFrameB(*joint, joint->ConnectedBody(), record->rest));
            record->framesDirty = false;
            ownRecord->rb->activate(true);
        }
    }
}

// --- the fixed step ----------------------------------------------------------------

void PhysicsWorld::Simulate(float deltaTime) {
    // Trigger hooks run inside this call; a nested step would work on the lists and bodies that
    // the outer one is still using.
    if (simulating) return;
    simulating = true;
    SyncShapes();
    if (attachmentsDirty) ResolveAttachments();
    SyncBodies(deltaTime);
    SyncJoints();
    // With no bodies or no usable step length only Bullet is skipped; trigger contacts are still
    // updated below.
    if (!bodies.empty() && deltaTime > 0.0f && std::isfinite(deltaTime)) {
        // Zero substeps makes Bullet advance by exactly one step of deltaTime, without splitting
        // or interpolating.
        sim->dynamics.stepSimulation(deltaTime, 0);
        WriteBackBodies();
        // Bodies have just moved their transforms, and without a second sync trigger contacts
        // would be tested against the poses from before the step.
        SyncShapes();
    }
    UpdateTriggers();
    simulating = false;
}

// Collects the pairs overlapping now, compares them with the last step's pairs and delivers the
// differences. All events are fixed before the first hook runs, so what a hook changes shows up in
// the next step's pairs.
void PhysicsWorld::UpdateTriggers() {
    using Contact = TriggerEvent::Contact;
    // The lists are the world's own, kept from step to step, so a steady step allocates nothing.
    std::vector<TriggerPair>& now = scratchContacts;
    now.clear();
    CollectPolicy policy;
    // Borrows the kept buffer for its capacity; the second swap after the loop gives it back.
    policy.found.swap(scratchFound);
    for (auto& record : colliders) {
        if (!record->trigger || !record->valid) continue;
        Collider* self = record->collider.Get();
        if (!self) continue;
        policy.found.clear();
        sim->tree.collideTV(sim->tree.m_root, VolumeOf(*record), policy);
        for (ColliderRecord* other : policy.found) {
            if (other == record.get() || !other->valid) continue;
            // Two overlapping triggers find each other, so only the one created first records the
            // pair: of ids 3 and 8, 3 adds it and 8 skips it.
            if (other->trigger && other->id < record->id) continue;  // found from the other side
            Collider* that = other->collider.Get();
            if (!that || that->GetSceneObject() == self->GetSceneObject()) continue;
            if (record->owner && record->owner == other->owner) continue;  // parts of one body
            if (!Overlap(record->shape, other->shape)) continue;
            // Putting the lower id first gives a pair the same key in each step, whichever of the
            // two is the trigger.
            if (record->id < other->id)
                now.push_back({record->id, other->id, record->collider, other->collider});
            else
                now.push_back({other->id, record->id, other->collider, record->collider});
        }
    }
    policy.found.swap(scratchFound);
    std::sort(now.begin(), now.end());

    std::vector<TriggerEvent> events = std::move(scratchEvents);
    std::vector<TriggerEvent> exits = std::move(scratchExits);
    events.clear();
    exits.clear();
    size_t i = 0, j = 0;
    // Walks both sorted lists once. Old pairs A, B against new pairs B, C give an exit for A, a
    // stay for B and an entry for C. This needs both lists in the same order and free of
    // duplicates.
    while (i < contacts.size() || j < now.size()) {
        if (j == now.size() || (i < contacts.size() && contacts[i] < now[j])) {
            // The pair is absent from the new list, so the references come from the old one;
            // deliver drops the event if either collider has since been destroyed.
            exits.push_back({Contact::Exit, contacts[i].a, contacts[i].b});
            ++i;
        } else if (i == contacts.size() || now[j] < contacts[i]) {
            events.push_back({Contact::Enter, now[j].a, now[j].b});
            ++j;
        } else {
            events.push_back({Contact::Stay, now[j].a, now[j].b});
            ++i;
            ++j;
        }
    }
    contacts.swap(now);  // the old list is kept as next step's scratch

    // Hooks may disable, move or destroy anything; every delivery re-checks both colliders.
    // Components without a handler for the contact are passed over; the rest are held by
    // reference first, as a hook may add or destroy components.
    std::vector<Ref<Component>> receivers = std::move(scratchReceivers);
    auto deliver = [this, &receivers](Contact kind, const Ref<Collider>& self, const Ref<Collider>& other) {
        Collider* s = self.Get();
        // Both colliders must still exist, so when one has been destroyed the survivor gets no
        // exit call.
        if (!s || !other.Get()) return;
        auto uses = [kind](const Component& c) {
            return kind == Contact::Enter  ? ComponentAccess::UsesTriggerEnter(c)
                   : kind == Contact::Stay ? ComponentAccess::UsesTriggerStay(c)
                                           : ComponentAccess::UsesTriggerExit(c);
        };
        SceneObject* own = s->GetSceneObject();
        Rigidbody* body = AttachedBody(*s);
        // The object holding the attached body is told as well, after the collider's own. When
        // they are the same object this stays null, so its handlers run once.
        SceneObject* bodyObject = body && body->GetSceneObject() != own ? body->GetSceneObject() : nullptr;
        const Ref<SceneObject> objects[2] = {Ref<SceneObject>(own), Ref<SceneObject>(bodyObject)};
        for (const Ref<SceneObject>& object : objects) {
            // Checked as each object's turn comes, because a hook on the first may have
            // deactivated the second.
            if (!object || !object->ActiveInHierarchy()) continue;
            receivers.clear();
            for (const auto& component : object->Components())
                if (!ComponentAccess::TornDown(*component) && uses(*component)) receivers.emplace_back(component.get());
            for (const Ref<Component>& component : receivers) {
                Component* c = component.Get();
                Collider* o = other.Get();
                if (!c || !o || !self.Get()) continue;
                Guarded(world, *c, [&] {
                    if (kind == Contact::Enter)
                        ComponentAccess::TriggerEnter(*c, *o);
                    else if (kind == Contact::Stay)
                        ComponentAccess::TriggerStay(*c, *o);
                    else
                        ComponentAccess::TriggerExit(*c, *o);
                });
            }
        }
        receivers.clear();
    };
    // Exits first, then entries and stays, each in the pairs' order.
    for (const std::vector<TriggerEvent>* list : {&exits, &events})
        for (const TriggerEvent& event : *list) {
            // The collider created first is told first, then the other one.
            deliver(event.kind, event.a, event.b);
            deliver(event.kind, event.b, event.a);
        }
    // Emptied before being stored, so these lists keep their memory but hold no references until
    // the next step.
    exits.clear();
    events.clear();
    scratchEvents = std::move(events);
    scratchExits = std::move(exits);
    scratchReceivers = std::move(receivers);
}

} // namespace Engine
