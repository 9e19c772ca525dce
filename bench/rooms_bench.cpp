// One remote call to All in a room of six on the in-process hub: the send,
// the sender's own handler, the hub's routing through MessagePack and the
// five other clients' dispatch of it. allocs_per_call counts the heap
// allocations of one call, all six clients together.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/AllocationSites.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomHub.h"
#include "platform/rooms/RoomService.h"

// Every heap allocation of the process is counted, so a call's can be read off.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long long> allocations{0};
}
void* operator new(std::size_t size) {
    // Relaxed order is enough, as the counter is only a total and no other data is published
    // through it.
    allocations.fetch_add(1, std::memory_order_relaxed);
    AllocationSites::Note();
    // malloc(0) may return null, so a size of 0 asks for 1 byte and null can only mean failure.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwarding to the single-object form counts an array once.
void* operator new[](std::size_t size) { return operator new(size); }
// Each form of delete ends in free because the blocks come from malloc above. The two must change
// together.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int MEMBERS = 6;

/// A command-first call like the match's: [command, float, int].
class Receiver : public Engine::Component {
public:
    int received = 0;

protected:
    // The view must already be on the object, so the template adds it before this component. The
    // signature lets command 0 carry a float and an int, which is what [0, 2.5, 7] holds.
    void OnCreate() override {
        GetComponent<Platform::NetworkObjectView>()->RegisterRpc(
            "RPC_FishEvent",
            Platform::RpcSignature::Commands({{0, {Platform::RoomValueType::Float, Platform::RoomValueType::Int}}}),
            [this](const Platform::RoomValue&, const Platform::RoomMessageInfo&) { ++received; }, this);
    }
};

struct RoomOfSix {
    // Declared before the worlds, the hub is destroyed after them, so it outlives the clients that
    // use its backend.
    Platform::RoomHub hub;
    std::vector<std::unique_ptr<Engine::World>> worlds;
    // Borrowed pointers, in the same order as the worlds they belong to.
    std::vector<Platform::RoomService*> services;
    Platform::NetworkObjectView* view = nullptr;

    RoomOfSix() {
        for (int i = 0; i < MEMBERS; ++i) {
            Engine::WorldOptions options;
            options.seed = static_cast<uint32_t>(i + 1);
            auto world = std::make_unique<Engine::World>(options);
            // Every world registers the template, as each client builds its own copy of the fish
            // from that name.
            world->resources.RegisterTemplate("Bench/Fish", [](Engine::World& w) {
                Engine::SceneObject* o = w.CreateObject("Fish");
                o->AddComponent<Platform::NetworkObjectView>();
                o->AddComponent<Receiver>();
                return o;
            });
            auto& service = Platform::RoomService::Of(*world);
            service.SetOnlineBackend(hub.Backend());
            service.Connect({"PRO_v0.1", ""});
            services.push_back(&service);
            worlds.push_back(std::move(world));
        }
        // The phases depend on each other: connect, create, join, then instantiate. Three frames
        // after each let its messages get through; the benchmark checks afterwards that the room
        // formed.
        Steps(3);
        services[0]->CreateRoom("Bench", {});
        Steps(3);
        for (int i = 1; i < MEMBERS; ++i) services[i]->JoinRoom("Bench");
        Steps(3);
        Engine::SceneObject* fish = services[0]->InstantiateRoomObject("Bench/Fish", Engine::Vector3(0.0f), Engine::IdentityRotation());
        // This is the first client's copy, from which the calls are sent; its id finds the copies
        // on the others.
        view = fish->GetComponent<Platform::NetworkObjectView>();
        Steps(3);
    }
    void Steps(int n) {
        for (int f = 0; f < n; ++f)
            for (auto& w : worlds) w->Step();
    }
    // A client that lacks the view adds nothing, so a missing copy shows up as a total that is too
    // low.
    int Received() const {
        int n = 0;
        for (auto* s : services)
            if (auto* v = s->FindView(view->ViewId())) n += v->GetComponent<Receiver>()->received;
        return n;
    }
};

void BM_RpcToAllInARoomOfSix(benchmark::State& state) {
    RoomOfSix room;
    // Asking the second client, not the room's creator, shows that the joins reached another
    // member as well.
    if (room.services[1]->CurrentRoom() == nullptr || room.services[1]->CurrentRoom()->PlayerCount() != MEMBERS) {
        state.SkipWithError("the room of six did not form");
        return;
    }
    // Built once before the count is read, so its own allocations are not charged to the calls.
    const Platform::RoomValue parameters = Platform::RoomValue::array({0, 2.5f, 7});
    const long long allocationsBefore = allocations.load();
    AllocationSites::Begin();
    for (auto _ : state) {
        room.view->RPC("RPC_FishEvent", Platform::RpcRecipients::All, parameters);
        // Starts at 1 because the sender's handler has to run within RPC itself; its service is
        // not dispatched in this loop.
        for (int i = 1; i < MEMBERS; ++i) room.services[i]->Dispatch();
    }
    AllocationSites::End("a call to all", static_cast<double>(state.iterations()));
    // Every call must be handled once by each member, sender included: 10 iterations must give 60.
    if (room.Received() != static_cast<int>(state.iterations()) * MEMBERS) state.SkipWithError("a call went missing");
    state.counters["allocs_per_call"] =
        static_cast<double>(allocations.load() - allocationsBefore) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RpcToAllInARoomOfSix);

} // namespace

BENCHMARK_MAIN();
