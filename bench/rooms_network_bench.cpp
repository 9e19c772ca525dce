// The room service on the network backend against the room server (server/)
// on loopback, started by the benchmark itself:
// - a remote call's round trip: one client calls a view, the other's handler
//   calls back, and the first client's handler runs;
// - a room of six streaming: every member writes its view's state update at
//   each tick, as the send rate does, and the server relays each to the five
//   others; the figure is the messages the server takes in and sends out per
//   second, and how many such rooms at the game's send rate (10 per second) that is.
// Goals (release, loopback): a round trip of at most 0.25 ms, and a room of six
// carrying at least 100,000 messages a second through the server (20 ticks in
// flight). On the server a receiver's messages of one event-loop turn leave in one
// write; on the client a run of requests goes to the socket in one write and a
// read takes all the socket has, so what is left of a round trip is wake-ups.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/World.h"
#include "platform/rooms/NetworkRoomBackend.h"
#include "platform/rooms/RoomProtocol.h"
#include "platform/rooms/RoomService.h"
#include "tests/platform/rooms/RoomServerProcess.h"

namespace {

namespace RP = Platform::RoomProtocol;
using Platform::RoomValue;

constexpr const char* TEMPLATE = "Bench/Player";
constexpr const char* ECHO = "RPC_Echo";
constexpr int SEND_RATE = 10;
/// The server is a fresh process: its JavaScript is still being compiled for the first
/// seconds, which a server that has been up for a while is past. The figures are of that one.
constexpr double WARM_UP_SECONDS = 1.0;

/// A networked object that echoes calls back to the sender and counts the state updates it reads.
class Echo : public Engine::Component, public Platform::NetworkViewObserver {
public:
    int lastValue = -1;
    long long reads = 0;
    bool echoes = false;

    void OnViewSerialize(Platform::ViewStream& stream, const Platform::RoomMessageInfo&) override {
        int value = 0;
        stream.Serialize(value);
        if (stream.IsReading()) ++reads;
    }

protected:
    void OnCreate() override {
        auto* view = GetComponent<Platform::NetworkObjectView>();
        view->RegisterRpc(
            ECHO, Platform::RpcSignature::Fixed({Platform::RoomValueType::Int}),
            [this, view](const RoomValue& p, const Platform::RoomMessageInfo&) {
                lastValue = p[0].get<int>();
                if (echoes) view->RPC(ECHO, Platform::RpcRecipients::Others, p);
            },
            this);
    }
};

/// The server with its per-client limits lifted: the benchmark floods on purpose.
Platform::NetworkRoomSettings Server(std::string& error) {
    static std::string startError;
    static std::unique_ptr<RoomTest::RoomServerProcess> server = RoomTest::RoomServerProcess::Start(
        {"--quiet", "--messages-per-second", "100000000", "--message-burst", "100000000"}, startError);
    error = startError;
    Platform::NetworkRoomSettings settings;
    settings.port = server ? server->Port() : 0;
    return settings;
}

/// Clients in one room of the server, each with one object of its own.
struct NetworkRoom {
    Platform::NetworkRoomBackend network;
    std::vector<std::unique_ptr<Engine::World>> worlds;
    std::vector<Platform::RoomService*> services;
    std::vector<Platform::NetworkObjectView*> views;  // each client's own
    std::string problem;

    NetworkRoom(const Platform::NetworkRoomSettings& settings, int members) : network(settings) {
        const std::string version = "bench/" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
        for (int i = 0; i < members; ++i) {
            Engine::WorldOptions options;
            options.seed = static_cast<std::uint32_t>(i + 1);
            auto world = std::make_unique<Engine::World>(options);
            world->resources.RegisterTemplate(TEMPLATE, [](Engine::World& w) {
                Engine::SceneObject* o = w.CreateObject("Player");
                auto* view = o->AddComponent<Platform::NetworkObjectView>();
                auto* echo = o->AddComponent<Echo>();
                view->observedComponents.emplace_back(echo);
                return o;
            });
            auto& service = Platform::RoomService::Of(*world);
            service.SetOnlineBackend(network.Backend());
            service.Connect({version, ""});
            services.push_back(&service);
            worlds.push_back(std::move(world));
        }
        if (!Until([&] { return services.back()->InLobby(); })) { problem = "the clients did not reach the lobby"; return; }
        services[0]->CreateRoom("Bench", {});
        if (!Until([&] { return services[0]->InRoom(); })) { problem = "the room was not made"; return; }
        for (int i = 1; i < members; ++i) services[i]->JoinRoom("Bench");
        if (!Until([&] {
                for (auto* s : services)
                    if (!s->InRoom() || s->CurrentRoom()->PlayerCount() != members) return false;
                return true;
            }))
            { problem = "the room did not fill"; return; }
        for (int i = 0; i < members; ++i) {
            worlds[i]->MakeCurrent();
            Engine::SceneObject* o = services[i]->Instantiate(TEMPLATE, Engine::Vector3(0.0f), Engine::IdentityRotation());
            views.push_back(o->GetComponent<Platform::NetworkObjectView>());
        }
        if (!Until([&] {
                for (auto* s : services)
                    for (auto* v : views)
                        if (!s->FindView(v->ViewId())) return false;
                return true;
            }))
            { problem = "the objects did not reach every client"; return; }
    }

    bool Until(const std::function<bool()>& done) {
        for (int round = 0; round < 200; ++round) {
            if (done()) return true;
            if (!network.Settle()) return false;
            for (auto& w : worlds) w->Step();
        }
        return done();
    }
    void DispatchAll() {
        for (std::size_t i = 0; i < worlds.size(); ++i) {
            worlds[i]->MakeCurrent();
            services[i]->Dispatch();
        }
    }
    Echo& CopyOn(int client, int owner) {
        return *services[client]->FindView(views[owner]->ViewId())->GetComponent<Echo>();
    }
};

void BM_NetworkRemoteCallRoundTrip(benchmark::State& state) {
    std::string error;
    const Platform::NetworkRoomSettings settings = Server(error);
    if (settings.port == 0) return state.SkipWithError(error.c_str());
    NetworkRoom room(settings, 2);
    if (!room.problem.empty()) return state.SkipWithError(room.problem.c_str());
    room.CopyOn(1, 0).echoes = true;
    Echo& back = room.CopyOn(0, 0);
    int value = 0;
    for (auto _ : state) {
        room.views[0]->RPC(ECHO, Platform::RpcRecipients::Others, RoomValue::array({++value}));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (back.lastValue != value) {
            room.DispatchAll();
            std::this_thread::yield();  // the network threads and the server share the cores
            if (std::chrono::steady_clock::now() > deadline) return state.SkipWithError("a call did not come back");
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NetworkRemoteCallRoundTrip)->MinWarmUpTime(WARM_UP_SECONDS)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_NetworkRoomOfSixStreams(benchmark::State& state) {
    constexpr int MEMBERS = 6;
    const int ticks = static_cast<int>(state.range(0));  // send ticks in flight at once
    std::string error;
    const Platform::NetworkRoomSettings settings = Server(error);
    if (settings.port == 0) return state.SkipWithError(error.c_str());
    NetworkRoom room(settings, MEMBERS);
    if (!room.problem.empty()) return state.SkipWithError(room.problem.c_str());

    long long expected = 0;
    auto readsEverywhere = [&] {
        long long n = 0;
        for (int c = 0; c < MEMBERS; ++c)
            for (int o = 0; o < MEMBERS; ++o)
                if (o != c) n += room.CopyOn(c, o).reads;
        return n;
    };
    const long long start = readsEverywhere();
    int value = 0;
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int t = 0; t < ticks; ++t) {
            ++value;
            // What each member's send tick writes for its view.
            for (int i = 0; i < MEMBERS; ++i)
                room.services[i]->SendUnchecked(RoomValue{
                    {"type", RP::STREAM}, {"viewId", room.views[i]->ViewId()}, {"values", {value}}, {"time", 0.0}});
        }
        expected += static_cast<long long>(ticks) * MEMBERS * (MEMBERS - 1);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (readsEverywhere() - start < expected) {
            room.DispatchAll();
            std::this_thread::yield();
            if (std::chrono::steady_clock::now() > deadline) return state.SkipWithError("an update went missing");
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Each tick: six updates in, thirty out. A room at the send rate makes SEND_RATE ticks a second.
    const double perSecond = static_cast<double>(state.iterations()) * ticks * MEMBERS * MEMBERS / seconds;
    state.counters["server_msgs_per_s"] = perSecond;
    state.counters["rooms_at_send_rate"] = perSecond / (MEMBERS * MEMBERS * SEND_RATE);
    state.SetItemsProcessed(state.iterations() * ticks);
}
BENCHMARK(BM_NetworkRoomOfSixStreams)->Arg(1)->Arg(20)->MinWarmUpTime(WARM_UP_SECONDS)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
