// Ray casts against a stage of 200 static colliders: 1,000 rays per
// iteration, reported per ray. Goal: 0.4 us a ray or less (s_per_ray).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {

constexpr int COLLIDERS = 200;
constexpr int RAYS = 1000;

// The direction keeps whatever length it was drawn with; nothing here normalises it before the
// cast.
struct Ray {
    Engine::Vector3 origin;
    Engine::Vector3 direction;
};

/// Boxes, spheres and capsules scattered over a 60 x 10 x 60 m stage, some
/// turned, a quarter of them triggers; rays from head height in all directions.
class Stage {
public:
    // Each benchmark builds its own stage before its timed loop, so the cost of creating the world
    // and its objects stays out of the figures.
    Stage() {
        // A fixed seed repeats the same sequence of draws, so the benchmarks of one build all face
        // the same stage and rays. An extra draw anywhere below shifts every later value and makes
        // new figures incomparable with old ones.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-30.0f, 30.0f), height(0.0f, 10.0f), size(0.3f, 3.0f),
            turn(0.0f, 360.0f);
        for (int i = 0; i < COLLIDERS; ++i) {
            Engine::SceneObject* o = world.CreateObject("Collider");
            o->GetTransform().SetPosition({across(random), height(random), across(random)});
            o->GetTransform().SetEulerAngles({0.0f, turn(random), 0.0f});
            // 200 colliders over 8 layers put 25 on each. Layer 3 gets i = 3, 11, 19 and so on,
            // none of them a trigger, since triggers fall on multiples of 4.
            o->SetLayer(i % 8);
            Engine::Collider* c = nullptr;
            // The shapes take turns, giving 67 boxes, 67 spheres and 66 capsules.
            switch (i % 3) {
            case 0: {
                auto* box = o->AddComponent<Engine::BoxCollider>();
                box->SetSize({size(random), size(random), size(random)});
                c = box;
                break;
            }
            case 1: {
                auto* sphere = o->AddComponent<Engine::SphereCollider>();
                sphere->SetRadius(size(random) * 0.5f);
                c = sphere;
                break;
            }
            default: {
                auto* capsule = o->AddComponent<Engine::CapsuleCollider>();
                capsule->SetRadius(size(random) * 0.3f);
                capsule->SetHeight(size(random) * 2.0f);
                c = capsule;
                break;
            }
            }
            // Triggers repeat every 4 and shapes every 3, so each shape gets some: i = 0 is a box,
            // 4 a sphere, 8 a capsule.
            c->SetTrigger(i % 4 == 0);
        }
        std::normal_distribution<float> axis(0.0f, 1.0f);
        for (int i = 0; i < RAYS; ++i) {
            // Scaling y by 0.3 flattens the spread, so more rays run along the stage than straight
            // up or down.
            Engine::Vector3 d(axis(random), axis(random) * 0.3f, axis(random));
            rays.push_back({{across(random), 1.7f, across(random)}, d});
        }
        // One frame runs before any cast, which keeps its cost outside the timed loops.
        world.Step();
    }

    Engine::World world;
    std::vector<Ray> rays;
};

void BM_Raycast1000Against200Static(benchmark::State& state) {
    Stage stage;
    Engine::RaycastHit hit;
    int hits = 0;
    for (auto _ : state) {
        // Adding up the results and handing the sum to DoNotOptimize keeps the compiler from
        // dropping the casts.
        for (const Ray& ray : stage.rays) hits += Engine::Physics::Raycast(ray.origin, ray.direction, hit, 100.0f);
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * RAYS);
    // The inverted rate is elapsed time over rays: an iteration of 400 us for 1,000 rays reads as
    // 0.4 us.
    state.counters["s_per_ray"] =
        benchmark::Counter(static_cast<double>(state.iterations() * RAYS), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * RAYS);
}
BENCHMARK(BM_Raycast1000Against200Static);

// Unlimited rays against one layer, as the game's water and gaze checks cast.
void BM_Raycast1000InfiniteOneLayer(benchmark::State& state) {
    Stage stage;
    Engine::RaycastHit hit;
    int hits = 0;
    for (auto _ : state) {
        // The mask 1 << 3 has only bit 3 set, which selects layer 3 and its 25 colliders.
        for (const Ray& ray : stage.rays)
            hits += Engine::Physics::Raycast(ray.origin, ray.direction, hit, Engine::Physics::INFINITE_DISTANCE, 1 << 3);
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * RAYS);
    state.counters["s_per_ray"] =
        benchmark::Counter(static_cast<double>(state.iterations() * RAYS), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Raycast1000InfiniteOneLayer);

// One collider moves before each batch: the first ray of a batch brings the
// shapes up to date.
void BM_Raycast1000AfterAMove(benchmark::State& state) {
    Stage stage;
    Engine::SceneObject* mover = stage.world.Objects().front();
    Engine::RaycastHit hit;
    int hits = 0;
    float x = 0.0f;
    for (auto _ : state) {
        // Steps of 0.01 up to just past 10, then back to 0, give a different position in every
        // iteration, so the move is never to the same place.
        x = x > 10.0f ? 0.0f : x + 0.01f;
        mover->GetTransform().SetPosition({x, 1.7f, 0.0f});
        // The cost of the move is shared by the batch: 100 us of updating would add 0.1 us to each
        // ray's figure.
        for (const Ray& ray : stage.rays) hits += Engine::Physics::Raycast(ray.origin, ray.direction, hit, 100.0f);
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * RAYS);
    state.counters["s_per_ray"] =
        benchmark::Counter(static_cast<double>(state.iterations() * RAYS), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Raycast1000AfterAMove);

void BM_OverlapSphere1000(benchmark::State& state) {
    Stage stage;
    size_t found = 0;
    for (auto _ : state) {
        // Only the origins are used, and building each returned list is part of the time measured.
        for (const Ray& ray : stage.rays) found += Engine::Physics::OverlapSphere(ray.origin, 1.0f).size();
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * RAYS);
}
BENCHMARK(BM_OverlapSphere1000);

} // namespace

BENCHMARK_MAIN();
