#pragma once

#include "framework/core/scene/SingletonComponent.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

class CameraRayReactor;

/// Casts the gaze ray every frame: from the camera along its forward direction,
/// against the gaze layer only. The reactor under the gaze hears when the
/// gaze enters and leaves it; one that stays under it hears nothing more.
class CameraRayManager : public SingletonComponent<CameraRayManager> {
public:
    // --- scene data -----------------------------------------------------------
    /// How far the gaze reaches, in world units.
    float maxDistance = 0.0f;
    /// The fishing scene's reach: a seat's own box and the boards across the water.
    static constexpr float DEFAULT_MAX_DISTANCE = 30.0f;

    CameraRayReactor* SelectedCameraRayReactor() const { return selectedCameraRayReactor.Get(); }

protected:
    void Tick() override;

private:
    Engine::Ref<CameraRayReactor> selectedCameraRayReactor;
};

} // namespace ZUNT::VR::Morv
