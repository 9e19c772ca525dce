// Frame cost of the engine's component passes against a plain virtual-call
// loop over the same objects, and the cost of resuming waiting routines.
// Goals: a frame of 10,000 ticking components at most 1.2 times the plain loop
// over them; with the game's mix, where 95 % of the components are disabled or
// on inactive objects, at most 1.2 times the plain loop over the live 5 %; a
// routine's resume 10 ns or less.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/World.h"

namespace {

constexpr int COUNT = 10000;

class EmptyTick : public Engine::Component {
public:
    /// The same empty body behind a public virtual, for the plain loop.
    virtual void PlainTick() { benchmark::ClobberMemory(); }

protected:
    void Tick() override { benchmark::ClobberMemory(); }
};

void BM_WorldFrame10kComponents(benchmark::State& state) {
    Engine::World world;
    for (int i = 0; i < COUNT; ++i) world.CreateObject("o")->AddComponent<EmptyTick>();
    world.Step();  // first frames out of the way
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * COUNT);
}
BENCHMARK(BM_WorldFrame10kComponents);

// The same components on 100 objects: separates the pass itself from the
// cache misses of visiting 10,000 separately allocated objects.
void BM_WorldFrame10kComponentsOn100Objects(benchmark::State& state) {
    Engine::World world;
    for (int i = 0; i < COUNT / 100; ++i) {
        Engine::SceneObject* object = world.CreateObject("o");
        for (int j = 0; j < 100; ++j) object->AddComponent<EmptyTick>();
    }
    world.Step();
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * COUNT);
}
BENCHMARK(BM_WorldFrame10kComponentsOn100Objects);

void BM_EmptyWorldFrame(benchmark::State& state) {
    Engine::World world;
    world.Step();
    for (auto _ : state) world.Step();
}
BENCHMARK(BM_EmptyWorldFrame);

// A plain loop of virtual calls over the same objects (this file is built
// without devirtualisation, so each call is a real indirect call as in the engine).
void BM_PlainVirtualLoop10k(benchmark::State& state) {
    Engine::World world;
    std::vector<EmptyTick*> objects;
    for (int i = 0; i < COUNT; ++i) objects.push_back(world.CreateObject("o")->AddComponent<EmptyTick>());
    for (auto _ : state)
        for (EmptyTick* o : objects) o->PlainTick();
    state.SetItemsProcessed(state.iterations() * COUNT);
}
BENCHMARK(BM_PlainVirtualLoop10k);

// The game's mix: of 10,000 components, 19 in 20 are disabled or on an inactive
// object (pooled fish, closed windows, parts of other scenes). Against the
// plain loop over the 500 that run.
constexpr int LIVE_SHARE = 20;

void BM_WorldFrame10kComponentsMostlyIdle(benchmark::State& state) {
    Engine::World world;
    for (int i = 0; i < COUNT; ++i) {
        Engine::SceneObject* object = world.CreateObject("o");
        auto* c = object->AddComponent<EmptyTick>();
        if (i % LIVE_SHARE == 0) continue;
        if (i % 2 == 0)
            c->SetEnabled(false);
        else
            object->SetActive(false);
    }
    world.Step();
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * (COUNT / LIVE_SHARE));
}
BENCHMARK(BM_WorldFrame10kComponentsMostlyIdle);

void BM_PlainVirtualLoop500(benchmark::State& state) {
    Engine::World world;
    std::vector<EmptyTick*> objects;
    for (int i = 0; i < COUNT; ++i) {
        auto* c = world.CreateObject("o")->AddComponent<EmptyTick>();
        if (i % LIVE_SHARE == 0) objects.push_back(c);  // the same spread through memory as the live ones
    }
    for (auto _ : state)
        for (EmptyTick* o : objects) o->PlainTick();
    state.SetItemsProcessed(state.iterations() * (COUNT / LIVE_SHARE));
}
BENCHMARK(BM_PlainVirtualLoop500);

class Waiter : public Engine::Component {
public:
    Engine::Routine Loop() {
        for (;;) co_await Engine::NextFrame();
    }
};

void BM_Resume10kRoutines(benchmark::State& state) {
    Engine::World world;
    for (int i = 0; i < COUNT; ++i) {
        auto* w = world.CreateObject("w")->AddComponent<Waiter>();
        w->StartRoutine(w->Loop());
    }
    world.Step();
    for (auto _ : state) world.Routines().Update(), world.time.frameCount++;
    state.SetItemsProcessed(state.iterations() * COUNT);
}
BENCHMARK(BM_Resume10kRoutines);

} // namespace

BENCHMARK_MAIN();
