/*
 * Watches the head in each late pass and fades an overlay in when it overlaps blocking geometry or
 * strays too far from the rig root. While blocked, clear time adds up until the leeway is reached,
 * and then the overlay fades out. BlockCamera and UnblockCamera set the state and hand the fade to
 * a single routine. ResetBlock skips fading and returns everything to clear, both at creation and
 * after a scene load.
 */
#include "framework/core/camera/CameraBlocker.h"

#include <cmath>

#include "framework/core/camera/CameraManager.h"
#include "framework/core/Debug.h"
#include "framework/core/scene/SceneLoader.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace ZUNT::VR {

namespace M = Engine::Math;

void CameraBlocker::OnCreate() {
    if (!overlayCanvasGroup) DEBUG_LOG_ERROR("CameraBlocker has no overlay; the view will never be covered");
    SceneLoader::Instance()->AddOnSceneLoadedDelegate(this, &CameraBlocker::ResetBlock);
    ResetBlock();
}

void CameraBlocker::EnableCameraRootBoundsBlock(float radius) {
    enableCameraRootBoundsBlock = true;
    cameraRootBoundsBlockRadius = radius;
}

void CameraBlocker::EnableCameraRootBoundsBlock() { enableCameraRootBoundsBlock = true; }

void CameraBlocker::DisableCameraRootBoundsBlock() { enableCameraRootBoundsBlock = false; }

void CameraBlocker::ResetBlock() {
    blocked = false;
    blockReleaseSecs = 0.0f;
    enableCameraRootBoundsBlock = false;
    // Running fades must stop before the alpha is cleared, or one could write its own alpha over
    // it in a later frame.
    StopAllRoutines();
    if (Engine::UI::CanvasGroup* overlay = overlayCanvasGroup.Get()) overlay->SetAlpha(0.0f);
    SetOverlayActive(false);
}

void CameraBlocker::LateTick() {
    CameraManager* rig = CameraManager::ReadyInstance();
    if (!rig) return;

    bool outOfBounds = false;
    if (enableCameraRootBoundsBlock) {
        const Engine::Vector3 head = rig->CameraPosition();
        const Engine::Vector3 root = rig->CacheTransform().Position();
        // Only the horizontal distance counts: raising or lowering the head never blocks.
        const Engine::Vector3 offset(head.x - root.x, 0.0f, head.z - root.z);
        // Reaching the radius already counts as outside: a head 3 and 4 units off on the two axes
        // is 5 away, so a radius of 5 blocks.
        outOfBounds = M::Magnitude(offset) >= cameraRootBoundsBlockRadius;
    }
    const bool inside = rig->ClosestCameraOverlap(cameraBlockMask) != nullptr;

    if (blocked) {
        if (outOfBounds || inside) {
            // The clear time starts over.
            blockReleaseSecs = 0.0f;
        } else {
            blockReleaseSecs += GetWorld().time.unscaledDeltaTime;
            // With a leeway of 0.5 and frames of 0.2 seconds, the sum runs 0.2, 0.4, 0.6 and the
            // view is released on the third clear frame.
            if (blockReleaseSecs >= blockReleaseLeewaySecs) UnblockCamera();
        }
    } else if (outOfBounds || inside) {
        BlockCamera();
    }
}

void CameraBlocker::BlockCamera() {
    // Set before the fade has finished, so that the next late pass does not start the same fade
    // again.
    blocked = true;
    StartFade(1.0f);
}

void CameraBlocker::UnblockCamera() {
    blocked = false;
    blockReleaseSecs = 0.0f;
    StartFade(0.0f);
}

void CameraBlocker::StartFade(float to) {
    // Two fades at once would both write the alpha, so the earlier one is stopped first.
    StopRoutine(fadeRoutine);
    fadeRoutine = StartRoutine(FadeOverlayRoutine(to));
}

void CameraBlocker::SetOverlayActive(bool active) {
    if (Engine::UI::CanvasGroup* overlay = overlayCanvasGroup.Get()) overlay->Owner().SetActive(active);
}

Engine::Routine CameraBlocker::FadeOverlayRoutine(float to) {
    Engine::UI::CanvasGroup* overlay = overlayCanvasGroup.Get();
    if (!overlay) co_return;
    const float from = overlay->Alpha();
    // Leaving here also keeps the duration below from being zero, which t is divided by.
    if (M::Approximately(from, to)) co_return;
    // The object must be active before fading in to be seen, and is switched off only after a
    // fade-out has ended.
    if (M::Approximately(to, 1.0f)) SetOverlayActive(true);

    // A fade from 0.4 to 1 covers 0.6 of the range and so takes 0.06 seconds.
    const float duration = std::fabs(to - from) * FULL_FADE_SECS;
    float t = 0.0f;
    while (t < 1.0f) {
        t += GetWorld().time.unscaledDeltaTime / duration;
        // Looked up again each frame: the overlay may have gone meanwhile.
        if (Engine::UI::CanvasGroup* live = overlayCanvasGroup.Get()) live->SetAlpha(M::Lerp(from, to, t));
        co_await Engine::NextFrame();
    }
    if (M::Approximately(to, 0.0f)) SetOverlayActive(false);
}

} // namespace ZUNT::VR
