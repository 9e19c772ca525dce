#pragma once

// Bookkeeping the physics world keeps per registered component, with the
// Bullet objects behind it. Internal to platform/physics.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/RayTree.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeQueries.h"

namespace Engine::PhysicsDetail {

inline btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBullet(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBullet(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBullet(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBullet(const Vector3& p, const Quaternion& q) { return btTransform(ToBullet(q), ToBullet(p)); }

struct BodyRecord;

struct ColliderRecord {
    Ref<Collider> collider;
    int64_t id = 0;            // the collider's instance id: creation order
    size_t index = 0;          // position in the world's list
    btDbvtNode* leaf = nullptr;
    // Rays find a collider either in the flat tree of settled ones or in the tree of moving ones.
    int32_t rayItem = -1;             // entry in the flat tree
    btDbvtNode* movingLeaf = nullptr;  // leaf in the tree of moving ones
    size_t movingIndex = 0;           // position in the list of moving ones
    int64_t movedFrame = -1000000;    // the frame its shape last changed (long ago when it never did)
    uint32_t moves = 0;               // shape changes since it registered (the first is its set-up)
    WorldShape shape;
    bool valid = false;        // the pose is finite
    bool trigger = false;
    uint64_t stamp = 1;        // bumped whenever the shape changes
    uint64_t poseVersion = 0;  // the transform's world version the shape was built at
    bool settingsChanged = false;  // size, centre or trigger flag changed since the shape was built
    BodyRecord* owner = nullptr;   // nearest body on the object or above
    BodyRecord* partOf = nullptr;  // the body whose shape includes this (solid colliders only)
    // AttachedBody's answer, good while no parent changed and no body came or went.
    Rigidbody* attached = nullptr;
    uint64_t attachedParents = ~0ull;
    uint64_t attachedBodies = ~0ull;
    // The Bullet copy of a solid collider without a body, for bodies to hit.
    std::unique_ptr<btCollisionShape> staticShape;
    std::unique_ptr<btCollisionObject> staticObject;
    WorldShape staticDims;
    uint64_t staticStamp = 0;
};

/// One solid collider as it was built into a body's compound shape.
struct BodyPart {
    ColliderRecord* record;
    uint64_t stamp;
    Vector3 localPosition;
    Quaternion localRotation;
    WorldShape dims;
};

struct BodyRecord {
    Ref<Rigidbody> body;
    int64_t id = 0;
    size_t index = 0;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::vector<ColliderRecord*> parts;  // solid colliders that make up the shape
    std::vector<BodyPart> built;         // as they were when the shape was built
    bool shapeDirty = true;
    bool kinematicInWorld = false;
    Vector3 writtenPosition{0.0f};
    Quaternion writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    btTransform lastStepped = btTransform::getIdentity();
};

struct JointRecord {
    Ref<ConfigurableJoint> joint;
    size_t index = 0;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    BodyRecord* own = nullptr;        // as built
    BodyRecord* connected = nullptr;  // as built; null for a joint to the world
    bool rebuild = true;
    bool framesDirty = true;
    bool warnedLost = false;
    bool warnedNoBody = false;
    // The rest pose: relative rotation of the two bodies when first connected.
    bool hasRest = false;
    int64_t restOwnId = 0;
    int64_t restConnectedId = 0;
    Quaternion rest{1.0f, 0.0f, 0.0f, 0.0f};
};

/// Bullet's side: the dynamics world, plus the tree of every collider that
/// the queries and trigger contacts run against.
struct Simulation {
    Simulation();
    ~Simulation();

    /// Bullet's pools of contact manifolds and collision algorithms, sized for a stage's
    /// bodies (six players' tackle, the fish and the stage make a few dozen touching pairs;
    /// more are taken from the heap as needed)
    /// rather than Bullet's default of thousands, which costs megabytes at start.
    static btDefaultCollisionConstructionInfo PoolSizes();

    btDefaultCollisionConfiguration configuration{PoolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    btEmptyShape emptyShape;
    btRigidBody fixedBody{0.0f, nullptr, &emptyShape};  // the world end of joints without a connected body
    btDbvt tree;
    btAlignedObjectArray<const btDbvtNode*> stack;
    // Rays: colliders that stayed put for a while in a flat tree, the others in a tree of their own.
    RayTree rayTree;
    btDbvt movingTree;
    std::vector<ColliderRecord*> moving;
};

} // namespace Engine::PhysicsDetail
