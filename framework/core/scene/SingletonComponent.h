#pragma once

#include <string>
#include <string_view>

#include "framework/core/Debug.h"
#include "framework/core/TypeName.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace ZUNT::VR {

namespace detail {

/// Where a singleton class's template lives: this folder plus the class's simple name.
inline constexpr std::string_view SINGLETON_TEMPLATE_FOLDER = "Prefabs/Singletons/";

/// The per-world record of one singleton class: its instance, and whether its
/// broken template was already reported.
template <class T>
struct SingletonSlot {
    Engine::Ref<T> instance;
    bool brokenTemplateReported = false;

    /// Set and not on its way out: a destroyed object no longer counts, even
    /// before its teardown has cleared the field.
    T* Live() const {
        T* p = instance.Get();
        return (p && !p->IsDestroyRequested()) ? p : nullptr;
    }
};

/// Instantiates the class's template, or makes a bare object, named after the class.
/// A template without the component is reported once per world and replaced
/// by a bare object, so a broken template does not spawn an object per access.
template <class T>
T* CreateSingleton(Engine::World& world, SingletonSlot<T>& slot, Debug::From caller, Debug::LogLevel noteLevel) {
    const std::string& name = TypeName::SimpleOf<T>();
    const std::string path = std::string(SINGLETON_TEMPLATE_FOLDER) + name;
    if (world.resources.HasTemplate(path)) {
        Debug::LogFormattedString(noteLevel, caller, "Loading template for {0}", name);
        Engine::SceneObject* object = world.Instantiate(path);
        if (T* component = object ? object->GetComponent<T>() : nullptr) {
            object->SetName(name);
            return component;
        }
        if (!slot.brokenTemplateReported) {
            slot.brokenTemplateReported = true;
            Debug::LogError(caller, "Singleton template {0} has no {1} component; creating a new scene object instead", path, name);
        }
        // Useless without the component; dropped so that only the bare object remains.
        if (object) world.Destroy(object);
    }
    Debug::LogFormattedString(noteLevel, caller, "Creating new scene object for {0}", name);
    Engine::SceneObject* object = world.CreateObject(name);
    return object->AddComponent<T>();
}

/// What the per-scene and the run-long singleton bases share: the instance
/// test, its removal, and clearing the instance at teardown.
template <class T>
class SingletonBase : public Engine::Component {
public:
    static constexpr std::string_view FIXED_TEMPLATE_PATH = SINGLETON_TEMPLATE_FOLDER;

    /// Whether the current world has a live instance; never finds or creates one.
    static bool HasInstance() {
        Engine::World* world = Engine::World::Current();
        return world && world->Value<SingletonSlot<T>>().Live() != nullptr;
    }

    /// Does nothing; Instance()->Touch() makes sure the singleton exists.
    void Touch() {}

    /// Destroys the instance's object, if there is an instance.
    static void DestroyIfInstanceExists() {
        Engine::World* world = Engine::World::Current();
        if (!world) return;
        if (T* live = world->Value<SingletonSlot<T>>().Live()) world->Destroy(live->GetSceneObject());
    }

protected:
    /// Where Instance() starts: the current world and its slot for T, with a
    /// null world (and an error in the caller's name) when none runs.
    struct Lookup {
        Engine::World* world = nullptr;
        SingletonSlot<T>* slot = nullptr;
    };
    static Lookup CurrentSlot(Debug::From caller) {
        Engine::World* world = Engine::World::Current();
        if (!world) {
            Debug::LogError(caller, "No running world for singleton class {0}", TypeName::SimpleOf<T>());
            return {};
        }
        return {world, &world->Value<SingletonSlot<T>>()};
    }

    /// What both Instance() share: the live instance of the current world; else
    /// the copies placed in its scenes go to adopt, which may give one of them
    /// back, and when it gives none a new one is made (kept across loads if asked).
    /// Null only without a world.
    template <class Adopt>
    static T* FindOrCreate(Debug::From caller, Debug::LogLevel noteLevel, bool keepAcrossLoads, Adopt adopt) {
        const Lookup lookup = CurrentSlot(caller);
        if (!lookup.world) return nullptr;
        SingletonSlot<T>& slot = *lookup.slot;
        if (T* live = slot.Live()) return live;
        T* instance = adopt(*lookup.world, lookup.world->template FindObjectsOfType<T>());
        if (!instance) {
            // Assigned only once the object exists: the new component's OnCreate runs first.
            instance = CreateSingleton<T>(*lookup.world, slot, caller, noteLevel);
            if (keepAcrossLoads) lookup.world->KeepAcrossLoads(instance->GetSceneObject());
        }
        slot.instance = instance;
        return instance;
    }

    /// Clears the instance when it is this very component. Overrides call this.
    void OnTeardown() override {
        auto& slot = this->GetWorld().template Value<SingletonSlot<T>>();
        if (slot.instance.Get() == static_cast<Engine::Component*>(this)) slot.instance.Reset();
    }
};

} // namespace detail

/// A manager that belongs to one scene, reached through T::Instance(). It is
/// normally placed in the scene; when none is there one is made from
/// "Prefabs/Singletons/<T>" (or as a bare object) and dies with the scene.
/// The instance is per world: Instance() looks in the current world.
template <class T>
class SingletonComponent : public detail::SingletonBase<T> {
public:
    /// The instance of the current world, found or created on first use; null only without a world.
    static T* Instance() {
        static constexpr Debug::From CALLER{"SingletonComponent"};
        return detail::SingletonBase<T>::FindOrCreate(
            CALLER, Debug::LogLevel::Log, false, [](Engine::World&, const std::vector<T*>& found) -> T* {
                if (found.empty()) return nullptr;
                const std::string& name = TypeName::SimpleOf<T>();
                if (found.size() > 1) Debug::LogError(CALLER, "Multiple instances found for singleton class {0}", name);
                Debug::Log(CALLER, "Found object in scene for {0}", name);
                return found.front();
            });
    }
};

} // namespace ZUNT::VR
