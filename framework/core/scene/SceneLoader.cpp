/*
 * Turns scene change requests into engine loads, with clean-up before the change and callbacks
 * after it. A single-mode request claims a pending flag, checks that the scene is registered and
 * starts the load; the engine's loaded callback releases the flag. The leaving steps have to run
 * before the new scene activates. Additive loads go straight to the engine and touch none of this
 * state. Both handler lists share the same registering and running code, but the before-change
 * list is emptied after use.
 */
#include "framework/core/scene/SceneLoader.h"

#include <algorithm>

#include "framework/core/effect/EffectManager.h"
#include "framework/core/scene/ResourceLoader.h"
#include "platform/engine/World.h"
#include "platform/storage/KeyValueStore.h"

namespace ZUNT::VR {

void SceneLoader::OnCreate() {
    engineHandlerId = GetWorld().AddSceneLoadedHandler(
        [this](Engine::Scene& scene, Engine::LoadSceneMode mode) { OnEngineSceneLoaded(scene, mode); });
}

void SceneLoader::OnTeardown() {
    // The engine's handler captures this object, so it must be removed before the object goes
    // away.
    GetWorld().RemoveSceneLoadedHandler(engineHandlerId);
    PersistentSingletonComponent::OnTeardown();
}

// A true result has already claimed the pending flag. A caller that then starts no load has to
// clear it, or later requests would be refused.
bool SceneLoader::Guard(std::string_view sceneName) {
    if (sceneLoadRequested) {
        DEBUG_LOG_ERROR("Scene load has already been requested! Ignoring scene load request for {0}", sceneName);
        return false;
    }
    sceneLoadRequested = true;
    return true;
}

bool SceneLoader::CheckRegistered(std::string_view sceneName) {
    if (GetWorld().HasScene(sceneName)) return true;
    // Nothing will load, so nothing may stay pending: later changes must not be refused.
    DEBUG_LOG_ERROR("Scene {0} couldn't be loaded because it has not been registered", sceneName);
    return false;
}

void SceneLoader::LoadScene(std::string_view sceneName) {
    if (!Guard(sceneName)) return;
    if (!CheckRegistered(sceneName)) {
        sceneLoadRequested = false;
        return;
    }
    DEBUG_LOG_INFO("LoadScene {0}", sceneName);
    // Runs before the load request, so the loaded callback finds effectsDestroyed already set for
    // this change.
    PostLoadAsync();
    GetWorld().LoadScene(sceneName, Engine::LoadSceneMode::Single);
}

std::shared_ptr<Engine::AsyncOperation> SceneLoader::LoadSceneAsync(std::string_view sceneName, bool runPostLoad) {
    if (!Guard(sceneName)) return nullptr;
    if (!CheckRegistered(sceneName)) {
        sceneLoadRequested = false;
        return nullptr;
    }
    DEBUG_LOG_INFO("LoadSceneAsync {0}", sceneName);
    std::shared_ptr<Engine::AsyncOperation> operation = GetWorld().LoadSceneAsync(sceneName, Engine::LoadSceneMode::Single);
    if (!operation) {
        // Without an operation no loaded callback will follow to release the flag, so it is
        // released here.
        sceneLoadRequested = false;
        return nullptr;
    }
    if (runPostLoad) StartRoutine(PostLoadWhenReady(operation));
    return operation;
}

// The operation is held by value, which keeps it alive across the frames this routine waits.
Engine::Routine SceneLoader::PostLoadWhenReady(std::shared_ptr<Engine::AsyncOperation> operation) {
    // The engine holds progress at 0.9 while activation is held, so this runs before activation.
    while (operation->Progress() < 0.9f) co_await Engine::NextFrame();
    PostLoadAsync();
}

void SceneLoader::LoadSceneAdditive(std::string_view sceneName) {
    DEBUG_LOG_INFO("LoadSceneAdditive {0}", sceneName);
    GetWorld().LoadScene(sceneName, Engine::LoadSceneMode::Additive);
}

std::shared_ptr<Engine::AsyncOperation> SceneLoader::LoadSceneAdditiveAsync(std::string_view sceneName) {
    DEBUG_LOG_INFO("LoadSceneAdditiveAsync {0}", sceneName);
    return GetWorld().LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
}

void SceneLoader::PostLoadAsync() {
    if (ResourceLoader* resources = ResourceLoader::Instance()) resources->UnloadTemporaryResources();
    CleanupEffects();
    // The handlers run from a copy, because one of them may register another and so change the
    // list during the walk.
    if (!onBeforeSceneChange.empty()) {
        // Handlers registered while these run are dropped with the list.
        const std::vector<Handler> handlers = onBeforeSceneChange;
        Run(handlers);
        onBeforeSceneChange.clear();
    }
    // Flushed last, so that values written to the store by the before-change handlers are
    // included.
    GetWorld().Store().Flush();
}

void SceneLoader::CleanupEffects() {
    if (EffectManager* effects = EffectManager::Instance()) effects->Cleanup();
    // Set even when there is no effect manager, since then there is nothing left to destroy.
    effectsDestroyed = true;
}

void SceneLoader::SetActiveScene(std::string_view sceneName) {
    Engine::World& world = GetWorld();
    if (!world.SetActiveScene(world.GetSceneByName(sceneName)))
        DEBUG_LOG_ERROR("Scene {0} is not loaded; cannot make it the active scene", sceneName);
}

Engine::Scene* SceneLoader::GetActiveScene() const { return GetWorld().ActiveScene(); }

void SceneLoader::OnEngineSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode) {
    // An additive load leaves the old scene in place, so it must not release a pending single-mode
    // request or reset the time scale.
    if (mode != Engine::LoadSceneMode::Single) return;
    DEBUG_LOG_INFO("Scene loaded: {0}", scene.name);
    GetWorld().time.timeScale = 1.0f;
    // Checked only for changes requested through this class; a single-mode load started elsewhere
    // never set the flag and is not reported.
    if (sceneLoadRequested && !effectsDestroyed)
        DEBUG_LOG_ERROR("CleanupEffects was not called upon leaving previous scene! Effect instances of the EffectManager were left behind.");
    // Both flags are reset before the handlers run, so a handler may itself request the next
    // scene.
    sceneLoadRequested = false;
    effectsDestroyed = false;
    // Copied for the same reason as the before-change list, but the original is kept for later
    // loads.
    const std::vector<Handler> handlers = onSceneLoaded;
    Run(handlers);
}

void SceneLoader::AddOnBeforeSceneChangeDelegate(const Engine::Object* target, std::string operation,
                                                 OnBeforeSceneChangeDelegate handler) {
    Register(onBeforeSceneChange, target, std::move(operation), std::move(handler));
}

void SceneLoader::AddOnSceneLoadedDelegate(const Engine::Object* target, std::string operation,
                                           OnSceneLoadedDelegate handler) {
    Register(onSceneLoaded, target, std::move(operation), std::move(handler));
}

void SceneLoader::Register(std::vector<Handler>& list, const Engine::Object* target, std::string operation,
                           std::function<void()> call) {
    // Also forgets handlers whose target is gone: they would never run again.
    std::erase_if(list, [&](const Handler& h) {
        // The same target and name replace the earlier handler: registering A, B and then A again
        // leaves B, A. A handler registered without a target is not treated as gone, because
        // hasTarget is false for it.
        return (h.key == target && h.operation == operation) || (h.hasTarget && !h.target);
    });
    Handler handler;
    handler.target = const_cast<Engine::Object*>(target);
    // Recorded separately, because an empty reference alone can't tell a destroyed target from one
    // that was never given.
    handler.hasTarget = target != nullptr;
    handler.key = target;
    handler.operation = std::move(operation);
    handler.call = std::move(call);
    list.push_back(std::move(handler));
}

void SceneLoader::Run(const std::vector<Handler>& handlers) {
    for (const Handler& handler : handlers) {
        // A handler of a destroyed object would call into freed memory.
        if (handler.hasTarget && !handler.target) continue;
        if (handler.call) handler.call();
    }
}

} // namespace ZUNT::VR
