#pragma once

#include "framework/core/scene/SingletonComponent.h"

namespace ZUNT::VR {

/// A manager that lives for the whole run, reached through T::Instance(). It
/// must not be placed in a scene: copies found there are destroyed with an
/// error. It is made from "Prefabs/Singletons/<T>" (or as a bare object) on
/// first use and kept across scene loads. The instance is per world.
template <class T>
class PersistentSingletonComponent : public detail::SingletonBase<T> {
public:
    /// The instance of the current world, created on first use; null only without a world.
    static T* Instance() {
        constexpr Debug::From CALLER{"PersistentSingletonComponent"};
        const auto lookup = detail::SingletonBase<T>::CurrentSlot(CALLER);
        Engine::World* world = lookup.world;
        if (!world) return nullptr;
        detail::SingletonSlot<T>& slot = *lookup.slot;
        if (T* live = slot.Live()) return live;

        const std::string& name = TypeName::SimpleOf<T>();
        std::vector<T*> placed = world->FindObjectsOfType<T>();
        if (!placed.empty()) {
            DEBUG_LOG_ERROR("You cannot have {0} preloaded in the scene!", name);
            for (T* copy : placed) world->Destroy(copy->GetSceneObject());
        }
        T* created = detail::CreateSingleton<T>(*world, slot, CALLER, Debug::LogLevel::Info);
        world->KeepAcrossLoads(created->GetSceneObject());
        slot.instance = created;
        return created;
    }
};

} // namespace ZUNT::VR
