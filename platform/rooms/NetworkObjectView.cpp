/*
 * Ties a networked object to the room service. A scene-placed view registers itself at creation
 * and unregisters at teardown; questions about its owner are worked out from its own ids and the
 * current room, and remote calls and ownership requests are passed on to the service. The view
 * also holds its remote-call handlers and a cached list of the components that take part in its
 * state updates.
 */
#include "platform/rooms/NetworkObjectView.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomService.h"

namespace Platform {

void NetworkObjectView::OnCreate() {
    // A view without a fixed scene id is skipped, so sceneViewId has to be set before this runs.
    if (sceneViewId > 0) RoomService::Of(GetWorld()).RegisterSceneView(*this);
}

void NetworkObjectView::OnTeardown() {
    if (!registered) return;
    // A world whose service is already gone is fine at teardown: there is nothing to unregister
    // from, and the flag is still cleared.
    if (RoomService* service = GetWorld().FindService<RoomService>()) service->UnregisterView(*this);
    registered = false;
}

int NetworkObjectView::OwnerId() const {
    // An ownerId of 0 is looked up on each call, so an unowned view follows a change of master
    // client without being touched.
    if (ownerId > 0) return ownerId;
    const RoomService* service = GetWorld().FindService<RoomService>();
    const Room* room = service ? service->CurrentRoom() : nullptr;
    return room ? room->masterClientId : -1;
}

bool NetworkObjectView::IsMine() const {
    const RoomService* service = GetWorld().FindService<RoomService>();
    if (!service || !service->InRoom()) return true;
    return OwnerId() == service->LocalActorId();
}

void NetworkObjectView::RegisterRpc(std::string method, RpcSignature signature, RpcHandler handler,
                                    Engine::Object* receiver) {
    // bound records whether a receiver was given at all. An empty reference alone would not tell a
    // handler without a receiver from one whose receiver is gone.
    handlers.push_back(std::make_shared<const Handler>(Handler{std::move(method), std::move(signature), std::move(handler),
                                                               Engine::Ref<Engine::Object>(receiver), receiver != nullptr}));
}

void NetworkObjectView::UnregisterRpcs(const Engine::Object* receiver) {
    // The bound test keeps a null receiver from matching the handlers registered without one.
    // Erasing gives up only this list's share of a handler, so a call that holds its own share can
    // finish.
    std::erase_if(handlers, [receiver](const auto& h) { return h->bound && h->receiver.Get() == receiver; });
}

bool NetworkObjectView::HasRpc(std::string_view method) const {
    return std::any_of(handlers.begin(), handlers.end(), [method](const auto& h) { return h->method == method; });
}

void NetworkObjectView::RPC(std::string_view method, RpcRecipients target, RoomValue parameters) {
    RoomService::Of(GetWorld()).SendRpc(*this, method, target, std::move(parameters));
}

void NetworkObjectView::RequestOwnership() { RoomService::Of(GetWorld()).RequestOwnership(*this); }

void NetworkObjectView::TransferOwnership(int actorId) { RoomService::Of(GetWorld()).TransferOwnership(*this, actorId); }

std::vector<NetworkViewObserver*> NetworkObjectView::Observers() const {
    std::vector<NetworkViewObserver*> out;
    for (Engine::Component* c : Owner().GetComponents<Engine::Component>())
        if (auto* o = dynamic_cast<NetworkViewObserver*>(c)) out.push_back(o);
    return out;
}

std::shared_ptr<const std::vector<NetworkViewObserver*>> NetworkObjectView::ObservedObservers() const {
    // The cache holds while the list has the same components in the same order: sizes are compared
    // first, then pointer by pointer.
    bool current = observedCache && observedAsCached.size() == observedComponents.size();
    for (size_t i = 0; current && i < observedComponents.size(); ++i)
        current = observedComponents[i].Get() == observedAsCached[i];
    if (current) return observedCache;
    // A new list is built instead of changing the old one, since a caller may still be walking
    // that.
    auto found = std::make_shared<std::vector<NetworkViewObserver*>>();
    observedAsCached.clear();
    for (const auto& ref : observedComponents) {
        // Recorded even when it is null or no observer. The two lists must stay equally long, or
        // the comparison above would never succeed.
        observedAsCached.push_back(ref.Get());
        if (auto* o = dynamic_cast<NetworkViewObserver*>(ref.Get())) found->push_back(o);
    }
    observedCache = std::move(found);
    return observedCache;
}

} // namespace Platform
