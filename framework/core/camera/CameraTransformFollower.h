#pragma once

#include "framework/core/visual/TransformFollower.h"
#include "platform/engine/Routine.h"

namespace ZUNT::VR {

/// A transform follower whose followed transform is always the rendering
/// camera: it binds itself to it once the camera rig is initialised and
/// ignores every other request.
class CameraTransformFollower : public TransformFollower {
public:
    /// Ignored: this follower follows the camera only.
    void SetFollowTransform(Engine::Transform* followTransform) override;

protected:
    void OnActivated() override;
    void OnFirstFrame() override;

private:
    /// Waits, a frame at a time, for the rig, then takes its camera without a snap.
    Engine::Routine BindToCameraRoutine();
    void StartBinding();

    bool firstFrameDone = false;
    Engine::RoutineHandle binding;
};

} // namespace ZUNT::VR
