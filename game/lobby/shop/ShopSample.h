#pragma once

#include <functional>
#include <map>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv::ShopSample {

/// The cached sample of an id, made by make on first use (none when it cannot
/// be made), hung active under anchor at its origin with a uniform scale.
Engine::SceneObject* Show(std::map<int, Engine::Ref<Engine::SceneObject>>& cache, int id,
                          const std::function<Engine::SceneObject*()>& make, Engine::SceneObject* anchor, float scale);

/// The cached sample of an id, or none.
Engine::SceneObject* Cached(const std::map<int, Engine::Ref<Engine::SceneObject>>& cache, int id);

} // namespace ZUNT::VR::Morv::ShopSample
