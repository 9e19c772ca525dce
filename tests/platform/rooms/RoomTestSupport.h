/*
 * Puts everything a room test needs for one player into a Client: a world, its room service, a
 * recorder of reports and probe objects that can be spawned. Building a Client attaches its
 * ReportLog to the service and registers both probe templates, so Spawn can create either by path.
 * A probe registers its remote call when it is created and from then on records the calls,
 * creations, stream reads and ownership requests handed to it. Tests drive the service and then
 * compare the log's lines and the probe's records with what they expect.
 */
#pragma once

// Worlds that meet in rooms: a client world with its room service, a recorder
// of every report, and a small networked test object ("Test/Probe") that
// records its creation, its remote calls, its state stream and ownership
// requests. The conformance suite runs these over every backend.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/rooms/NetworkObjectView.h"
#include "platform/rooms/NetworkTransformSync.h"
#include "platform/rooms/RoomCallbacks.h"
#include "platform/rooms/RoomService.h"

namespace RoomTest {

inline constexpr const char* GAME_VERSION = "PRO_v0.1";
inline constexpr const char* PROBE = "Test/Probe";
inline constexpr const char* MOVING_PROBE = "Test/MovingProbe";
inline constexpr const char* PROBE_CALL = "RPC_Probe";

/// Every report, as short texts in arrival order ("JoinedRoom", "MemberConnected 2", ...).
struct ReportLog : Platform::RoomCallbacks {
    std::vector<std::string> lines;
    Platform::RoomValue lastRoomEvent;

    // Only whole lines match: after "MemberConnected 2" has arrived, asking for "MemberConnected"
    // gives 0. Each equal line adds 1 because the comparison converts to an int.
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : lines) n += l == line;
        return n;
    }
    bool Has(const std::string& line) const { return Count(line) > 0; }
    // Keeps lastRoomEvent, so the content of an event from before the call can still be read after
    // it.
    void Clear() { lines.clear(); }

    void OnConnectedToService() override { lines.push_back("ConnectedToService"); }
    void OnConnectedToMaster() override { lines.push_back("ConnectedToMaster"); }
    void OnDisconnectedFromService() override { lines.push_back("Disconnected"); }
    void OnJoinedLobby() override { lines.push_back("JoinedLobby"); }
    void OnLeftLobby() override { lines.push_back("LeftLobby"); }
    void OnReceivedRoomListUpdate() override { lines.push_back("RoomList"); }
    void OnCreatedRoom() override { lines.push_back("CreatedRoom"); }
    void OnJoinedRoom() override { lines.push_back("JoinedRoom"); }
    void OnLeftRoom() override { lines.push_back("LeftRoom"); }
    void OnMemberConnected(const Platform::RoomMember& m) override { lines.push_back("MemberConnected " + std::to_string(m.actorId)); }
    void OnMemberDisconnected(const Platform::RoomMember& m) override {
        lines.push_back("MemberDisconnected " + std::to_string(m.actorId));
    }
    void OnRoomPropertiesChanged(const Platform::RoomValue& changes) override { lines.push_back("RoomProperties " + changes.dump()); }
    void OnMemberPropertiesChanged(const Platform::RoomMember& m, const Platform::RoomValue& changes) override {
        lines.push_back("MemberProperties " + std::to_string(m.actorId) + " " + changes.dump());
    }
    void OnMasterClientSwitched(const Platform::RoomMember& m) override { lines.push_back("MasterSwitched " + std::to_string(m.actorId)); }
    // The text that comes with the code is left out of the line, so a test matches on the number
    // and not on wording.
    void OnCreateRoomFailed(int code, const std::string&) override { lines.push_back("CreateRoomFailed " + std::to_string(code)); }
    void OnJoinRoomFailed(int code, const std::string&) override { lines.push_back("JoinRoomFailed " + std::to_string(code)); }
    void OnRandomJoinFailed(int code, const std::string&) override { lines.push_back("RandomJoinFailed " + std::to_string(code)); }
    void OnFailedToConnectToService(Platform::DisconnectCause cause) override {
        lines.push_back(std::string("FailedToConnect ") + Platform::ToString(cause));
    }
    void OnConnectionFail(Platform::DisconnectCause cause) override {
        lines.push_back(std::string("ConnectionFail ") + Platform::ToString(cause));
    }
    void OnMaxConcurrentUsersReached() override { lines.push_back("MaxUsers"); }
    // The content goes to lastRoomEvent instead of the line, and only the latest is kept: two
    // events leave two lines but the second one's content.
    void OnRoomEvent(std::uint8_t code, const Platform::RoomValue& content, const Platform::RoomMember& sender) override {
        lines.push_back("Event " + std::to_string(code) + " from " + std::to_string(sender.actorId));
        lastRoomEvent = content;
    }
};

/// A networked test object: "RPC_Probe" [int] calls are recorded with their
/// sender; the stream carries one int; ownership requests are granted unless told not to.
class Probe : public Engine::Component, public Platform::NetworkViewObserver {
public:
    struct Call {
        int sender;
        int value;
    };
    struct Creation {
        int sender;
        Platform::RoomValue data;
    };
    std::vector<Call> calls;
    std::vector<Creation> creations;
    // The one int in the stream: sent when this copy writes, replaced when this copy reads a value
    // that fits.
    int streamed = 0;
    int streamReads = 0;
    int ownershipRequests = 0;
    bool grantOwnership = true;
    /// Where the object stood when it was created.
    Engine::Vector3 createdAt{0.0f};
    Engine::Quaternion createdFacing{1.0f, 0.0f, 0.0f, 0.0f};
    /// Runs inside each call's handler (tests of calls made from handlers).
    std::function<void(Probe&, int value)> onCall;

    // Dereferences without a check, so the object must already carry a NetworkObjectView; OnCreate
    // relies on that.
    Platform::NetworkObjectView& View() const { return *GetComponent<Platform::NetworkObjectView>(); }
    std::vector<int> Values() const {
        std::vector<int> out;
        for (const Call& c : calls) out.push_back(c.value);
        return out;
    }

    void OnViewInstantiated(const Platform::RoomMessageInfo& info) override {
        creations.push_back({info.sender.actorId, info.view->InstantiationData()});
    }
    // One call serves both directions, so the written and the read layout cannot drift apart.
    // streamReads tells an update that repeated the old value from no update, and it goes up even
    // when the value did not fit and streamed stayed as it was.
    void OnViewSerialize(Platform::ViewStream& stream, const Platform::RoomMessageInfo&) override {
        stream.Serialize(streamed);
        if (stream.IsReading()) ++streamReads;
    }
    // The answer is true with or without a grant, so a refusal shows only in the missing transfer;
    // the request is counted either way.
    bool OnViewOwnershipRequest(Platform::NetworkObjectView& view, const Platform::RoomMember& requester) override {
        ++ownershipRequests;
        if (grantOwnership) view.TransferOwnership(requester.actorId);
        return true;
    }

protected:
    void OnCreate() override {
        createdAt = GetTransform().Position();
        createdFacing = GetTransform().Rotation();
        // The signature declares exactly one int, which the handler relies on when it reads p[0]
        // without a check.
        View().RegisterRpc(
            PROBE_CALL, Platform::RpcSignature::Fixed({Platform::RoomValueType::Int}),
            [this](const Platform::RoomValue& p, const Platform::RoomMessageInfo& info) {
                // Recorded before onCall runs, so a callback that makes further calls finds this
                // one already in the list and nested calls land after it.
                calls.push_back({info.sender.actorId, p[0].get<int>()});
                if (onCall) onCall(*this, p[0].get<int>());
            },
            this);
    }
};

inline void RegisterProbeTemplates(Engine::World& world) {
    world.resources.RegisterTemplate(PROBE, [](Engine::World& w) {
        Engine::SceneObject* o = w.CreateObject("Probe");
        // The view is added before the probe because the probe's OnCreate looks it up on the same
        // object.
        auto* view = o->AddComponent<Platform::NetworkObjectView>();
        auto* probe = o->AddComponent<Probe>();
        view->observedComponents.emplace_back(probe);
        return o;
    });
    world.resources.RegisterTemplate(MOVING_PROBE, [](Engine::World& w) {
        Engine::SceneObject* o = w.CreateObject("MovingProbe");
        o->AddComponent<Platform::NetworkObjectView>();
        // Unlike the template above, this one does not put the probe into observedComponents
        // itself.
        o->AddComponent<Probe>();
        Platform::NetworkTransformSync::AddTo(*o);
        return o;
    });
}

/// One player's world and its room service.
struct Client {
    // Static, so the constructor can call it while world is still being built.
    static Engine::WorldOptions MakeOptions(std::uint32_t seed) {
        Engine::WorldOptions options;
        options.seed = seed;
        return options;
    }
    explicit Client(std::uint32_t seed) : world(MakeOptions(seed)) {
        service = &Platform::RoomService::Of(world);
        reportsId = service->AddCallbacks(reports);
        RegisterProbeTemplates(world);
    }
    // Members are destroyed in reverse order, so reports goes before world. Taking it off the
    // service first keeps a report sent while the world ends from reaching a dead log.
    ~Client() { service->RemoveCallbacks(reportsId); }
    // A copy would hold the same reportsId, and both destructors would then remove it.
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    Platform::RoomService& Service() { return *service; }
    int Actor() const { return service->LocalActorId(); }
    /// This client's copy of a view's probe, or null.
    Probe* ProbeOf(int viewId) const {
        Platform::NetworkObjectView* view = service->FindView(viewId);
        return view ? view->GetComponent<Probe>() : nullptr;
    }
    // Makes this client's world current first, since a test can hold several clients in one
    // process. Gives null when the service creates no object, or when the created one has no
    // Probe.
    Probe* Spawn(const char* path = PROBE, Platform::RoomValue data = nullptr, const Engine::Vector3& position = Engine::Vector3(0.0f),
                 const Engine::Quaternion& rotation = Engine::IdentityRotation()) {
        world.MakeCurrent();
        Engine::SceneObject* o = service->Instantiate(path, position, rotation, 0, std::move(data));
        return o ? o->GetComponent<Probe>() : nullptr;
    }

    Engine::World world;
    Platform::RoomService* service;
    ReportLog reports;
    int reportsId;
};

} // namespace RoomTest
