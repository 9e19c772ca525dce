#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/Console.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace Platform {
class KeyValueStore;
}

namespace Engine {

/// Points in the frame where platform modules attach their work.
enum class FramePhase {
    Poll,       ///< input and platform polling, first thing in the frame
    Physics,    ///< once per fixed step, after every PhysicsTick
    Animation,  ///< after routines: animators, value animations
    Late,       ///< after every LateTick: middleware callbacks
    IK,         ///< the inverse-kinematics pass
    Render,     ///< cameras, after-render overlays
    EndOfFrame, ///< just before deferred destruction
};

struct WorldOptions {
    uint32_t seed = 1;
    /// Folder of the key-value store's database; empty keeps the store in memory.
    std::string dataDir;
    Clock clock = Clock::Simulated();
};

/// One running game: its scenes and objects, per-world values and services,
/// clock, random generator, console and key-value store.
///
/// The frame (Step), in this order:
///  1. Poll hooks (input and platform polling)
///  2. pending scene loads and activations (a scene's OnCreate/OnActivated, then
///     the scene-loaded handlers)
///  3. fixed steps: for each step PhysicsTick of every component, then Physics hooks
///  4. OnFirstFrame of components that have not started
///  5. Tick
///  6. routines
///  7. Animation hooks
///  8. LateTick, then Late hooks
///  9. IK hooks, Render hooks
/// 10. EndOfFrame hooks, then deferred destruction
/// Within a pass components run in creation order; components added during a
/// pass start in the next one.
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world being stepped, else the one last made current (the newest by default).
    static World* Current();
    void MakeCurrent();

    Console console;
    Time time;
    Random random;
    Application application;
    Resources resources;

    Platform::KeyValueStore& Store() { return *store; }
    const std::string& DataDir() const { return dataDir; }
    /// Where frame deltas come from: simulated steps or the wall clock.
    const Clock& GetClock() const { return clock; }

    // --- objects --------------------------------------------------------------
    /// A new active object in the active scene (or under parent, in its scene).
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    /// Takes effect at the end of the frame; destroys the object's descendants too.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    /// Moves the object's root into the run-long scene so it survives single-mode loads.
    void KeepAcrossLoads(SceneObject* object);
    /// Runs a template's builder; the new root is named as the builder named it.
    SceneObject* Instantiate(const TemplateAsset& asset, SceneObject* parent = nullptr);
    /// Loads a template by path and instantiates it; null when there is none.
    SceneObject* Instantiate(std::string_view templatePath, SceneObject* parent = nullptr);

    /// Every live object in creation order.
    const std::vector<SceneObject*>& Objects() const { return objects; }
    /// Active objects only (unless asked), in the loaded scenes.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (SceneObject* o : objects) {
            if (o->IsDestroyRequested() || (!includeInactive && !o->ActiveInHierarchy())) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (SceneObject* o : objects) {
            if (o->IsDestroyRequested() || (!includeInactive && !o->ActiveInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    /// An active object by name anywhere, or a path "Root/Child" from a root object.
    SceneObject* FindObject(std::string_view nameOrPath) const;
    std::vector<SceneObject*> RootObjects(const Scene& scene) const;

    // --- scenes --------------------------------------------------------------
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    /// Synchronous load. Outside a frame it happens now; inside a frame it happens
    /// at the scene-activation step of the next frame. One asked for by a scene's
    /// builder or loaded handlers follows once that load is done. Unknown names log an error.
    /// Returns false when the scene is not registered.
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Background load; progress holds at 0.9 while allowSceneActivation is false.
    /// Null (with an error) when the scene is not registered.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads an additive scene (not the last one, not the run-long one); done on a later frame.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    Scene* ActiveScene() const { return activeScene; }
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(std::string_view name) const;
    /// Loaded scenes in load order (the run-long scene excluded).
    std::vector<Scene*> LoadedScenes() const;
    Scene& RunLongScene() { return *runLongScene; }

    using SceneLoadedHandler = std::function<void(Scene&, LoadSceneMode)>;
    int AddSceneLoadedHandler(SceneLoadedHandler handler);
    void RemoveSceneLoadedHandler(int id);

    // --- frame ---------------------------------------------------------------
    void Step();
    void RunFrames(int count);
    /// Runs frames until the simulated time has advanced by seconds.
    void RunSeconds(double seconds);
    bool InFrame() const { return inFrame; }
    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);
    RoutineScheduler& Routines() { return routines; }

    // --- per-world values and services ----------------------------------------
    /// A value of type T owned by this world, default-constructed on first use.
    /// Stands in for the design's static fields.
    template <class T>
    T& Value() {
        auto key = std::type_index(typeid(T));
        if (auto it = valueIndex.find(key); it != valueIndex.end()) return *static_cast<T*>(values[it->second].ptr);
        return *static_cast<T*>(AddValue(key, new T(), [](void* p) { delete static_cast<T*>(p); }));
    }
    /// A service of type S, constructed from this world on first use and
    /// destroyed after every object when the world ends (newest first).
    template <class S>
    S& Service() {
        auto key = std::type_index(typeid(S));
        if (auto it = valueIndex.find(key); it != valueIndex.end()) return *static_cast<S*>(values[it->second].ptr);
        return *static_cast<S*>(AddValue(key, new S(*this), [](void* p) { delete static_cast<S*>(p); }));
    }
    template <class S>
    S* FindService() const {
        auto it = valueIndex.find(std::type_index(typeid(S)));
        return it == valueIndex.end() ? nullptr : static_cast<S*>(values[it->second].ptr);
    }

private:
    friend class SceneObject;
    friend class Component;

    struct ValueSlot {
        void* ptr;
        void (*deleter)(void*);
    };
    void* AddValue(std::type_index key, void* ptr, void (*deleter)(void*));

    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;  // null for synchronous loads
        int framesLeft = 0;
    };
    struct PendingUnload {
        int sceneHandle;  // handles are never reused, unlike addresses
        std::shared_ptr<AsyncOperation> operation;
    };

    void Register(Component* component) {
        components.push_back(component);
        startQueue.push_back(component);
        tickList.push_back(component);
        lateList.push_back(component);
        physicsList.push_back(component);
    }
    /// Runs one per-frame pass over a list, dropping components that turn out not to use the hook.
    template <class Call, class Uses>
    void RunPass(std::vector<Component*>& list, Call call, Uses uses);
    /// Frees what DestroyNow tore down and compacts the pass lists.
    void Bury();
    void PerformLoad(const std::string& name, LoadSceneMode mode);
    void ProcessSceneLoads();
    void UnloadNow(Scene* scene);
    void FixedSteps();
    void RunHooks(FramePhase phase);
    void FlushDestroyed();
    void DestroyNow(SceneObject* object);
    /// Detaches the children of a dying object that are not dying themselves and queues their destruction.
    void ReleaseLiveChildren(SceneObject& dying);
    void TeardownComponent(Component& component);
    void MarkDestroyed(SceneObject* object);

    static thread_local World* current;

    std::string dataDir;
    Clock clock;
    std::unique_ptr<Platform::KeyValueStore> store;

    std::vector<SceneObject*> objects;   // owned; deleted in FlushDestroyed / at shutdown
    std::vector<Component*> components;  // every live component in creation order
    std::vector<Component*> startQueue;  // waiting for OnFirstFrame
    std::vector<Component*> tickList, lateList, physicsList;
    std::vector<SceneObject*> graveyard;
    std::vector<std::unique_ptr<Component>> componentGraveyard;
    std::vector<SceneObject*> destroyQueue;
    std::vector<Component*> componentDestroyQueue;

    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* runLongScene = nullptr;
    Scene* activeScene = nullptr;
    Scene* buildingScene = nullptr;  // the scene a builder is filling
    int nextSceneHandle = 1;
    std::unordered_map<std::string, SceneBuilder> sceneBuilders;
    std::vector<PendingLoad> pendingLoads;
    std::vector<PendingUnload> pendingUnloads;
    std::vector<std::pair<int, SceneLoadedHandler>> sceneLoadedHandlers;

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks;
    int nextHookId = 1;

    std::vector<ValueSlot> values;
    std::unordered_map<std::type_index, size_t> valueIndex;

    RoutineScheduler routines;
    double fixedAccumulator = 0.0;
    bool inFrame = false;
    bool loading = false;  // a scene builder or its loaded handlers are running
    bool shuttingDown = false;
    bool componentsDirty = false;
};

} // namespace Engine
