#pragma once

#include "platform/engine/MathTypes.h"

namespace Platform {

/// The phone headset: the tracked head pose and the VR render settings.
/// The pose is written by the VR service on FramePhase::Poll.
class Headset {
public:
    /// The head in tracking space (relative to the camera object that tracks it).
    const Engine::Vector3& Position() const { return position; }
    const Engine::Quaternion& Rotation() const { return rotation; }

    /// VR rendering (the two eye images); switched off for runs without a headset.
    bool IsVrEnabled() const { return vrEnabled; }
    void SetVrEnabled(bool enabled) { vrEnabled = enabled; }
    /// Resolution factor of the eye images; global, not per camera. Values that
    /// are not positive and finite are refused (false).
    float RenderScale() const { return renderScale; }
    bool SetRenderScale(float scale);

    /// Makes the direction the user faces now the forward direction, for the
    /// head and the controller alike, from the next poll on.
    void Recenter() { recenterRequested = true; }
    int RecenterCount() const { return recenterCount; }

private:
    friend class VrService;
    Engine::Vector3 position{0.0f};
    Engine::Quaternion rotation = Engine::IdentityRotation();
    bool vrEnabled = true;
    float renderScale = 1.0f;
    bool recenterRequested = false;
    int recenterCount = 0;
};

} // namespace Platform
