/*
 * Runs scene changes in a small world and checks the order of what surrounds them: temporary
 * resources and effects are let go, before-change handlers run, the store is flushed, the new
 * scene is built, and loaded handlers follow. Tests record the order in string vectors filled by
 * scene builders and handlers, and read refusals from the captured console. A change can be driven
 * by the loader or by the caller, who then has to run the leaving steps before activation. Frames
 * matter throughout, as asynchronous loads and requested destructions are completed by stepping
 * the world. The last test checks the effect manager's cleanup by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/effect/EffectManager.h"
#include "framework/core/scene/ResourceLoader.h"
#include "framework/core/scene/SceneLoader.h"
#include "platform/engine/World.h"
#include "platform/storage/KeyValueStore.h"

using namespace ZUNT::VR;
using Engine::ConsoleCapture;
using Engine::LogSeverity;
using Engine::Ref;
using Type = ResourceLoader::ResourceLoadType;

namespace {

// Gives the member-function handlers something to call. Both methods write through the pointer
// without a check, so a test has to set it before a change can reach them.
struct Listener : Engine::Component {
    std::vector<std::string>* order = nullptr;
    void OnSceneLoaded() { order->push_back(Name() + ".OnSceneLoaded"); }
    void OnOther() { order->push_back(Name() + ".OnOther"); }
};

class SceneLoaderTest : public ::testing::Test {
protected:
    // Title is loaded so that there is a scene to leave, and the list is cleared afterwards so
    // that it names only scenes built by the test itself. Stage does not record its building;
    // tests look for its root object instead.
    SceneLoaderTest() {
        for (const char* name : {"Title", "Lobby", "Fishing"})
            world.RegisterScene(name, [this, name](Engine::World& w) {
                w.CreateObject(std::string(name) + "Root");
                built.push_back(name);
            });
        world.RegisterScene("Stage", [](Engine::World& w) { w.CreateObject("StageRoot"); });
        world.resources.RegisterTemplate("Prefabs/Rod", [](Engine::World& w) { return w.CreateObject("Rod"); });
        world.LoadScene("Title");
        built.clear();
        loader = SceneLoader::Instance();
        resources = ResourceLoader::Instance();
    }

    /// A tracked effect instance standing in the world.
    Ref<EffectComponent> MakeEffect(bool preserve) {
        auto* effect = world.CreateObject("Effect")->AddComponent<EffectComponent>();
        return EffectManager::Instance()->RegisterEffect(effect, preserve);
    }

    Engine::World world;
    ConsoleCapture capture{world.console};
    // Names of the recorded scenes in the order they were built; a scene that was refused or is
    // still held back does not appear.
    std::vector<std::string> built;
    SceneLoader* loader = nullptr;
    ResourceLoader* resources = nullptr;
};

// Follows one complete change with everything it touches prepared beforehand: both resource sets,
// a preserved and a plain effect, an unsaved store value and a stopped clock. Two further requests
// arrive while it is pending, and a second change at the end shows that nothing is left over from
// the first.
TEST_F(SceneLoaderTest, OneChangeAtATimeWithLeavingStepsOnceAndInOrder) {
    // One path in two maps gives two entries. The temporary one belongs to Title and must go,
    // while the preloaded one must arrive in Lobby's temporary set. The overlap logs a warning,
    // which the error counts below do not include.
    resources->Load("Prefabs/Rod", Type::Temporary);
    resources->Load("Prefabs/Rod", Type::Preloaded);  // the next scene's set
    Ref<EffectComponent> preserved = MakeEffect(true);
    Ref<EffectComponent> plain = MakeEffect(false);
    world.Store().SetInt("saved", 1);
    world.time.timeScale = 0.0f;

    std::vector<std::string> steps;
    // Runs in the middle of the leaving steps, so its expectations fix their order. The effects
    // are off the manager's list here but only marked for destruction, which is why their
    // references can still be followed.
    auto observe = [&] {
        steps.push_back("before-change");
        // Temporary resources and effects are gone already; the store is not yet flushed.
        EXPECT_TRUE(resources->TemporaryResources().empty());
        EXPECT_EQ(resources->PreloadedResources().size(), 1u);
        EXPECT_TRUE(preserved->IsDestroyRequested());
        EXPECT_TRUE(plain->IsDestroyRequested());
        EXPECT_TRUE(EffectManager::Instance()->Effects().empty());
        EXPECT_TRUE(world.Store().HasPendingChanges());
        // Registered during the leaving steps: dropped with the list, never run.
        loader->AddOnBeforeSceneChangeDelegate(nullptr, "late", [&steps] { steps.push_back("late"); });
    };
    loader->AddOnBeforeSceneChangeDelegate(nullptr, "observe", observe);
    loader->AddOnSceneLoadedDelegate(nullptr, "loaded", [&] {
        steps.push_back("loaded " + world.ActiveScene()->name);
        EXPECT_FALSE(world.Store().HasPendingChanges());
    });

    world.Step();  // inside a frame from here on, as game code runs
    // Only the first request wins. The refused asynchronous call returns null, which a caller must
    // be ready for, while the refused synchronous call shows itself only by the error, hence two
    // identical lines.
    auto first = loader->LoadSceneAsync("Lobby", true);
    auto second = loader->LoadSceneAsync("Fishing", true);
    loader->LoadScene("Fishing");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(capture.Texts(LogSeverity::Error),
              (std::vector<std::string>{
                  "[SceneLoader] Scene load has already been requested! Ignoring scene load request for Fishing",
                  "[SceneLoader] Scene load has already been requested! Ignoring scene load request for Fishing"}));
    EXPECT_TRUE(loader->SceneLoadRequested());

    world.RunFrames(5);
    EXPECT_TRUE(first->IsDone());
    EXPECT_EQ(built, std::vector<std::string>{"Lobby"});
    EXPECT_EQ(steps, (std::vector<std::string>{"before-change", "loaded Lobby"}));
    // A reference to a destroyed component tests false, so this shows that both effects are really
    // gone, the preserved one included.
    EXPECT_FALSE(preserved);
    EXPECT_FALSE(plain);
    EXPECT_EQ(world.time.timeScale, 1.0f);
    EXPECT_FALSE(loader->SceneLoadRequested());
    // The preloaded set is the new scene's temporary set.
    EXPECT_TRUE(resources->PreloadedResources().empty());
    EXPECT_TRUE(resources->TemporaryResources().contains("Prefabs/Rod"));
    EXPECT_EQ(capture.Count(LogSeverity::Error), 2);

    // The next change is accepted and runs no stale before-change handler.
    loader->LoadScene("Fishing");
    world.RunFrames(2);
    EXPECT_EQ(built, (std::vector<std::string>{"Lobby", "Fishing"}));
    EXPECT_EQ(steps, (std::vector<std::string>{"before-change", "loaded Lobby", "loaded Fishing"}));
    // The rod had moved from the preloaded to the temporary set at the first change, so the second
    // one drops it.
    EXPECT_TRUE(resources->TemporaryResources().empty());
}

// Leaving work is done while activation is still held back: progress waits at 0.9 and nothing is
// built, yet even the preserved effect is already gone. Code that holds activation cannot count on
// the old scene's effects staying until the switch.
TEST_F(SceneLoaderTest, LeavingStepsRunBeforeActivationWhileItIsHeld) {
    Ref<EffectComponent> effect = MakeEffect(true);
    auto operation = loader->LoadSceneAsync("Lobby", true);
    operation->allowSceneActivation = false;
    world.RunFrames(5);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(effect);
    EXPECT_TRUE(loader->EffectsDestroyed());
    EXPECT_TRUE(built.empty());

    operation->allowSceneActivation = true;
    world.RunFrames(2);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(built, std::vector<std::string>{"Lobby"});
    EXPECT_EQ(capture.Lines().size(), 0u);
}

// With false as second argument the loader leaves the leaving steps to its caller. Skipping them
// still changes the scene, but an error is logged and the temporary resources stay behind.
TEST_F(SceneLoaderTest, CallerDrivenChangeReportsSkippedLeavingSteps) {
    resources->Load("Prefabs/Rod", Type::Temporary);
    auto operation = loader->LoadSceneAsync("Lobby", false);
    world.RunFrames(4);
    ASSERT_TRUE(operation->IsDone());
    EXPECT_EQ(capture.Count(LogSeverity::Error, "[SceneLoader] CleanupEffects was not called upon leaving previous scene!"), 1);
    EXPECT_TRUE(resources->TemporaryResources().contains("Prefabs/Rod"));  // stays cached

    // Driven properly: PostLoadAsync before activation, no report.
    capture.Clear();
    operation = loader->LoadSceneAsync("Fishing", false);
    // Activation is held so that PostLoadAsync is sure to run while the old scene is still there;
    // otherwise the three frames could already complete the change.
    operation->allowSceneActivation = false;
    world.RunFrames(3);
    loader->PostLoadAsync();
    operation->allowSceneActivation = true;
    world.RunFrames(2);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(capture.Lines().size(), 0u);
    EXPECT_TRUE(resources->TemporaryResources().empty());
}

// The flag for a pending change belongs to single loads alone. An additive load is neither refused
// because of it nor clears it, so the flag falls only when the single load is through.
TEST_F(SceneLoaderTest, AdditiveLoadsNeitherGuardNorClearThePendingChange) {
    world.Step();
    auto single = loader->LoadSceneAsync("Lobby", true);
    single->allowSceneActivation = false;
    auto stage = loader->LoadSceneAdditiveAsync("Stage");
    ASSERT_NE(stage, nullptr);
    // Loads run in request order: the held single load blocks the stage until released.
    world.RunFrames(3);
    EXPECT_TRUE(loader->SceneLoadRequested());
    single->allowSceneActivation = true;
    world.RunFrames(3);
    EXPECT_TRUE(stage->IsDone());
    EXPECT_NE(world.FindObject("StageRoot"), nullptr);
    EXPECT_FALSE(loader->SceneLoadRequested());
    EXPECT_EQ(capture.Lines().size(), 0u);

    // While a single change is pending, additive loads are accepted and leave the flag set.
    single = loader->LoadSceneAsync("Fishing", true);
    single->allowSceneActivation = false;
    loader->LoadSceneAdditive("Stage");
    world.RunFrames(3);
    EXPECT_TRUE(loader->SceneLoadRequested());
    EXPECT_EQ(capture.Lines().size(), 0u);
}

// An unknown name is turned down before any leaving step, so the present scene keeps its effects
// and the handler stays registered. That same handler then runs at the next change that does take
// place.
TEST_F(SceneLoaderTest, UnregisteredSceneIsReportedAndDoesNotBlockLaterChanges) {
    Ref<EffectComponent> effect = MakeEffect(false);
    bool ran = false;
    loader->AddOnBeforeSceneChangeDelegate(nullptr, "probe", [&ran] { ran = true; });
    loader->LoadScene("Nowhere");
    EXPECT_EQ(loader->LoadSceneAsync("Nowhere", true), nullptr);
    // One error comes from the synchronous call and one from the asynchronous call, which also
    // returns null.
    EXPECT_EQ(capture.Count(LogSeverity::Error, "[SceneLoader] Scene Nowhere couldn't be loaded because it has not been registered"), 2);
    EXPECT_FALSE(loader->SceneLoadRequested());
    EXPECT_FALSE(ran);  // no change happened, so nothing of the leaving steps ran
    EXPECT_FALSE(effect->IsDestroyRequested());

    loader->LoadScene("Lobby");
    EXPECT_EQ(built, std::vector<std::string>{"Lobby"});
    EXPECT_TRUE(ran);
    EXPECT_EQ(capture.Count(LogSeverity::Error, "already been requested"), 0);
}

// The first load goes past the loader and the scale still returns to 1, so the reset cannot depend
// on a request made through the loader. An additive load leaves the game running as it was, and a
// paused one stays paused at 0.
TEST_F(SceneLoaderTest, TimeScaleIsResetAfterEverySingleLoadEvenDirectOnes) {
    world.time.timeScale = 0.25f;
    world.LoadScene("Lobby");  // straight through the engine
    EXPECT_EQ(world.time.timeScale, 1.0f);
    world.time.timeScale = 0.0f;
    world.LoadScene("Stage", Engine::LoadSceneMode::Additive);
    EXPECT_EQ(world.time.timeScale, 0.0f);
    EXPECT_EQ(capture.Lines().size(), 0u);
}

// Owner and name together identify a handler. The third call replaces "a" and moves it behind b,
// giving b, a2, a-other; a different name on the same owner is a separate entry. Loaded handlers
// stay for later changes, unlike before-change handlers, which are used up.
TEST_F(SceneLoaderTest, RegisteringAgainKeepsOneCopyMovedToTheEnd) {
    std::vector<std::string> order;
    auto* a = world.CreateObject("A")->AddComponent<Listener>();
    auto* b = world.CreateObject("B")->AddComponent<Listener>();
    // Without this a would be destroyed with Title, and its handlers would be skipped just as b's
    // is.
    world.KeepAcrossLoads(a->GetSceneObject());
    loader->AddOnSceneLoadedDelegate(a, "OnSceneLoaded", [&order] { order.push_back("a"); });
    loader->AddOnSceneLoadedDelegate(b, "OnSceneLoaded", [&order] { order.push_back("b"); });
    loader->AddOnSceneLoadedDelegate(a, "OnSceneLoaded", [&order] { order.push_back("a2"); });
    loader->AddOnSceneLoadedDelegate(a, "Other", [&order] { order.push_back("a-other"); });
    loader->LoadScene("Lobby");
    // b belonged to the old scene: gone before the handlers run, so it is skipped.
    EXPECT_EQ(order, (std::vector<std::string>{"a2", "a-other"}));
    order.clear();
    loader->LoadScene("Fishing");
    EXPECT_EQ(order, (std::vector<std::string>{"a2", "a-other"}));
}

// Here the member function stands in for the name. Registering A's OnSceneLoaded again takes it
// from the front to the back, while B's entry for the same function is untouched because its owner
// differs. Neither object is kept across loads, which is enough, as these handlers run before the
// old scene goes.
TEST_F(SceneLoaderTest, MemberOperationsAreTheirOwnIdentity) {
    std::vector<std::string> order;
    auto* a = world.CreateObject("A")->AddComponent<Listener>();
    auto* b = world.CreateObject("B")->AddComponent<Listener>();
    a->order = b->order = &order;
    loader->AddOnBeforeSceneChangeDelegate(a, &Listener::OnSceneLoaded);
    loader->AddOnBeforeSceneChangeDelegate(b, &Listener::OnSceneLoaded);
    loader->AddOnBeforeSceneChangeDelegate(a, &Listener::OnOther);
    loader->AddOnBeforeSceneChangeDelegate(a, &Listener::OnSceneLoaded);  // moved to the end
    loader->LoadScene("Lobby");
    EXPECT_EQ(order, (std::vector<std::string>{"B.OnSceneLoaded", "A.OnOther", "A.OnSceneLoaded"}));
}

TEST_F(SceneLoaderTest, ActiveSceneByName) {
    loader->LoadSceneAdditive("Stage");
    EXPECT_EQ(loader->GetActiveScene()->name, "Title");
    loader->SetActiveScene("Stage");
    EXPECT_EQ(loader->GetActiveScene()->name, "Stage");
    // Lobby is registered but not loaded; such a request is reported and the active scene stays as
    // it was.
    loader->SetActiveScene("Lobby");
    EXPECT_EQ(loader->GetActiveScene()->name, "Stage");
    EXPECT_EQ(capture.Count(LogSeverity::Error, "Scene Lobby is not loaded"), 1);
}

TEST(EffectManagerTest, CleanupDestroysEveryTrackedInstance) {
    Engine::World world;
    EffectManager* manager = EffectManager::Instance();
    manager->Cleanup();  // nothing ever made: nothing happens
    EXPECT_TRUE(manager->Effects().empty());

    std::vector<Ref<EffectComponent>> made;
    for (bool preserve : {true, false, true}) {
        auto* effect = world.CreateObject("Effect")->AddComponent<EffectComponent>();
        made.emplace_back(manager->RegisterEffect(effect, preserve));
    }
    // The preserved instance is expected under the manager's own object.
    EXPECT_EQ(made[0]->Owner().Parent(), manager->GetSceneObject());
    EXPECT_TRUE(made[0]->preserve);
    EXPECT_FALSE(made[1]->preserve);

    world.Destroy(made[1]->GetSceneObject());  // gone by other means: only dropped
    world.Step();
    // The list still counts the destroyed instance, so Cleanup meets a dead reference among its
    // three and has to get past it.
    ASSERT_EQ(manager->Effects().size(), 3u);
    manager->Cleanup();
    EXPECT_TRUE(manager->Effects().empty());
    world.Step();
    for (const auto& effect : made) EXPECT_FALSE(effect);

    auto* single = world.CreateObject("Effect")->AddComponent<EffectComponent>();
    manager->RegisterEffect(single, false);
    // Leaves the list at once, while the object itself is only marked; no step follows, so the raw
    // pointer can still be read below.
    manager->DestroyEffect(single);
    EXPECT_TRUE(manager->Effects().empty());
    EXPECT_TRUE(single->IsDestroyRequested());
}

} // namespace
