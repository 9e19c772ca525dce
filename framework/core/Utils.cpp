/*
 * Searches a transform tree by name, re-parents transforms and copies poses between them, keeping
 * no state of its own.
 */
#include "framework/core/Utils.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

Engine::Transform* Utils::FindChild(Engine::Transform& root, std::string_view name) {
    if (root.Owner().Name() == name) return &root;
    for (Engine::Transform* child : root.Children())
        if (Engine::Transform* found = FindChild(*child, name)) return found;
    // Reached only when neither this transform nor its whole subtree matched; the caller then goes
    // on to the next sibling.
    return nullptr;
}

void Utils::AttachChild(Engine::Transform& child, Engine::Transform& parent, bool keepTransformValues) {
    child.SetParent(&parent, true);
    if (keepTransformValues) return;
    child.SetLocalPosition(Engine::Vector3(0.0f));
    child.SetLocalRotation(Engine::IdentityRotation());
    child.SetLocalScale(Engine::Vector3(1.0f));
}

void Utils::MatchTransformValues(Engine::Transform& target, const Engine::Transform& source, bool matchScale) {
    target.SetPositionAndRotation(source.Position(), source.Rotation());
    // Only the local scale is copied, so the two can still differ in world size when their parents
    // are scaled differently.
    if (matchScale) target.SetLocalScale(source.LocalScale());
}

} // namespace ZUNT::VR
