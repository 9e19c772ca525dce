// Frame cost of the engine's component passes against a plain virtual-call
// loop over the same objects, and the cost of resuming waiting routines.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/World.h"

namespace {

constexpr int COUNT = 10000;

class EmptyTick : public Engine::Component {
protected:
    void Tick() override { benchmark::ClobberMemory(); }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Tick() = 0;
};
struct Plain : PlainBase {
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

void BM_PlainVirtualLoop10k(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < COUNT; ++i) objects.push_back(std::make_unique<Plain>());
    for (auto _ : state)
        for (auto& o : objects) o->Tick();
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
