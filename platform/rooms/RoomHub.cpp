#include "platform/rooms/RoomHub.h"

#include <utility>

namespace Platform {

namespace RP = RoomProtocol;

/// One world's connection to the hub. Everything it is handed is what MessagePack
/// bytes decode to, in a value of its own, so no object is ever shared between worlds.
class RoomHub::Link : public RoomTransport {
public:
    explicit Link(RoomHub* hub) : hub(hub) {}
    ~Link() override { Close(); }

    void Open(const ConnectionSettings& settings) override {
        if (!hub) return Arrive(RoomValue{{"type", RP::CONNECT_FAILED}, {"cause", static_cast<int>(DisconnectCause::ExceptionOnConnect)}});
        hub->opening = this;
        const RoomServer::ConnectionId id = hub->server->Open(settings);
        hub->opening = nullptr;
        hub->lastConnection = id;
        if (open) {
            connection = id;
            hub->links[id] = this;
        }
    }

    void Send(const RoomValue& request) override {
        if (!hub || !open) return;
        if (auto crossed = hub->Cross(request)) hub->server->Handle(connection, *crossed);
    }

    void SendStream(const StreamUpdate& update) override {
        if (!hub || !open) return;
        // Typed: the server reads it as it stands and its receivers share one copy of it.
        ++hub->messageCount;
        hub->server->HandleStream(connection, update);
    }

    void Receive(std::vector<RoomNotice>& out) override {
        for (RoomNotice& notice : inbox) out.push_back(std::move(notice));
        inbox.clear();
    }

    void Close() override {
        if (hub && open) {
            hub->links.erase(connection);
            hub->server->Close(connection);
        }
        open = false;
        inbox.clear();
    }

    /// A notice for this link, as its bytes decoded (none when they did not decode).
    void Arrive(const std::string& type, const RoomNotice& decoded) {
        if (type == RP::CONNECTED) open = true;
        if (type == RP::CONNECT_FAILED) open = false;
        if (decoded) inbox.push_back(decoded);
    }
    void Arrive(const std::shared_ptr<const StreamUpdate>& update) {
        if (open) inbox.emplace_back(update);
    }
    void Arrive(const RoomValue& notice) {
        std::optional<RoomValue> decoded = DecodeRoomValue(EncodeRoomValue(notice));
        Arrive(RP::TypeOf(notice), decoded ? std::make_shared<const RoomValue>(std::move(*decoded)) : nullptr);
    }

    /// The hub went away or broke the connection: nothing more crosses.
    void Cut() {
        open = false;
        if (hub) hub->links.erase(connection);
    }

    RoomHub* hub;
    RoomServer::ConnectionId connection = 0;
    bool open = false;
    std::vector<RoomNotice> inbox;  // kept for its capacity
};

RoomHub::RoomHub(RoomServer::Options options)
    : server(std::make_unique<RoomServer>(
          [this](const std::vector<RoomServer::ConnectionId>& to, const RoomValue& notice) { Deliver(to, notice); }, options)) {
    server->SetUpdateOutbox([this](const std::vector<RoomServer::ConnectionId>& to, const std::shared_ptr<const StreamUpdate>& update) {
        for (RoomServer::ConnectionId id : to)
            if (auto it = links.find(id); it != links.end()) {
                it->second->Arrive(update);
                ++messageCount;
            }
    });
}

RoomHub::~RoomHub() {
    for (auto& [id, link] : links) {
        link->open = false;
        link->hub = nullptr;
    }
    links.clear();
}

RoomTransportFactory RoomHub::Backend() {
    return [this]() -> std::unique_ptr<RoomTransport> { return std::make_unique<Link>(this); };
}

std::optional<RoomValue> RoomHub::Cross(const RoomValue& message) {
    std::vector<std::uint8_t>& bytes = crossingBytes;
    EncodeRoomValue(message, bytes);
    ++messageCount;
    byteCount += bytes.size();
    return DecodeRoomValue(bytes);
}

void RoomHub::Deliver(const std::vector<RoomServer::ConnectionId>& to, const RoomValue& notice) {
    std::vector<Link*>& receivers = deliveryScratch;
    receivers.clear();
    for (RoomServer::ConnectionId id : to) {
        if (auto it = links.find(id); it != links.end()) receivers.push_back(it->second);
        else if (opening) receivers.push_back(opening);
    }
    if (receivers.empty()) return;
    // Encoded and decoded once, however many receive it: every receiver reads the one value
    // the bytes decode to, which it would have decoded itself, and which nobody can change.
    std::vector<std::uint8_t>& bytes = crossingBytes;
    EncodeRoomValue(notice, bytes);
    std::optional<RoomValue> decoded = DecodeRoomValue(bytes);
    const RoomNotice shared = decoded ? std::make_shared<const RoomValue>(std::move(*decoded)) : nullptr;
    const std::string type(RP::TypeOf(notice));
    messageCount += receivers.size();
    byteCount += bytes.size() * receivers.size();
    for (Link* receiver : receivers) receiver->Arrive(type, shared);
}

void RoomHub::DropConnection(RoomServer::ConnectionId connection, DisconnectCause cause) {
    auto it = links.find(connection);
    if (it == links.end()) return;
    Link* link = it->second;
    link->Arrive(RoomValue{{"type", RP::CONNECTION_LOST}, {"cause", static_cast<int>(cause)}});
    link->Cut();
    server->Close(connection);
}

void RoomHub::SendRaw(RoomServer::ConnectionId from, const RoomValue& request) {
    if (auto crossed = Cross(request)) server->Handle(from, *crossed);
}

// --- offline ------------------------------------------------------------------------------

namespace {

/// The offline mode's service: a server of its own with this client alone on it.
class OfflineTransport : public RoomTransport {
public:
    OfflineTransport()
        : server([this](const std::vector<RoomServer::ConnectionId>&, const RoomValue& notice) {
              inbox.push_back(EncodeRoomValue(notice));
          },
                 RoomServer::Options{}) {}

    void Open(const ConnectionSettings& settings) override {
        connection = server.Open(settings);
        open = true;
    }
    void Send(const RoomValue& request) override {
        // Through bytes as online, so that offline play sees the values peers would.
        if (!open) return;
        if (auto crossed = DecodeRoomValue(EncodeRoomValue(request))) server.Handle(connection, *crossed);
    }
    void Receive(std::vector<RoomNotice>& out) override {
        while (!inbox.empty()) {
            if (auto notice = DecodeRoomValue(inbox.front())) out.push_back(std::make_shared<const RoomValue>(std::move(*notice)));
            inbox.pop_front();
        }
    }
    void Close() override {
        if (open) server.Close(connection);
        open = false;
        inbox.clear();
    }
    bool IsOffline() const override { return true; }

private:
    std::deque<std::vector<std::uint8_t>> inbox;
    RoomServer server;
    RoomServer::ConnectionId connection = 0;
    bool open = false;
};

} // namespace

std::unique_ptr<RoomTransport> MakeOfflineTransport() { return std::make_unique<OfflineTransport>(); }

} // namespace Platform
