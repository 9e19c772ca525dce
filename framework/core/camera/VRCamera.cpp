/*
 * Holds one camera's settings and computes the local offsets that centre the tracked head over the
 * rig root and bring it to the wanted height. Each eye-level change takes two calls:
 * UpdateTargetEyeLevelOffset works out the height and ApplyEyeLevelOffset writes it. Horizontal
 * calibration writes all three coordinates, so the eye level has to be applied after it.
 */
#include "framework/core/camera/VRCamera.h"

#include "framework/core/Debug.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/vr/VrService.h"

namespace ZUNT::VR {

void VRCamera::OnCreate() {
    // Until the first update this is the full default, as if the head's local height were 0.
    calibratedEyeLevelOffset = defaultEyeLevelOffset;
    calibratedHorizontalOffset = Engine::Vector3(0.0f);
}

void VRCamera::OnFirstFrame() { SetRenderScale(defaultRenderScale); }

void VRCamera::SetRenderScale(float renderScale) {
    if (!Platform::VrService::Of(GetWorld()).GetHeadset().SetRenderScale(renderScale))
        DEBUG_LOG_ERROR("Render scale {0} refused; it must be positive", renderScale);
}

void VRCamera::SetCullingMask(int mask) {
    if (Engine::Camera* c = camera.Get()) c->cullingMask = mask;
}

int VRCamera::GetCullingMask() const {
    const Engine::Camera* c = camera.Get();
    return c ? c->cullingMask : 0;
}

void VRCamera::SetNearClipDistance(float distance) {
    if (Engine::Camera* c = camera.Get()) c->nearClipPlane = distance;
}

void VRCamera::SetFarClipDistance(float distance) {
    if (Engine::Camera* c = camera.Get()) c->farClipPlane = distance;
}

float VRCamera::GetNearClipDistance() const {
    const Engine::Camera* c = camera.Get();
    return c ? c->nearClipPlane : 0.0f;
}

float VRCamera::GetFarClipDistance() const {
    const Engine::Camera* c = camera.Get();
    return c ? c->farClipPlane : 0.0f;
}

Engine::Vector3 VRCamera::HeadLocalPosition() const {
    const Engine::Camera* c = camera.Get();
    return c ? c->GetTransform().LocalPosition() : Engine::Vector3(0.0f);
}

void VRCamera::CalibrateHorizontalPosition() {
    if (dontApplyOffsets) {
        calibratedHorizontalOffset = Engine::Vector3(0.0f);
        return;
    }
    const Engine::Vector3 head = HeadLocalPosition();
    // Cancels the head's drift: a head at (0.3, 1.6, -0.2) gives (-0.3, 0, 0.2).
    calibratedHorizontalOffset = Engine::Vector3(-head.x, 0.0f, -head.z);
    // The height drops to 0 too until the eye level is applied again.
    GetTransform().SetLocalPosition(calibratedHorizontalOffset);
}

void VRCamera::UpdateTargetEyeLevelOffset() {
    // With a default near 0 the object sits at the root's height, and the tracked head height
    // counts as it is.
    if (dontApplyOffsets || Engine::Math::Approximately(defaultEyeLevelOffset, 0.0f)) {
        calibratedEyeLevelOffset = 0.0f;
        return;
    }
    // For a wanted height of 1.2, a head at 0.3 gives 0.9, and one at 1.5 gives -0.3, lowering the
    // object.
    calibratedEyeLevelOffset = defaultEyeLevelOffset - HeadLocalPosition().y;
}

void VRCamera::ApplyEyeLevelOffset() {
    if (dontApplyOffsets) return;
    Engine::Transform& t = GetTransform();
    Engine::Vector3 p = t.LocalPosition();
    p.y = calibratedEyeLevelOffset;
    t.SetLocalPosition(p);
}

} // namespace ZUNT::VR
