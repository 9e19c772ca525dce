#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/rooms/NetworkObjectView.h"
#include "platform/rooms/RoomTypes.h"

namespace ZUNT::VR::Morv {

/// The base of every object that exists on all clients of a room: a component
/// beside its object's room-service view. It gives the owner test, the owner
/// and view ids, the one path for sending remote calls, and the hooks through
/// which the service reaches the object.
///
/// The game's remote-call convention: one call per kind, named "RPC_" plus the
/// kind's event name, whose parameter array begins with the kind's command.
/// Every recipient, the sender included (for All), runs the handler on its own
/// copy; the owner's copy decides. Handlers are registered with RegisterRpc
/// and the kinds each command carries, which every received array is checked against.
class NetworkedObject : public Engine::Component, public Platform::NetworkViewObserver {
public:
    /// This client owns the object's view.
    bool IsMine() const;
    /// The owning member's actor id.
    int OwnerId() const;
    int ViewId() const;
    /// The object's view; null only when the object has none (an error of its template).
    Platform::NetworkObjectView* View() const;

    /// The service made this copy (on the creating client before the creation returns).
    virtual void OnNetworkInstantiate(const Platform::RoomMessageInfo& info);
    /// Writes (owner, at each send tick) or reads (the other copies) the object's state.
    virtual void OnNetworkSerializeView(Platform::ViewStream& stream, const Platform::RoomMessageInfo& info);
    /// Sends the call through the object's view, only while the room service is
    /// connected (offline mode counts); nothing is sent or logged otherwise.
    virtual void RPC(std::string_view methodName, Platform::RpcRecipients target, Platform::RoomValue parameters);

    // --- the service's side --------------------------------------------------------------
    void OnViewInstantiated(const Platform::RoomMessageInfo& info) override { OnNetworkInstantiate(info); }
    void OnViewSerialize(Platform::ViewStream& stream, const Platform::RoomMessageInfo& info) override {
        OnNetworkSerializeView(stream, info);
    }
    /// The owner grants every request.
    bool OnViewOwnershipRequest(Platform::NetworkObjectView& view, const Platform::RoomMember& requester) override;

protected:
    /// Makes sure the object carries a view, so handlers can be registered from here on.
    void OnCreate() override;
    /// Handles the remote call of that name on this object's copies.
    void RegisterRpc(std::string method, Platform::RpcSignature signature, Platform::NetworkObjectView::RpcHandler handler);

private:
    mutable Engine::Ref<Platform::NetworkObjectView> view;
};

} // namespace ZUNT::VR::Morv
