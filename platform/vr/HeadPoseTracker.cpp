#include "platform/vr/HeadPoseTracker.h"

#include "platform/engine/World.h"
#include "platform/vr/VrService.h"

namespace Platform {

void HeadPoseTracker::OnActivated() {
    VrService& vr = VrService::Of(GetWorld());
    vr.Track(this);
    // In place at once, not only from the next poll.
    GetTransform().SetLocalPosition(vr.GetHeadset().Position());
    GetTransform().SetLocalRotation(vr.GetHeadset().Rotation());
}

} // namespace Platform
