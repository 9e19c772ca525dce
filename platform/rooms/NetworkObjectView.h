#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/rooms/RoomTypes.h"
#include "platform/rooms/RpcSignature.h"
#include "platform/rooms/ViewStream.h"

namespace Platform {

class NetworkObjectView;

/// A component on a view's object that the room service talks to.
class NetworkViewObserver {
public:
    virtual ~NetworkViewObserver() = default;
    /// The service made this object's copy on this client (every component of
    /// the object that observes is told, in component order); on the creating
    /// client before the creation call returns.
    virtual void OnViewInstantiated(const RoomMessageInfo& /*info*/) {}
    /// A send tick on the owner's copy (stream writing) or an arrived update on
    /// another copy (stream reading). Only for the view's observed components.
    virtual void OnViewSerialize(ViewStream& /*stream*/, const RoomMessageInfo& /*info*/) {}
    /// On the owner's client: a member asks for ownership of the view. Return
    /// true when handled (granted with NetworkObjectView::TransferOwnership, or
    /// refused); the first observer that handles it ends the asking.
    virtual bool OnViewOwnershipRequest(NetworkObjectView& /*view*/, const RoomMember& /*requester*/) { return false; }
};

/// The room service's face on one networked object: its view id, owner,
/// creation data, remote-call handlers and state stream. Made by the service
/// for an object it instantiates (on the template's root object), or placed
/// by a scene builder with a fixed sceneViewId, so that the scene's copy on
/// every client is the same view.
class NetworkObjectView : public Engine::Component {
public:
    // --- scene data -----------------------------------------------------------------
    /// 1..RoomProtocol::SCENE_VIEW_ID_MAX for a view placed in a scene; 0 otherwise.
    int sceneViewId = 0;
    /// The components (each a NetworkViewObserver) whose values make up a state
    /// update, written and read in this order.
    std::vector<Engine::Ref<Engine::Component>> observedComponents;

    // --- identity -------------------------------------------------------------------
    /// Unique in the room; 0 until the service knows the view.
    int ViewId() const { return viewId; }
    /// The owning member's actor id; an unowned room object or scene view is the
    /// master client's. -1 outside a room for objects nobody owns.
    int OwnerId() const;
    /// The member who created the object; 0 for room objects and scene views.
    int CreatorId() const { return creatorId; }
    /// This client owns the view. Outside a room every view is its client's own.
    bool IsMine() const;
    /// Created by the master client for the room, or placed in a scene.
    bool IsRoomObject() const { return creatorId == 0; }
    bool IsSceneView() const { return sceneViewId > 0; }
    /// The creation data given when the object was made (null when none); the
    /// same value on every client.
    const RoomValue& InstantiationData() const { return instantiationData; }
    /// The template the object was made from; empty for scene views.
    const std::string& TemplatePath() const { return templatePath; }

    // --- remote calls ---------------------------------------------------------------
    using RpcHandler = std::function<void(const RoomValue& parameters, const RoomMessageInfo& info)>;
    /// Handles the remote call of that name on this view. Several handlers of one
    /// name all run, in registration order. A handler with a receiver runs only
    /// while the receiver lives. Every parameter array is checked against the
    /// signature first.
    void RegisterRpc(std::string method, RpcSignature signature, RpcHandler handler,
                     Engine::Object* receiver = nullptr);
    /// Drops the handlers registered with that receiver.
    void UnregisterRpcs(const Engine::Object* receiver);
    bool HasRpc(std::string_view method) const;
    /// Sends the call (RoomService::SendRpc). With All, or MasterClient from the
    /// master client, this copy's handlers run before it returns.
    void RPC(std::string_view method, RpcRecipients target, RoomValue parameters);

    // --- ownership ------------------------------------------------------------------
    /// Asks the owner's client for the view; the answer is a change of owner, or nothing.
    void RequestOwnership();
    /// Owner only: hands the view to that member.
    void TransferOwnership(int actorId);

protected:
    void OnCreate() override;
    void OnTeardown() override;

private:
    friend class RoomService;

    struct Handler {
        std::string method;
        RpcSignature signature;
        RpcHandler fn;
        Engine::Ref<Engine::Object> receiver;
        bool bound = false;
    };
    std::vector<NetworkViewObserver*> Observers() const;
    /// The observed components that observe, as of now. Kept between calls while
    /// observedComponents holds the same live components; shared so that a caller
    /// walking it is unaffected when a callback changes the list.
    std::shared_ptr<const std::vector<NetworkViewObserver*>> ObservedObservers() const;

    int viewId = 0;
    int ownerId = 0;    // 0: the room's master client
    int creatorId = 0;  // 0: the room
    RoomValue instantiationData;
    std::string templatePath;
    std::vector<std::shared_ptr<const Handler>> handlers;  // shared so a call can hold on to those it runs
    bool registered = false;
    mutable std::vector<const Engine::Component*> observedAsCached;  // observedComponents when cached
    mutable std::shared_ptr<const std::vector<NetworkViewObserver*>> observedCache;
};

} // namespace Platform
