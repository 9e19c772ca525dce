#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

/// Places its object once per activation at a distance in front of the
/// camera, optionally turned toward it. It does not follow afterwards.
/// Activated before the camera rig is initialised, it waits for the rig.
class CameraFrontPositioner : public Engine::Component {
public:
    enum class PositionType {
        Absolute = 0,          ///< along the world's forward axis
        RelativeToCamera = 1,  ///< along the camera's horizontal view direction
    };

    PositionType positionType = PositionType::Absolute;
    /// How far in front of the camera.
    float distance = 0.0f;
    /// The lowest world height the object may take.
    float yLowerBounds = 0.0f;
    /// Turn toward the camera after placing.
    bool faceCamera = false;
    bool followXRotation = true;
    bool followYRotation = true;
    bool followZRotation = true;
    /// Half a turn about the vertical added to the facing rotation.
    bool flipFace = false;
    Engine::Ref<Engine::Transform> cacheTransform;

    /// Places the object in front of the camera now (the rig must be initialised).
    void SetPosition();

protected:
    void OnCreate() override;
    void OnActivated() override;

private:
    /// Checks the rig once a frame; places the object one frame after it is ready.
    Engine::Routine WaitForSetPositionRoutine();
};

} // namespace ZUNT::VR
