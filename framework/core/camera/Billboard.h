#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

/// Turns its object to face the camera every late pass, on the chosen Euler
/// axes only. Does nothing before the camera rig is initialised.
class Billboard : public Engine::Component {
public:
    bool followXRotation = true;
    bool followYRotation = true;
    bool followZRotation = true;
    /// Half a turn about the vertical, for objects whose face points backward (canvases).
    bool flipForCanvas = false;
    /// The last rotation applied; unfollowed axes keep its angles.
    Engine::Quaternion currentRotation = Engine::IdentityRotation();
    Engine::Ref<Engine::Transform> cacheTransform;

    /// Faces the camera at once.
    void SnapRotation();
    /// The rotation facing the camera, with unfollowed axes taken from currentRotation.
    virtual Engine::Quaternion GetTargetRotation() const;

protected:
    void OnCreate() override;
    void OnActivated() override;
    void LateTick() override;
};

} // namespace ZUNT::VR
