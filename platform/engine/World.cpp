#include "platform/engine/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "platform/storage/KeyValueStore.h"

namespace Engine {

thread_local World* World::current = nullptr;

World::World(WorldOptions options)
    : random(options.seed), resources(*this), dataDir(std::move(options.dataDir)), clock(options.clock),
      routines(*this) {
    current = this;
    auto onError = [this](std::string_view message) { console.LogError(message); };
    if (dataDir.empty()) {
        store = std::make_unique<Platform::KeyValueStore>(onError);
    } else {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        store = std::make_unique<Platform::KeyValueStore>(Platform::KeyValueStore::PathInDataDir(dataDir), onError);
    }
    // Every world starts with one empty scene, as the engine does before the first load.
    auto initial = std::make_unique<Scene>();
    initial->name = "Untitled";
    initial->handle = nextSceneHandle++;
    initial->isLoaded = true;
    activeScene = initial.get();
    scenes.push_back(std::move(initial));
    auto runLong = std::make_unique<Scene>();
    runLong->name = "DontDestroyOnLoad";
    runLong->handle = nextSceneHandle++;
    runLong->isLoaded = true;
    runLong->runLong = true;
    runLongScene = runLong.get();
    scenes.push_back(std::move(runLong));
}

World::~World() {
    World* previous = current;
    current = this;
    shuttingDown = true;
    // Objects first (their teardown may still use services), then services, newest first.
    for (int pass = 0; pass < MAX_TEARDOWN_PASSES && !objects.empty(); ++pass) {
        std::vector<SceneObject*> roots;
        for (const auto& o : objects)
            if (!o->GetTransform().Parent()) roots.push_back(o.get());
        for (SceneObject* root : roots)
            if (!root->buried) DestroyNow(root);
        Bury();
    }
    if (!objects.empty()) {
        // Teardown hooks that keep making objects are cut off; what they made goes without hooks.
        console.LogWarning("World shutdown: teardown hooks were still making objects after " +
                           std::to_string(MAX_TEARDOWN_PASSES) + " passes; " + std::to_string(objects.size()) +
                           " object(s) freed without their teardown");
        for (const auto& o : objects) {
            o->buried = true;
            for (auto& c : o->components) c->tornDown = true;
            graveyard.push_back(o.get());
        }
        for (Pass& pass : passes) {
            pass.members.clear();
            pass.joining.clear();
            pass.holes = 0;
        }
        componentsDirty = true;
        Bury();
    }
    routines.Clear();
    services.Clear();
    values.Clear();
    if (store) store->Flush();
    store.reset();
    current = (previous == this) ? nullptr : previous;
}

World* World::Current() { return current; }
void World::MakeCurrent() { current = this; }

void World::TypedSlots::Clear() {
    while (!slots.empty()) {
        std::unique_ptr<SlotBase> last = std::move(slots.back());
        slots.pop_back();
        // Unlisted before it goes: what its destructor looks up no longer finds it.
        byType[last->type] = nullptr;
        last.reset();
    }
}

// --- objects -------------------------------------------------------------------------

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    if (!parent) parent = instantiationHolder;
    SceneObject* object = objects.emplace_back(std::make_unique<SceneObject>(*this, std::move(name))).get();
    object->scene = parent ? parent->scene : (buildingScene ? buildingScene : activeScene);
    if (parent) {
        object->activeInHierarchy = false;  // RefreshActivation below brings it in line with the parent
        object->transform.SetParent(&parent->transform, false);
        if (!parent->ActiveInHierarchy()) object->activeInHierarchy = false;
    }
    return object;
}

void World::MarkDestroyed(SceneObject* object) {
    object->VisitHierarchy(true, [](const SceneObject& o) {
        const_cast<SceneObject&>(o).destroyRequested = true;
        for (auto& c : o.components) c->destroyRequested = true;
        return true;
    });
}

void World::Destroy(SceneObject* object) {
    if (!object || object->destroyRequested) return;
    MarkDestroyed(object);
    // Every member is queued, so one moved out from under the object before the
    // end of the frame still goes (members still under it go with it first).
    object->VisitHierarchy(true, [this](const SceneObject& o) {
        destroyQueue.push_back(const_cast<SceneObject*>(&o));
        return true;
    });
}

void World::Destroy(Component* component) {
    if (!component || component->destroyRequested) return;
    component->destroyRequested = true;
    componentDestroyQueue.push_back(component);
}

void World::DestroyNow(SceneObject* object) {
    // Hooks first, for the whole subtree; the memory goes in Bury, once nothing iterates.
    std::vector<SceneObject*> subtree;
    object->VisitHierarchy(true, [&subtree](const SceneObject& o) {
        subtree.push_back(const_cast<SceneObject*>(&o));
        return true;
    });
    for (SceneObject* o : subtree) {
        o->destroyRequested = true;
        for (size_t i = 0; i < o->components.size(); ++i) o->components[i]->RunTeardown();
    }
    for (SceneObject* o : subtree) o->buried = true;
    // Hooks may have moved objects of the subtree under live ones (back to a pool, say): all of it
    // goes, so no live object keeps a child that is about to be freed.
    for (SceneObject* o : subtree) {
        Transform* parent = o->transform.Parent();
        if (parent && (o == object || !parent->Owner().buried)) {
            std::erase(parent->children, &o->transform);
            o->transform.parent = nullptr;
            o->transform.ParentChanged();
        }
        graveyard.push_back(o);
    }
    // ...and may have made or moved objects under dying ones: those go too, as roots of their own.
    for (SceneObject* o : subtree) ReleaseLiveChildren(*o);
    componentsDirty = true;
}

void World::ReleaseLiveChildren(SceneObject& dying) {
    const std::vector<Transform*> children = dying.transform.children;
    for (Transform* child : children) {
        SceneObject& orphan = child->Owner();
        if (orphan.buried) continue;
        std::erase(dying.transform.children, child);
        child->parent = nullptr;
        child->ParentChanged();
        MarkDestroyed(&orphan);
        destroyQueue.push_back(&orphan);
    }
}

void World::Bury() {
    if (!componentsDirty) return;
    componentsDirty = false;
    auto dead = [](const Component* c) { return c->tornDown; };
    // The passes need nothing here: a component leaves them when it is deactivated, before its teardown.
    std::erase_if(components, dead);
    for (const auto& index : componentIndexes) std::erase_if(index->members, dead);
    // A scene unloaded between frames takes down objects whose Destroy is still queued.
    std::erase_if(componentDestroyQueue, dead);
    std::erase_if(destroyQueue, [](const SceneObject* o) { return o->buried; });
    if (!graveyard.empty()) {
        auto doomed = std::move(graveyard);
        graveyard.clear();
        // Anything a later hook hung below a dead object is cut loose first (and destroyed in turn).
        for (SceneObject* o : doomed) ReleaseLiveChildren(*o);
        // Taken out of the list in creation order, then freed children before parents, so a
        // parent's Transform is never read after it is gone.
        auto firstDead = std::stable_partition(objects.begin(), objects.end(),
                                               [](const std::unique_ptr<SceneObject>& o) { return !o->buried; });
        std::vector<std::pair<int, std::unique_ptr<SceneObject>>> freed;
        for (auto it = firstDead; it != objects.end(); ++it) {
            int depth = 0;
            for (const Transform* t = (*it)->transform.Parent(); t; t = t->Parent()) ++depth;
            freed.emplace_back(depth, std::move(*it));
        }
        objects.erase(firstDead, objects.end());
        std::stable_sort(freed.begin(), freed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (auto& entry : freed) entry.second.reset();
    }
    componentGraveyard.clear();
}

void World::FlushDestroyed() {
    // Teardown hooks may destroy more; keep going until nothing is queued.
    for (int round = 0; round < MAX_DESTRUCTION_ROUNDS && (!destroyQueue.empty() || !componentDestroyQueue.empty());
         ++round) {
        auto componentQueue = std::move(componentDestroyQueue);
        componentDestroyQueue.clear();
        for (Component* c : componentQueue) {
            SceneObject* owner = c->owner;
            if (owner->buried || c->tornDown) continue;
            c->RunTeardown();
            auto it = std::find_if(owner->components.begin(), owner->components.end(),
                                   [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            if (it != owner->components.end()) {
                componentGraveyard.push_back(std::move(*it));
                owner->components.erase(it);
            }
            componentsDirty = true;
        }
        auto objectQueue = std::move(destroyQueue);
        destroyQueue.clear();
        for (SceneObject* o : objectQueue)
            if (!o->buried) DestroyNow(o);
    }
    if (!destroyQueue.empty() || !componentDestroyQueue.empty())
        console.LogWarning("Destruction: teardown hooks were still destroying more after " +
                           std::to_string(MAX_DESTRUCTION_ROUNDS) + " rounds; the rest waits for the next frame");
    Bury();
}

void World::KeepAcrossLoads(SceneObject* object) {
    if (!object) return;
    SceneObject& root = object->transform.Root().Owner();
    root.VisitHierarchy(true, [this](const SceneObject& o) {
        const_cast<SceneObject&>(o).scene = runLongScene;
        return true;
    });
}

SceneObject* World::Instantiate(const TemplateAsset& asset, SceneObject* parent) {
    if (!asset.builder) return nullptr;
    SceneObject* root = asset.builder(*this);
    if (root && parent) root->transform.SetParent(&parent->transform, false);
    return root;
}

SceneObject* World::Instantiate(std::string_view templatePath, SceneObject* parent) {
    auto asset = resources.Load<TemplateAsset>(templatePath);
    if (!asset) {
        console.LogError("No template at " + std::string(templatePath));
        return nullptr;
    }
    return Instantiate(*asset, parent);
}

SceneObject* World::Instantiate(const TemplateAsset& asset, const Vector3& position, const Quaternion& rotation) {
    if (!asset.builder) return nullptr;
    // The builder's objects are made under an asleep holder standing at the pose; the new root
    // wakes when it leaves the holder, already in place.
    SceneObject* outer = instantiationHolder;
    SceneObject* holder = CreateObject("Instantiating " + asset.path);
    holder->SetActive(false);
    holder->transform.SetPositionAndRotation(position, rotation);
    instantiationHolder = holder;
    SceneObject* root = asset.builder(*this);
    instantiationHolder = outer;
    Transform* outerTransform = outer ? &outer->transform : nullptr;
    // Anything else the builder left at the top goes back there as it was built.
    const std::vector<Transform*> made = holder->transform.children;
    for (Transform* child : made)
        if (!root || child != &root->transform) child->SetParent(outerTransform, false);
    if (root) {
        if (root->transform.Parent() == &holder->transform) {
            root->transform.SetLocalPosition(Vector3(0.0f));
            root->transform.SetLocalRotation(IdentityRotation());
            root->transform.SetParent(outerTransform, true);
        } else {
            root->transform.SetPositionAndRotation(position, rotation);
        }
    }
    Destroy(holder);
    return root;
}

SceneObject* World::Instantiate(std::string_view templatePath, const Vector3& position, const Quaternion& rotation) {
    auto asset = resources.Load<TemplateAsset>(templatePath);
    if (!asset) {
        console.LogError("No template at " + std::string(templatePath));
        return nullptr;
    }
    return Instantiate(*asset, position, rotation);
}

SceneObject* World::FindObject(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& o : objects)
            if (!o->destroyRequested && o->ActiveInHierarchy() && o->Name() == nameOrPath) return o.get();
        return nullptr;
    }
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest = nameOrPath.substr(slash + 1);
    for (const auto& o : objects) {
        if (o->destroyRequested || !o->ActiveInHierarchy() || o->Name() != first) continue;
        if (SceneObject* found = o->Find(rest); found && found->ActiveInHierarchy()) return found;
    }
    return nullptr;
}

std::vector<SceneObject*> World::RootObjects(const Scene& scene) const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects)
        if (o->scene == &scene && !o->transform.Parent()) out.push_back(o.get());
    return out;
}

// --- scenes --------------------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder) { sceneBuilders[std::move(name)] = std::move(builder); }

bool World::HasScene(std::string_view name) const { return sceneBuilders.contains(std::string(name)); }

bool World::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        console.LogError("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return false;
    }
    // A load asked for by a scene's builder or loaded handlers waits until that load is done:
    // running it at once would unload the scene they are still working on.
    if (inFrame || loading || !pendingLoads.empty()) {
        pendingLoads.push_back({std::string(name), mode, nullptr, 0});
        return true;
    }
    PerformLoad(std::string(name), mode);
    // Outside a frame such follow-up loads then happen now too, in request order.
    while (!pendingLoads.empty() && !pendingLoads.front().operation) {
        PendingLoad next = std::move(pendingLoads.front());
        pendingLoads.erase(pendingLoads.begin());
        PerformLoad(next.name, next.mode);
    }
    return true;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        console.LogError("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    pendingLoads.push_back({std::string(name), mode, operation, 2});
    return operation;
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (!scene || scene->runLong || LoadedScenes().size() <= 1) {
        console.LogError("Unloading the scene '" + std::string(name) + "' is not possible");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    pendingUnloads.push_back({scene->handle, operation});
    return operation;
}

bool World::SetActiveScene(Scene* scene) {
    if (!scene || !scene->isLoaded || scene->runLong) return false;
    activeScene = scene;
    return true;
}

Scene* World::GetSceneByName(std::string_view name) const {
    for (auto& s : scenes)
        if (!s->runLong && s->name == name) return s.get();
    return nullptr;
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes)
        if (!s->runLong) out.push_back(s.get());
    return out;
}

int World::AddSceneLoadedHandler(SceneLoadedHandler handler) {
    sceneLoadedHandlers.emplace_back(nextHookId, std::move(handler));
    return nextHookId++;
}

void World::RemoveSceneLoadedHandler(int id) {
    std::erase_if(sceneLoadedHandlers, [id](const auto& h) { return h.first == id; });
}

void World::UnloadNow(Scene* scene) {
    // Teardown hooks may make objects, and those land in the dying scene: they go with it.
    for (int pass = 0; pass < MAX_TEARDOWN_PASSES; ++pass) {
        bool any = false;
        for (SceneObject* root : RootObjects(*scene)) {
            if (root->buried) continue;
            DestroyNow(root);
            any = true;
        }
        if (!any) break;
    }
    // A chain that keeps making objects is cut off; what is left must not point at a freed scene.
    int kept = 0;
    for (const auto& o : objects) {
        if (o->scene != scene || o->buried) continue;
        o->scene = runLongScene;
        ++kept;
    }
    if (kept > 0)
        console.LogWarning("Unloading scene '" + scene->name + "': teardown hooks were still making objects after " +
                           std::to_string(MAX_TEARDOWN_PASSES) + " passes; " + std::to_string(kept) +
                           " object(s) moved to the run-long scene");
    Bury();
    scene->isLoaded = false;
    if (activeScene == scene) activeScene = nullptr;
    std::erase_if(scenes, [scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
    if (!activeScene) {
        auto loaded = LoadedScenes();
        activeScene = loaded.empty() ? nullptr : loaded.front();
    }
}

void World::PerformLoad(const std::string& name, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        for (Scene* scene : LoadedScenes()) UnloadNow(scene);
    }
    auto created = std::make_unique<Scene>();
    created->name = name;
    created->handle = nextSceneHandle++;
    created->isLoaded = true;
    Scene* scene = created.get();
    scenes.push_back(std::move(created));
    if (mode == LoadSceneMode::Single || !activeScene) activeScene = scene;

    const bool wasLoading = loading;
    loading = true;
    Scene* previousBuilding = buildingScene;
    buildingScene = scene;
    auto builder = sceneBuilders[name];  // copy: a builder may register scenes
    builder(*this);
    buildingScene = previousBuilding;

    auto handlers = sceneLoadedHandlers;
    for (auto& [id, handler] : handlers) {
        if (!scene->isLoaded) break;
        handler(*scene, mode);
    }
    loading = wasLoading;
}

void World::ProcessSceneLoads() {
    // Taken out first: teardown hooks and completion callbacks may ask for more, which wait a frame.
    auto unloads = std::move(pendingUnloads);
    pendingUnloads.clear();
    for (auto& unload : unloads) {
        auto it = std::find_if(scenes.begin(), scenes.end(),
                               [&](const std::unique_ptr<Scene>& s) { return s->handle == unload.sceneHandle; });
        if (it != scenes.end()) UnloadNow(it->get());
        unload.operation->Complete();
    }

    // Loads run in request order; one whose activation is held blocks those behind it.
    while (!pendingLoads.empty()) {
        PendingLoad& load = pendingLoads.front();
        if (load.operation) {
            if (load.framesLeft > 0) {
                // Loading takes two frames; on reaching 0.9, activation is considered from the next one.
                --load.framesLeft;
                load.operation->SetProgress(0.9f * (1.0f - static_cast<float>(load.framesLeft) / 2.0f));
                return;
            }
            if (!load.operation->allowSceneActivation) return;
        }
        PendingLoad ready = std::move(load);
        pendingLoads.erase(pendingLoads.begin());
        PerformLoad(ready.name, ready.mode);
        if (ready.operation) ready.operation->Complete();
    }
}

// --- frame -----------------------------------------------------------------------------

int World::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    hooks[static_cast<int>(phase)].push_back(std::make_unique<Hook>(Hook{nextHookId, std::move(hook)}));
    return nextHookId++;
}

void World::RemoveFrameHook(int id) {
    for (auto& phase : hooks)
        for (auto& h : phase)
            if (h->id == id) {
                h->removed = true;
                hooksRemoved = true;
            }
}

void World::RunHooks(FramePhase phase) {
    auto& list = hooks[static_cast<int>(phase)];
    // Hooks added meanwhile run in this phase too; removed ones stay in the list, unrun, until the frame ends.
    for (size_t i = 0; i < list.size(); ++i) {
        Hook& h = *list[i];
        if (!h.removed && h.fn) h.fn();
    }
}

// --- passes ----------------------------------------------------------------------------

namespace {

/// A component's kind as the log shows it: the class name without its namespaces.
std::string KindName(const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    const size_t open = name.find('<');
    const size_t scope = name.rfind("::", open);
    if (scope != std::string::npos) name.erase(0, scope + 2);
    return name;
}

} // namespace

void World::HookFailed(Component& c, const char* hook, std::string_view what) {
    console.LogError(KindName(c) + " on " + c.Name() + " failed in " + hook + ": " + std::string(what) +
                     "; the component is disabled");
    c.SetEnabled(false);
}

template <class Call>
void World::Guard(Component& c, const char* hook, Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        HookFailed(c, hook, e.what());
    } catch (...) {
        HookFailed(c, hook, "unknown exception");
    }
}

void World::CallHook(Component& c, const char* hook, void (Component::*fn)()) {
    Guard(c, hook, [&c, fn] { (c.*fn)(); });
}

void World::ComponentActivated(Component& c) {
    if (c.started)
        JoinTickPasses(c);
    else
        Join(c, FIRST_FRAME_PASS);
}

void World::ComponentDeactivated(Component& c) {
    for (int kind = 0; kind < PASS_COUNT; ++kind) Leave(c, static_cast<PassKind>(kind));
}

void World::JoinTickPasses(Component& c) {
    if (c.usesTick) Join(c, TICK_PASS);
    if (c.usesLateTick) Join(c, LATE_TICK_PASS);
    if (c.usesPhysicsTick) Join(c, PHYSICS_TICK_PASS);
}

void World::Join(Component& c, PassKind kind) {
    if (c.passSlot[kind] >= 0 || c.passJoining[kind]) return;
    c.passJoining[kind] = true;
    passes[kind].joining.push_back(&c);
}

void World::Leave(Component& c, PassKind kind) {
    Pass& pass = passes[kind];
    if (c.passSlot[kind] >= 0) {
        pass.members[static_cast<size_t>(c.passSlot[kind])] = nullptr;
        c.passSlot[kind] = -1;
        ++pass.holes;
    } else if (c.passJoining[kind]) {
        c.passJoining[kind] = false;
        std::erase(pass.joining, &c);
    }
}

void World::Settle(PassKind kind) {
    Pass& pass = passes[kind];
    if (pass.holes == 0 && pass.joining.empty()) return;
    if (pass.holes > 0) std::erase(pass.members, nullptr);
    pass.holes = 0;
    if (!pass.joining.empty()) {
        for (Component* c : pass.joining) c->passJoining[kind] = false;
        std::sort(pass.joining.begin(), pass.joining.end(),
                  [](const Component* a, const Component* b) { return a->GetInstanceID() < b->GetInstanceID(); });
        pass.scratch.clear();
        std::merge(pass.members.begin(), pass.members.end(), pass.joining.begin(), pass.joining.end(),
                   std::back_inserter(pass.scratch),
                   [](const Component* a, const Component* b) { return a->GetInstanceID() < b->GetInstanceID(); });
        pass.members.swap(pass.scratch);
        pass.joining.clear();
    }
    for (size_t i = 0; i < pass.members.size(); ++i) pass.members[i]->passSlot[kind] = static_cast<int32_t>(i);
}

template <class Call>
void World::RunPass(PassKind kind, const char* hook, Call call) {
    Settle(kind);
    Pass& pass = passes[kind];
    const size_t count = pass.members.size();  // components joining during the pass wait for the next one
    for (size_t i = 0; i < count; ++i) {
        Component* c = pass.members[i];  // one leaving during the pass leaves a hole: the rest stay put
        if (!c) continue;
        // A component without the hook leaves the pass from the base hook itself.
        Guard(*c, hook, [c, &call] { call(c); });
    }
}

void World::RunFirstFrames() {
    Settle(FIRST_FRAME_PASS);
    Pass& pass = passes[FIRST_FRAME_PASS];
    const size_t count = pass.members.size();  // components activated during the pass wait for the next one
    for (size_t i = 0; i < count; ++i) {
        Component* c = pass.members[i];
        if (!c) continue;
        Leave(*c, FIRST_FRAME_PASS);
        c->started = true;
        Guard(*c, "OnFirstFrame", [c] { c->OnFirstFrame(); });
        if (c->activated) JoinTickPasses(*c);
    }
}

void World::FixedSteps() {
    fixedAccumulator += time.deltaTime;
    // Bounded so that a long stall cannot spiral.
    for (int steps = 0; fixedAccumulator + 1e-9 >= time.fixedDeltaTime && steps < MAX_FIXED_STEPS; ++steps) {
        fixedAccumulator -= time.fixedDeltaTime;
        time.fixedTime += time.fixedDeltaTime;
        time.inFixedStep = true;
        RunPass(PHYSICS_TICK_PASS, "PhysicsTick", [](Component* c) { c->PhysicsTick(); });
        RunHooks(FramePhase::Physics);
        time.inFixedStep = false;
    }
    if (fixedAccumulator > time.fixedDeltaTime) {
        console.LogWarning("Physics fell behind: " + std::to_string(MAX_FIXED_STEPS) + " fixed steps this frame, " +
                           std::to_string(fixedAccumulator) + " s of physics time dropped");
        fixedAccumulator = 0.0;
    }
}

void World::Step() {
    // The stepped world stays current afterwards, so code between steps sees it.
    current = this;
    inFrame = true;

    const float unscaled = clock.NextDelta();
    time.unscaledDeltaTime = unscaled;
    time.deltaTime = unscaled * time.timeScale;
    time.unscaledTime += unscaled;
    time.time += time.deltaTime;
    ++time.frameCount;

    RunHooks(FramePhase::Poll);
    ProcessSceneLoads();
    resources.Update();
    FixedSteps();

    // First frames: components that became active and enabled since the last pass.
    RunFirstFrames();
    RunPass(TICK_PASS, "Tick", [](Component* c) { c->Tick(); });
    routines.Update();
    RunHooks(FramePhase::Animation);
    RunPass(LATE_TICK_PASS, "LateTick", [](Component* c) { c->LateTick(); });
    RunHooks(FramePhase::Late);
    RunHooks(FramePhase::IK);
    RunHooks(FramePhase::Render);
    RunHooks(FramePhase::EndOfFrame);
    FlushDestroyed();
    if (hooksRemoved) {
        hooksRemoved = false;
        for (auto& phase : hooks) std::erase_if(phase, [](const std::unique_ptr<Hook>& h) { return h->removed; });
    }

    inFrame = false;
}

void World::RunFrames(int count) {
    for (int i = 0; i < count && !application.quitRequested; ++i) Step();
}

void World::RunSeconds(double seconds) {
    const double end = time.unscaledTime + seconds - 1e-9;
    while (time.unscaledTime < end && !application.quitRequested) Step();
}

} // namespace Engine
