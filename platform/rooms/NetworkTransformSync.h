#pragma once

#include "platform/engine/Component.h"
#include "platform/rooms/NetworkObjectView.h"

namespace Engine {
class SceneObject;
}

namespace Platform {

/// Streams its object's world position and rotation from the owner's copy to
/// the other copies at the send rate; the others snap to each update. Part of
/// a template's scene data: it must be among its view's observed components
/// (AddTo does both).
class NetworkTransformSync : public Engine::Component, public NetworkViewObserver {
public:
    bool synchronizePosition = true;
    bool synchronizeRotation = true;

    /// Adds a sync (and a view when there is none) to the object and observes it.
    static NetworkTransformSync* AddTo(Engine::SceneObject& object);

    void OnViewSerialize(ViewStream& stream, const RoomMessageInfo& info) override;
};

} // namespace Platform
