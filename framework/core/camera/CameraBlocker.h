#pragma once

#include "framework/core/scene/PersistentSingletonComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/CanvasGroup.h"

namespace ZUNT::VR {

/// Covers the view while the head is inside geometry of the block layers (or,
/// when enabled, too far horizontally from the rig root) and fades it back
/// once the head has stayed clear for a while. Lives for the whole run; the
/// camera rig creates it, and every scene load clears it at once.
///
/// Template data is set while the object is still inactive, so that OnCreate
/// sees the overlay.
class CameraBlocker : public PersistentSingletonComponent<CameraBlocker> {
public:
    /// The layers whose colliders cover the view when they overlap the head.
    int cameraBlockMask = 0;
    /// Unscaled seconds the head must stay clear, without a break, before the view comes back.
    float blockReleaseLeewaySecs = 0.0f;
    /// The overlay in front of the eyes; its object is active only while it shows or fades.
    Engine::Ref<Engine::UI::CanvasGroup> overlayCanvasGroup;

    /// Unscaled seconds a full fade takes; a partial one takes its share.
    static constexpr float FULL_FADE_SECS = 0.1f;

    bool Blocked() const { return blocked; }
    void EnableCameraRootBoundsBlock(float radius);
    /// Keeps the radius set before.
    void EnableCameraRootBoundsBlock();
    /// A running block is then released by the normal leeway.
    void DisableCameraRootBoundsBlock();
    /// Clear at once: no block, no fade, bounds block off, overlay transparent and inactive.
    void ResetBlock();
    void BlockCamera();
    void UnblockCamera();
    /// Fades the overlay from its current alpha to to, from the frame it is started in.
    Engine::Routine FadeOverlayRoutine(float to);

    bool CameraRootBoundsBlockEnabled() const { return enableCameraRootBoundsBlock; }
    float CameraRootBoundsBlockRadius() const { return cameraRootBoundsBlockRadius; }
    float BlockReleaseSecs() const { return blockReleaseSecs; }

protected:
    void OnCreate() override;
    void LateTick() override;

private:
    void StartFade(float to);
    void SetOverlayActive(bool active);

    bool blocked = false;
    float blockReleaseSecs = 0.0f;
    bool enableCameraRootBoundsBlock = false;
    float cameraRootBoundsBlockRadius = 0.0f;
    Engine::RoutineHandle fadeRoutine;
};

} // namespace ZUNT::VR
