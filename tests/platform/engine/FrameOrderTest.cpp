/*
 * Pins the order of the phases within one frame by having components, frame hooks, a scene load
 * and a resource request all write to one journal. Frame 1 starts the old recorder and, at its
 * end, queues the scene and the resource. The journal is then cleared, and frame 2 must produce
 * the exact sequence expected. The journal is declared before the world, so it outlives the
 * components and hooks that write to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/World.h"

using namespace Engine;

namespace {

using Journal = std::vector<std::string>;

/// Notes every hook it gets, and a routine's step each frame; destroys itself in the frame asked.
class PhaseRecorder : public Component {
public:
    PhaseRecorder(Journal* journal, std::string label) : journal(journal), label(std::move(label)) {}
    Journal* journal;
    std::string label;
    long long destroyInFrame = -1;

protected:
    void Note(const char* what) { journal->push_back(label + ":" + what); }
    void OnCreate() override { Note("create"); }
    void OnActivated() override { Note("activated"); }
    void OnFirstFrame() override {
        Note("first");
        StartRoutine(EveryFrame());
    }
    void PhysicsTick() override { Note("physics"); }
    void Tick() override {
        Note("tick");
        // Destruction is deferred: the object still gets its late tick in this frame, and its
        // teardown follows the end-of-frame hooks.
        if (GetWorld().time.frameCount == destroyInFrame) GetWorld().Destroy(GetSceneObject());
    }
    void LateTick() override { Note("late"); }
    void OnDeactivated() override { Note("deactivated"); }
    void OnTeardown() override { Note("teardown"); }

private:
    // Waits before its first note, so the frame that starts the routine writes nothing. That is
    // why frame 2 shows a routine step for the old recorder only.
    Routine EveryFrame() {
        for (;;) {
            co_await NextFrame();
            Note("routine");
        }
    }
};

TEST(FrameOrderTest, EachPhaseRunsInItsPlace) {
    Journal journal;
    // One fixed step per frame.
    World world(WorldOptions{.clock = Clock::Simulated(0.02f)});
    world.time.fixedDeltaTime = 0.02f;
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::Poll, "poll"}, {FramePhase::Physics, "physics-hooks"}, {FramePhase::Animation, "animation-hooks"},
        {FramePhase::Late, "late-hooks"}, {FramePhase::IK, "ik-hooks"}, {FramePhase::Render, "render-hooks"},
        {FramePhase::EndOfFrame, "end-of-frame-hooks"},
    };
    for (const auto& [phase, name] : phases) {
        const std::string note = name;
        world.AddFrameHook(phase, [&journal, note] { journal.push_back(note); });
    }
    world.RegisterScene("Stage", [&journal](World& w) {
        w.CreateObject("Newcomer")->AddComponent<PhaseRecorder>(&journal, "new");
    });
    world.AddSceneLoadedHandler([&journal](Scene& scene, LoadSceneMode) { journal.push_back("loaded:" + scene.name); });
    auto* old = world.CreateObject("Old")->AddComponent<PhaseRecorder>(&journal, "old");
    old->destroyInFrame = 2;

    // Frame 1 starts the old recorder and asks for what frame 2 must handle.
    std::shared_ptr<ResourceRequest> request;
    const int asking = world.AddFrameHook(FramePhase::EndOfFrame, [&] {
        world.LoadScene("Stage", LoadSceneMode::Additive);  // inside a frame: done at the next activation step
        request = world.resources.LoadAsync("Nothing/Here");
        request->completed = [&journal](AsyncOperation&) { journal.push_back("resource-loaded"); };
    });
    world.Step();
    // Without this, frame 2 would queue the scene and the resource again; clearing the journal
    // then drops frame 1's notes.
    world.RemoveFrameHook(asking);
    journal.clear();

    world.Step();
    // The newcomer has no physics entry because its first-frame hook runs after the physics phase.
    // In the physics and late phases, components come before the frame hooks.
    const Journal expected = {
        "poll",
        "new:create", "new:activated", "loaded:Stage",
        "resource-loaded",
        "old:physics", "physics-hooks",
        "new:first",
        "old:tick", "new:tick",
        "old:routine",
        "animation-hooks",
        "old:late", "new:late", "late-hooks",
        "ik-hooks", "render-hooks",
        "end-of-frame-hooks",
        "old:deactivated", "old:teardown",
    };
    EXPECT_EQ(journal, expected);
}

} // namespace
