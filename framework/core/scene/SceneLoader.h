#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "framework/core/scene/PersistentSingletonComponent.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"

namespace ZUNT::VR {

/// The one place through which scenes are loaded. Allows one single-mode
/// change at a time, runs the leaving steps before the old scene goes (drop
/// temporary resources, destroy effects, one-shot before-change handlers,
/// flush the key-value store) and, after each single-mode load, resets the
/// time scale and runs the run-long scene-loaded handlers.
class SceneLoader : public PersistentSingletonComponent<SceneLoader> {
public:
    using OnSceneLoadedDelegate = std::function<void()>;
    using OnBeforeSceneChangeDelegate = std::function<void()>;

    /// Synchronous single-mode load, with the guard and the leaving steps.
    void LoadScene(std::string_view sceneName);
    /// Background single-mode load; null when refused. With runPostLoad the
    /// leaving steps run by themselves once the load reaches 90 %; without it
    /// the caller calls PostLoadAsync before releasing activation.
    std::shared_ptr<Engine::AsyncOperation> LoadSceneAsync(std::string_view sceneName, bool runPostLoad);
    /// Additive loads: no guard, no leaving steps.
    void LoadSceneAdditive(std::string_view sceneName);
    std::shared_ptr<Engine::AsyncOperation> LoadSceneAdditiveAsync(std::string_view sceneName);

    /// The leaving steps, for a change whose caller drives them.
    void PostLoadAsync();
    /// Destroys every effect instance and notes that it was done for this change.
    void CleanupEffects();

    void SetActiveScene(std::string_view sceneName);
    Engine::Scene* GetActiveScene() const;

    /// Registers a handler, identified by its target object and a name for
    /// the operation; registering it again moves it to the end. Before-change
    /// handlers run once, at the next change; scene-loaded handlers run after
    /// every single-mode load for the rest of the run. A handler whose target
    /// has been destroyed is dropped without being run.
    void AddOnBeforeSceneChangeDelegate(const Engine::Object* target, std::string operation,
                                        OnBeforeSceneChangeDelegate handler);
    void AddOnSceneLoadedDelegate(const Engine::Object* target, std::string operation, OnSceneLoadedDelegate handler);

    /// The same for a member operation of a component: SceneLoader::Instance()->
    /// AddOnSceneLoadedDelegate(this, &InputManager::OnSceneLoaded).
    template <class C>
    void AddOnBeforeSceneChangeDelegate(C* target, void (C::*method)()) {
        AddOnBeforeSceneChangeDelegate(target, MethodKey(method), [target, method] { (target->*method)(); });
    }
    template <class C>
    void AddOnSceneLoadedDelegate(C* target, void (C::*method)()) {
        AddOnSceneLoadedDelegate(target, MethodKey(method), [target, method] { (target->*method)(); });
    }

    bool SceneLoadRequested() const { return sceneLoadRequested; }
    bool EffectsDestroyed() const { return effectsDestroyed; }

protected:
    void OnCreate() override;
    void OnTeardown() override;

private:
    /// A name that tells member operations apart: the class and the pointer's bytes.
    template <class C>
    static std::string MethodKey(void (C::*method)()) {
        std::string key = typeid(C).name();
        key += '#';
        key.append(reinterpret_cast<const char*>(&method), sizeof(method));
        return key;
    }

    struct Handler {
        Engine::Ref<Engine::Object> target;
        bool hasTarget = false;
        const Engine::Object* key = nullptr;  // identity only; never dereferenced
        std::string operation;
        std::function<void()> call;
    };
    static void Register(std::vector<Handler>& list, const Engine::Object* target, std::string operation,
                         std::function<void()> call);
    static void Run(const std::vector<Handler>& handlers);

    /// Refuses a second single-mode request while one is pending.
    bool Guard(std::string_view sceneName);
    bool CheckRegistered(std::string_view sceneName);
    Engine::Routine PostLoadWhenReady(std::shared_ptr<Engine::AsyncOperation> operation);
    void OnEngineSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode);

    bool sceneLoadRequested = false;
    bool effectsDestroyed = false;
    std::vector<Handler> onSceneLoaded;
    std::vector<Handler> onBeforeSceneChange;
    int engineHandlerId = 0;
};

} // namespace ZUNT::VR
