#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

/// Copies the camera's pose onto its object every late pass, optionally
/// turned half a turn or mirrored. Does nothing before the camera rig is initialised.
class CameraTrackingFollower : public Engine::Component {
public:
    /// Take the tracked head's local position instead of the camera's world position.
    bool useLocalPosition = false;
    /// Reflect the rotation through the local x-y plane: yaw and pitch reversed, roll kept.
    bool mirror = false;
    /// Half a turn about the vertical.
    bool flip = false;
    Engine::Ref<Engine::Transform> cacheTransform;

    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }

protected:
    void OnCreate() override;
    void OnActivated() override;
    void LateTick() override;

private:
    void Track();
};

} // namespace ZUNT::VR
