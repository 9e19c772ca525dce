// Frame cost of the engine's component passes against a plain virtual-call
// loop over the same objects, and the cost of resuming waiting routines.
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
