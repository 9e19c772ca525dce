/*
 * Holds a shadow at a set ground height and turns it to its caster's heading. OnCreate records the
 * height in world and local space, and LateTick reapplies one of them: the local height if
 * useLocal is set, otherwise the world height under the caster's x and z. Both setters move the
 * shadow and refresh both heights, so they work in either mode.
 */
#include "game/foundation/ui/FakeShadow.h"

#include "framework/core/Debug.h"
#include "framework/core/Utils.h"
#include "platform/engine/Math.h"

namespace ZUNT::VR::Morv {

using Engine::Vector3;
namespace Math = Engine::Math;

void FakeShadow::OnCreate() {
    Engine::Transform& self = GetTransform();
    cacheTransform = &self;
    worldGroundHeight = self.Position().y;
    Engine::Transform* caster = casterTransform.Get();
    if (!caster) DEBUG_LOG_ERROR("FakeShadow {0} has no caster; it stays where it is", Owner().Name());
    if (useLocal && caster) {
        if (self.Parent() != caster) Utils::AttachChild(self, *caster, false);
        const Vector3 p = self.Position();
        self.SetPosition(Vector3(p.x, worldGroundHeight, p.z));
    }
    // Read after the attachment, since the value is relative to the new parent: with an unrotated,
    // unscaled caster at height 2 and ground at 0, it is -2.
    localGroundHeight = self.LocalPosition().y;
}

void FakeShadow::LateTick() {
    Engine::Transform* self = cacheTransform.Get();
    Engine::Transform* caster = casterTransform.Get();
    if (!self || !caster) return;
    if (useLocal) {
        // Local x and z are kept, so the shadow holds its offset while the parent carries it
        // along.
        const Vector3 p = self->LocalPosition();
        self->SetLocalPosition(Vector3(p.x, localGroundHeight, p.z));
    } else {
        const Vector3 p = caster->Position();
        self->SetPosition(Vector3(p.x, worldGroundHeight, p.z));
    }
    // The caster's heading alone: the blob lies flat whatever its pitch and roll.
    const float yaw = Math::EulerAngles(caster->Rotation()).y;
    self->SetRotation(Math::LookRotation(Math::Forward(Math::Euler(0.0f, yaw, 0.0f)), Vector3(0.0f, 1.0f, 0.0f)));
}

void FakeShadow::SetWorldGroundHeight(float h) {
    Engine::Transform& self = GetTransform();
    const Vector3 p = self.Position();
    self.SetPosition(Vector3(p.x, h, p.z));
    worldGroundHeight = h;
    localGroundHeight = self.LocalPosition().y;
}

void FakeShadow::SetLocalGroundHeight(float h) {
    Engine::Transform& self = GetTransform();
    const Vector3 p = self.LocalPosition();
    self.SetLocalPosition(Vector3(p.x, h, p.z));
    localGroundHeight = h;
    worldGroundHeight = self.Position().y;
}

} // namespace ZUNT::VR::Morv
