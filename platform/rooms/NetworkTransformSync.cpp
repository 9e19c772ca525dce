/*
 * Writes the pose to the view's stream or reads it back through one shared routine, applying what
 * was read only once the whole update has arrived intact.
 */
#include "platform/rooms/NetworkTransformSync.h"

#include "platform/engine/SceneObject.h"

namespace Platform {

// Does not look for an existing sync, so call it once per object.
NetworkTransformSync* NetworkTransformSync::AddTo(Engine::SceneObject& object) {
    NetworkObjectView* view = object.GetComponent<NetworkObjectView>();
    if (!view) view = object.AddComponent<NetworkObjectView>();
    auto* sync = object.AddComponent<NetworkTransformSync>();
    view->observedComponents.emplace_back(sync);
    return sync;
}

void NetworkTransformSync::OnViewSerialize(ViewStream& stream, const RoomMessageInfo& /*info*/) {
    Engine::Transform& t = GetTransform();
    Engine::Vector3 position = t.Position();
    Engine::Quaternion rotation = t.Rotation();
    const bool wasBad = stream.IsBad();
    // No flag travels with the values, so sender and receivers need the same two settings and this
    // order.
    if (synchronizePosition) stream.Serialize(position);
    if (synchronizeRotation) stream.Serialize(rotation);
    // A bad update moves nothing rather than half the pose.
    if (stream.IsWriting() || stream.IsBad() != wasBad || stream.IsBad()) return;
    if (synchronizePosition) t.SetPosition(position);
    if (synchronizeRotation) t.SetRotation(rotation);
}

} // namespace Platform
