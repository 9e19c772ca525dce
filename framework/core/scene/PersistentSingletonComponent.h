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
        static constexpr Debug::From CALLER{"PersistentSingletonComponent"};
        return detail::SingletonBase<T>::FindOrCreate(
            CALLER, Debug::LogLevel::Info, true, [](Engine::World& world, const std::vector<T*>& placed) -> T* {
                if (placed.empty()) return nullptr;
                Debug::LogError(CALLER, "You cannot have {0} preloaded in the scene!", TypeName::SimpleOf<T>());
                for (T* copy : placed) world.Destroy(copy->GetSceneObject());
                return nullptr;
            });
    }
};

} // namespace ZUNT::VR
