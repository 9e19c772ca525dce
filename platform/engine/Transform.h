#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"

namespace Engine {

class SceneObject;

/// Counts the pose and parent changes of every transform of one world
/// (world.Value<TransformChanges>()), so caches of world poses, such as the
/// physics colliders, can tell with one comparison whether anything moved at all;
/// Transform::WorldVersion then tells which did.
struct TransformChanges {
    uint64_t count = 0;
    /// Parent changes alone, for caches of what lies up the hierarchy (a collider's body).
    uint64_t parents = 0;
};

/// Position, rotation and scale of a scene object in a parent/child hierarchy
/// with ordered children. World values are derived from the parent chain.
class Transform : public Object {
public:
    explicit Transform(SceneObject& owner) : owner(&owner) {}

    SceneObject& Owner() const { return *owner; }

    // --- local pose ---------------------------------------------------------
    const Vector3& LocalPosition() const { return localPosition; }
    const Quaternion& LocalRotation() const { return localRotation; }
    const Vector3& LocalScale() const { return localScale; }
    void SetLocalPosition(const Vector3& p) {
        localPosition = p;
        Changed();
    }
    void SetLocalRotation(const Quaternion& q) {
        localRotation = glm::normalize(q);
        Changed();
    }
    void SetLocalScale(const Vector3& s) {
        localScale = s;
        Changed();
    }
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    // --- world pose ---------------------------------------------------------
    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;
    /// Turns the object so that its forward is the given direction.
    void SetForward(const Vector3& direction);

    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    // --- motion -------------------------------------------------------------
    void Translate(const Vector3& delta, bool worldSpace = false);
    /// Rotates by Euler degrees, in local space unless worldSpace.
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& target, const Vector3& up = Vector3(0, 1, 0));
    void LookAt(const Transform& target, const Vector3& up = Vector3(0, 1, 0)) { LookAt(target.Position(), up); }

    // --- hierarchy ----------------------------------------------------------
    Transform* Parent() const { return parent; }
    /// Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& Root();
    int ChildCount() const { return static_cast<int>(children.size()); }
    /// The child at index, or null when out of range.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    /// A descendant by name ("Hand") or by path ("Arm/Hand/Finger"), inactive ones included.
    Transform* Find(std::string_view path) const;
    /// The first descendant with that name at any depth, depth-first.
    Transform* FindDeep(std::string_view name) const;

    /// Changes whenever the world pose may have changed (this transform or one above
    /// moved, turned, scaled or was re-parented): a cache of something derived from the
    /// world pose holds while the version it was made at is current.
    uint64_t WorldVersion() const { return worldVersion; }

private:
    friend class SceneObject;
    friend class World;

    void Changed() {
        if (!changes) changes = FindChangeCounter();
        ++changes->count;
        if (!worldDirty) Invalidate();
    }
    void ParentChanged() {
        Changed();
        ++changes->parents;
    }
    TransformChanges* FindChangeCounter() const;
    /// Marks this transform's world values and those of everything below it stale. A clean
    /// transform has clean ancestors, so the walk stops at one already stale.
    void Invalidate();
    /// Brings the cached world matrix and rotation up to date.
    void Refresh() const;

    SceneObject* owner;
    mutable TransformChanges* changes = nullptr;  // the world's counters, found on first use
    // The world values, cached until this transform or one above changes.
    mutable Matrix4 worldMatrix{1.0f};
    mutable Matrix4 inverseMatrix{1.0f};
    mutable Quaternion worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool worldDirty = true;
    mutable bool inverseDirty = true;
    uint64_t worldVersion = 1;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vector3 localPosition{0.0f};
    Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale{1.0f};
};

} // namespace Engine
