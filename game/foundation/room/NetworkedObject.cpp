/*
 * Gives a networked object its view and routes ownership queries, outgoing calls and handler
 * registration through it. OnCreate makes sure the view exists, and View() hands the cached
 * reference to the other methods. Each of them copes with a missing view: the queries return
 * fallback values, while RPC and RegisterRpc log an error and do nothing more.
 */
#include "game/foundation/room/NetworkedObject.h"

#include "framework/core/Debug.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomService.h"

namespace ZUNT::VR::Morv {

// An override that registers handlers must run this first. On an object without a view,
// RegisterRpc would otherwise log an error and register nothing.
void NetworkedObject::OnCreate() {
    if (!Owner().GetComponent<Platform::NetworkObjectView>()) Owner().AddComponent<Platform::NetworkObjectView>();
    view = Owner().GetComponent<Platform::NetworkObjectView>();
}

Platform::NetworkObjectView* NetworkedObject::View() const {
    // The lookup is repeated while the cached reference is empty, so the queries also work before
    // OnCreate has run.
    if (!view) view = Owner().GetComponent<Platform::NetworkObjectView>();
    return view.Get();
}

bool NetworkedObject::IsMine() const {
    const Platform::NetworkObjectView* v = View();
    return v && v->IsMine();
}

int NetworkedObject::OwnerId() const {
    const Platform::NetworkObjectView* v = View();
    // Without a view the owner is -1, IsMine() is false and ViewId() is 0, so such an object never
    // passes the owner test.
    return v ? v->OwnerId() : -1;
}

int NetworkedObject::ViewId() const {
    const Platform::NetworkObjectView* v = View();
    return v ? v->ViewId() : 0;
}

void NetworkedObject::OnNetworkInstantiate(const Platform::RoomMessageInfo& /*info*/) {}

void NetworkedObject::OnNetworkSerializeView(Platform::ViewStream& /*stream*/, const Platform::RoomMessageInfo& /*info*/) {}

void NetworkedObject::RPC(std::string_view methodName, Platform::RpcRecipients target, Platform::RoomValue parameters) {
    // A call made while disconnected is dropped, not queued, and this test comes first, so a
    // missing view is reported only while connected.
    if (!Platform::RoomService::Of(GetWorld()).IsConnected()) return;
    // The line is below the logger's level; the array is only turned into text when it would be written.
    if constexpr (Debug::LogLevel::Info >= Debug::logLevel) {
        DEBUG_LOG_INFO("[RPC] methodName:{0}, playerId:{1} command:{2}, parameter length:{3}", methodName, OwnerId(),
                       parameters.dump(), parameters.is_array() ? parameters.size() : 0);
    }
    Platform::NetworkObjectView* v = View();
    if (!v) {
        DEBUG_LOG_ERROR("{0} has no network view; {1} not sent", Owner().Name(), methodName);
        return;
    }
    // The parameters are moved only here, after the log line above has read them.
    v->RPC(methodName, target, std::move(parameters));
}

bool NetworkedObject::OnViewOwnershipRequest(Platform::NetworkObjectView& requested, const Platform::RoomMember& requester) {
    requested.TransferOwnership(requester.actorId);
    return true;
}

void NetworkedObject::RegisterRpc(std::string method, Platform::RpcSignature signature,
                                  Platform::NetworkObjectView::RpcHandler handler) {
    Platform::NetworkObjectView* v = View();
    if (!v) {
        DEBUG_LOG_ERROR("{0} has no network view; {1} cannot be received", Owner().Name(), method);
        return;
    }
    v->RegisterRpc(std::move(method), std::move(signature), std::move(handler), this);
}

} // namespace ZUNT::VR::Morv
