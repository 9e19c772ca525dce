#pragma once

#include "platform/engine/Component.h"

namespace Platform {

/// Puts its object at the tracked head pose (as local position and rotation)
/// on every poll: the rendering camera inside the camera rig carries one.
class HeadPoseTracker : public Engine::Component {
protected:
    void OnActivated() override;
};

} // namespace Platform
