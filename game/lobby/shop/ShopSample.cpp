/*
 * Keeps one sample object per id in the caller's map and puts it back in its resting pose each
 * time it is shown.
 */
#include "game/lobby/shop/ShopSample.h"

#include "platform/engine/MathTypes.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv::ShopSample {

Engine::SceneObject* Show(std::map<int, Engine::Ref<Engine::SceneObject>>& cache, int id,
                          const std::function<Engine::SceneObject*()>& make, Engine::SceneObject* anchor, float scale) {
    Engine::SceneObject* sample = Cached(cache, id);
    if (!sample) {
        // An entry that holds null counts as missing and is overwritten. A failed make is not
        // cached, so the next call tries again.
        sample = make ? make() : nullptr;
        if (!sample) return nullptr;
        cache[id] = sample;
    }
    sample->SetActive(true);
    if (anchor) sample->GetTransform().SetParent(&anchor->GetTransform(), false);
    // Written on every show and after the parenting, so any turn or move the sample got while
    // displayed is undone.
    sample->GetTransform().SetLocalPosition(Engine::Vector3(0.0f));
    sample->GetTransform().SetLocalRotation(Engine::IdentityRotation());
    sample->GetTransform().SetLocalScale(Engine::Vector3(scale));
    return sample;
}

Engine::SceneObject* Cached(const std::map<int, Engine::Ref<Engine::SceneObject>>& cache, int id) {
    const auto it = cache.find(id);
    return it == cache.end() ? nullptr : it->second.Get();
}

} // namespace ZUNT::VR::Morv::ShopSample
