/*
 * Keeps a local pose per transform and derives world values from the parent chain on demand.
 * Setters given world values convert them into the parent's space, store the local result and call
 * Changed(), which counts the change and marks the cached matrices of the subtree stale. Refresh()
 * rebuilds the matrix and rotation at the next read that needs them, and the point, vector and
 * direction conversions build on that. SetParent() ties this to the owning objects by updating
 * child lists, scene and activation along with the pose.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Console.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace Engine {

Vector3 Transform::LocalEulerAngles() const { return Math::EulerAngles(localRotation); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    localRotation = Math::Euler(degrees);
    Changed();
}

// Changed() keeps this pointer after the first lookup, so the world's counters must stay at one
// address while the transform lives.
TransformChanges* Transform::FindChangeCounter() const { return &owner->GetWorld().Value<TransformChanges>(); }

// Skipping a stale child is sound because whatever lies below a stale transform is stale too. The
// version therefore rises once per change from clean to stale, not once per setter call.
void Transform::Invalidate() {
    worldDirty = true;
    inverseDirty = true;
    ++worldVersion;
    for (Transform* child : children)
        if (!child->worldDirty) child->Invalidate();
}

void Transform::Refresh() const {
    if (!worldDirty) return;
    // Applied right to left: scale, then rotation, then translation.
    const Matrix4 local = glm::translate(Matrix4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                          glm::scale(Matrix4(1.0f), localScale);
    if (parent) {
        // Refreshing the parent first gives this matrix current input and also upholds the rule
        // Invalidate() relies on: a clean transform has clean ancestors.
        parent->Refresh();
        worldMatrix = parent->worldMatrix * local;
        worldRotation = parent->worldRotation * localRotation;
    } else {
        worldMatrix = local;
        worldRotation = localRotation;
    }
    worldDirty = false;
}

Matrix4 Transform::LocalToWorldMatrix() const {
    Refresh();
    return worldMatrix;
}

Matrix4 Transform::WorldToLocalMatrix() const {
    Refresh();
    // The inverse has its own flag, so its cost is paid only when a conversion into local space
    // asks for it.
    if (inverseDirty) {
        inverseMatrix = glm::inverse(worldMatrix);
        inverseDirty = false;
    }
    return inverseMatrix;
}

// Needs only the parent's matrix, so this transform's own cache may stay stale.
Vector3 Transform::Position() const { return parent ? parent->TransformPoint(localPosition) : localPosition; }

Quaternion Transform::Rotation() const {
    Refresh();
    return worldRotation;
}

// A per-axis product that ignores rotation, so it is only approximate when a rotated child sits
// under a non-uniformly scaled parent.
Vector3 Transform::LossyScale() const { return parent ? parent->LossyScale() * localScale : localScale; }

void Transform::SetPosition(const Vector3& p) {
    localPosition = parent ? parent->InverseTransformPoint(p) : p;
    Changed();
}

void Transform::SetRotation(const Quaternion& q) {
    localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * q : q);
    Changed();
}

Vector3 Transform::EulerAngles() const { return Math::EulerAngles(Rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Math::Euler(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::Forward() const { return Rotation() * Vector3(0, 0, 1); }
Vector3 Transform::Right() const { return Rotation() * Vector3(1, 0, 0); }
Vector3 Transform::Up() const { return Rotation() * Vector3(0, 1, 0); }

void Transform::SetForward(const Vector3& direction) { SetRotation(Math::LookRotation(direction)); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(LocalToWorldMatrix() * Vector4(p, 1.0f)); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(WorldToLocalMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& d) const { return Rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }
// With w = 0 the translation drops out but scale still applies, whereas TransformDirection() only
// rotates.
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(LocalToWorldMatrix() * Vector4(v, 0.0f)); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return Vector3(WorldToLocalMatrix() * Vector4(v, 0.0f));
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    const Quaternion q = Math::Euler(eulerDegrees);
    // Multiplying on the left turns about world axes, on the right about the object's own axes.
    if (worldSpace)
        SetRotation(q * Rotation());
    else {
        localRotation = glm::normalize(localRotation * q);
        Changed();
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = Math::AngleAxis(degrees, axis);
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    const Vector3 direction = target - Position();
    // The limit is on squared length: a target closer than 1e-6 units gives no usable direction,
    // so the rotation stays as it is.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(Math::LookRotation(direction, up));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // The walk starts at newParent itself, so parenting a transform to itself is refused as well.
    for (Transform* t = newParent; t; t = t->parent) {
        if (t == this) {
            Console::Current().LogError("SetParent refused: " + owner->Name() + " cannot become a child of its own descendant");
            return;
        }
    }
    // Read before the parent pointer changes, since these getters go through the current parent.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    if (parent) std::erase(parent->children, this);
    parent = newParent;
    ParentChanged();
    if (parent) {
        parent->children.push_back(this);
        if (parent->owner->GetScene() != owner->GetScene()) {
            Scene* scene = parent->owner->GetScene();
            owner->VisitHierarchy(true, [scene](const SceneObject& o) {
                const_cast<SceneObject&>(o).scene = scene;
                return true;
            });
        }
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1.0f);
        // World scale 6 under a parent scale of 2 gives local 3; under a parent scale of 0 it
        // stays 6 instead of dividing by zero.
        auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
        localScale = Vector3(safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                             safeDiv(worldScale.z, parentScale.z));
        Changed();
    }
    // Comes last because activation hooks may run here and should find the new parent, scene and
    // pose in place.
    owner->RefreshActivation(parent ? parent->owner->ActiveInHierarchy() : true);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent) return 0;
    auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<int>(it - parent->children.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& siblings = parent->children;
    std::erase(siblings, this);
    // Clamped after the erase, to the shortened list: index 3 for A in [A, B, C] becomes 2 and
    // gives [B, C, A]. SetAsLastSibling() relies on this when it passes the full count.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent) SetSiblingIndex(static_cast<int>(parent->children.size()));
}

// Also true for the transform itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == &other) return true;
    return false;
}

// Each segment is matched against direct children only, and the first match is taken without
// backtracking to a later sibling of the same name. Empty segments are skipped, so "a//b" equals
// "a/b", while "" and "/" give null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : node->children) {
            if (child->owner->Name() == segment) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
    }
    return node == this ? nullptr : const_cast<Transform*>(node);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* child : children) {
        if (child->owner->Name() == name) return child;
        if (Transform* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

} // namespace Engine
