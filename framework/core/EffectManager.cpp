/*
 * Tracks effects under the manager's own object until they are destroyed. Both ways of destroying
 * take the entry out of the list before calling the effect's own DestroyEffect.
 */
#include "framework/core/EffectManager.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

EffectComponent* EffectManager::RegisterEffect(EffectComponent* effect, bool preserve) {
    if (!effect) return nullptr;
    effect->GetTransform().SetParent(&GetTransform(), true);
    effect->Preserve(preserve);
    effects.emplace_back(effect);
    return effect;
}

void EffectManager::DestroyEffect(EffectComponent* effect) {
    if (!effect) return;
    std::erase_if(effects, [effect](const Engine::Ref<EffectComponent>& e) { return e.Get() == effect; });
    effect->DestroyEffect();
}

void EffectManager::Cleanup() {
    for (size_t i = effects.size(); i-- > 0;) {
        // Taken out first: DestroyEffect may reach back into the list.
        Engine::Ref<EffectComponent> effect = std::move(effects[i]);
        effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
        if (EffectComponent* live = effect.Get(); live && !live->IsDestroyRequested()) live->DestroyEffect();
        // If that call removed more entries, i drops to the new size: with i at 4 and two entries
        // left it becomes 2, and index 1 is next.
        if (i > effects.size()) i = effects.size();
    }
}

} // namespace ZUNT::VR
