#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <ranges>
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
    std::string dataDir{};
    Clock clock = Clock::Simulated();
};

/// One running game: its scenes and objects, per-world values and services,
/// clock, random generator, console and key-value store.
///
/// The frame (Step), in this order:
///  1. Poll hooks (input and platform polling)
///  2. pending scene unloads, loads and activations (a scene's OnCreate/OnActivated,
///     then the scene-loaded handlers)
///  3. background resource loads that are due complete
///  4. fixed steps: for each step PhysicsTick of every component, then Physics hooks
///  5. OnFirstFrame of components that have not started
///  6. Tick
///  7. routines
///  8. Animation hooks
///  9. LateTick, then Late hooks
/// 10. IK hooks, Render hooks
/// 11. EndOfFrame hooks, then deferred destruction (OnDeactivated, OnTeardown)
/// Within a pass components run in creation order; components added, enabled or
/// activated during a pass join it in the next one. A pass holds only the
/// components that take part in it (active, enabled, started, with the hook).
/// A hook that throws is logged with the component's kind and its object's
/// name, and that component is disabled; the frame goes on.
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
    /// Builds a template standing at a pose: its objects wake only once the new root stands
    /// there, so every component's OnCreate already sees its place.
    SceneObject* Instantiate(const TemplateAsset& asset, const Vector3& position, const Quaternion& rotation);
    SceneObject* Instantiate(std::string_view templatePath, const Vector3& position, const Quaternion& rotation);

    /// Every live object in creation order, read as SceneObject pointers. A small hand-written view:
    /// clang 14 cannot compile libstdc++ 12's range adaptors, and the fuzz build uses clang.
    class ObjectView {
    public:
        using Owned = std::vector<std::unique_ptr<SceneObject>>;
        class iterator {
        public:
            explicit iterator(Owned::const_iterator at) : at(at) {}
            SceneObject* operator*() const { return at->get(); }
            iterator& operator++() { ++at; return *this; }
            bool operator==(const iterator& other) const { return at == other.at; }
        private:
            Owned::const_iterator at;
        };
        explicit ObjectView(const Owned& owned) : owned(owned) {}
        iterator begin() const { return iterator(owned.begin()); }
        iterator end() const { return iterator(owned.end()); }
        std::size_t size() const { return owned.size(); }
        SceneObject* front() const { return owned.front().get(); }
    private:
        const Owned& owned;
    };
    ObjectView Objects() const { return ObjectView(objects); }
    /// Active objects only (unless asked), in the loaded scenes.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects) {
            if (o->IsDestroyRequested() || (!includeInactive && !o->ActiveInHierarchy())) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects) {
            if (o->IsDestroyRequested() || (!includeInactive && !o->ActiveInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    /// Live components of one kind, read as T pointers in creation order; a component torn
    /// down and not yet freed reads as null. Indexing is by position, so a pass may keep
    /// reading while components are added (they come at the end).
    template <class T>
    class ComponentList {
    public:
        explicit ComponentList(const std::vector<Component*>& members) : members(&members) {}
        std::size_t size() const { return members->size(); }
        T* operator[](std::size_t i) const;

    private:
        const std::vector<Component*>* members;
    };
    /// The components of type T (and its subclasses), kept as components are added and
    /// freed: a per-frame pass over one kind (the cameras over the renderers) then looks
    /// at those alone, each component cast once when added instead of every frame.
    template <class T>
    ComponentList<T> ComponentsOfType() {
        for (const auto& index : componentIndexes)
            if (index->type == std::type_index(typeid(T))) return ComponentList<T>(index->members);
        auto index = std::make_unique<ComponentIndex<T>>();
        for (Component* c : components)
            if (index->Accepts(c)) index->members.push_back(c);
        const std::vector<Component*>& members = index->members;
        componentIndexes.push_back(std::move(index));
        return ComponentList<T>(members);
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
    /// Values handed from one scene to the next (such as the caught fish handed
    /// to the lobby) live here, not in process-wide globals.
    template <class T>
    T& Value() {
        if (T* found = values.Find<T>()) return *found;
        return values.Add<T>();
    }
    /// A service of type S, constructed from this world on first use and
    /// destroyed after every object when the world ends (newest first).
    /// Services and values are kept apart: a Value<S> is not a service.
    template <class S>
    S& Service() {
        if (S* found = services.Find<S>()) return *found;
        return services.Add<S>(*this);
    }
    template <class S>
    S* FindService() const {
        return services.Find<S>();
    }

private:
    friend class SceneObject;
    friend class Component;

    /// One object of each type, owned, destroyed newest first. Found by a small number given
    /// to each type on first use, so a lookup (a singleton's, a service's each frame) is an
    /// index into a table rather than a hash of the type's name.
    class TypedSlots {
    public:
        TypedSlots() = default;
        TypedSlots(const TypedSlots&) = delete;
        TypedSlots& operator=(const TypedSlots&) = delete;
        ~TypedSlots() { Clear(); }

        template <class T>
        T* Find() const {
            const std::size_t id = TypeNumber<T>();
            SlotBase* slot = id < byType.size() ? byType[id] : nullptr;
            return slot ? &static_cast<Slot<T>*>(slot)->value : nullptr;
        }
        template <class T, class... Args>
        T& Add(Args&&... args) {
            auto slot = std::make_unique<Slot<T>>(std::forward<Args>(args)...);
            T& value = slot->value;
            if (byType.size() <= slot->type) byType.resize(slot->type + 1, nullptr);
            byType[slot->type] = slot.get();
            slots.push_back(std::move(slot));
            return value;
        }
        /// Newest first; one that makes another while it goes takes that along too.
        void Clear();

    private:
        static std::size_t NextTypeNumber() {
            static std::atomic<std::size_t> next{0};
            return next++;
        }
        template <class T>
        static std::size_t TypeNumber() {
            static const std::size_t number = NextTypeNumber();
            return number;
        }
        struct SlotBase {
            explicit SlotBase(std::size_t t) : type(t) {}
            virtual ~SlotBase() = default;
            std::size_t type;
        };
        template <class T>
        struct Slot final : SlotBase {
            template <class... Args>
            explicit Slot(Args&&... args) : SlotBase(TypeNumber<T>()), value(std::forward<Args>(args)...) {}
            T value;
        };
        std::vector<std::unique_ptr<SlotBase>> slots;  // in creation order
        std::vector<SlotBase*> byType;                 // by type number; null where none
    };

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

    /// Every component of one kind (ComponentsOfType).
    struct ComponentIndexBase {
        explicit ComponentIndexBase(std::type_index t) : type(t) {}
        virtual ~ComponentIndexBase() = default;
        virtual bool Accepts(Component* c) const = 0;
        std::type_index type;
        std::vector<Component*> members;  // in creation order
    };
    template <class T>
    struct ComponentIndex final : ComponentIndexBase {
        ComponentIndex() : ComponentIndexBase(typeid(T)) {}
        bool Accepts(Component* c) const override { return dynamic_cast<T*>(c) != nullptr; }
    };

    static bool TornDown(const Component& c) { return c.tornDown; }
    void Register(Component* component) {
        components.push_back(component);
        for (const auto& index : componentIndexes)
            if (index->Accepts(component)) index->members.push_back(component);
    }

    /// The per-frame passes, each a list of the components taking part in it.
    enum PassKind { FIRST_FRAME_PASS, TICK_PASS, LATE_TICK_PASS, PHYSICS_TICK_PASS, PASS_COUNT };
    struct Pass {
        std::vector<Component*> members;  // in creation order; null where one left during a pass
        std::vector<Component*> joining;  // come in at the start of the next pass
        std::vector<Component*> scratch;  // kept for merging, so a steady frame allocates nothing
        std::size_t holes = 0;
    };
    /// The component became active and enabled (it waits for its first frame or joins the tick passes).
    void ComponentActivated(Component& c);
    /// The component is no longer active and enabled: it leaves every pass.
    void ComponentDeactivated(Component& c);
    /// Joins the tick passes whose hooks the component has not shown it lacks.
    void JoinTickPasses(Component& c);
    void Join(Component& c, PassKind kind);
    void Leave(Component& c, PassKind kind);
    /// Closes the holes and brings in the joiners, in creation order; nothing to do in a steady frame.
    void Settle(PassKind kind);
    /// Runs one per-frame pass (components without the hook leave it from the base hook).
    template <class Call>
    void RunPass(PassKind kind, const char* hook, Call call);
    /// Runs a hook of a component; a throw is logged and the component disabled.
    template <class Call>
    void Guard(Component& c, const char* hook, Call&& call);
    void HookFailed(Component& c, const char* hook, std::string_view what);
    /// A lifecycle hook, guarded as the passes' hooks are.
    void CallHook(Component& c, const char* hook, void (Component::*fn)());
    void RunFirstFrames();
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
    void MarkDestroyed(SceneObject* object);

    static thread_local World* current;

    // Loop guards: hooks that keep destroying or making objects are cut off (with a warning).
    static constexpr int MAX_TEARDOWN_PASSES = 8;      ///< unloading a scene, shutting down
    static constexpr int MAX_DESTRUCTION_ROUNDS = 64;  ///< end-of-frame destruction
    static constexpr int MAX_FIXED_STEPS = 8;          ///< per frame, so a long stall cannot spiral

    std::string dataDir;
    Clock clock;
    std::unique_ptr<Platform::KeyValueStore> store;

    std::vector<std::unique_ptr<SceneObject>> objects;  // in creation order; freed in Bury
    std::vector<Component*> components;  // every live component in creation order
    std::vector<std::unique_ptr<ComponentIndexBase>> componentIndexes;
    Pass passes[PASS_COUNT];
    std::vector<SceneObject*> graveyard;  // torn down, freed at the next Bury
    std::vector<std::unique_ptr<Component>> componentGraveyard;
    std::vector<SceneObject*> destroyQueue;
    std::vector<Component*> componentDestroyQueue;

    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* runLongScene = nullptr;
    Scene* activeScene = nullptr;
    Scene* buildingScene = nullptr;  // the scene a builder is filling
    SceneObject* instantiationHolder = nullptr;  // the asleep parent of a posed instantiation's new objects
    int nextSceneHandle = 1;
    std::unordered_map<std::string, SceneBuilder> sceneBuilders;
    std::vector<PendingLoad> pendingLoads;
    std::vector<PendingUnload> pendingUnloads;
    std::vector<std::pair<int, SceneLoadedHandler>> sceneLoadedHandlers;

    struct Hook {
        int id;
        std::function<void()> fn;
        bool removed = false;  // taken out at the end of the frame, never while it may be running
    };
    static constexpr int PHASE_COUNT = static_cast<int>(FramePhase::EndOfFrame) + 1;
    // Held by pointer, so a hook that adds another runs on safely while its phase's list grows.
    std::vector<std::unique_ptr<Hook>> hooks[PHASE_COUNT];
    bool hooksRemoved = false;
    int nextHookId = 1;

    TypedSlots values;
    TypedSlots services;

    RoutineScheduler routines;
    double fixedAccumulator = 0.0;
    bool inFrame = false;
    bool loading = false;  // a scene builder or its loaded handlers are running
    bool shuttingDown = false;
    bool componentsDirty = false;
};

template <class T>
T* World::ComponentList<T>::operator[](std::size_t i) const {
    Component* c = (*members)[i];
    return TornDown(*c) ? nullptr : static_cast<T*>(c);
}

} // namespace Engine
