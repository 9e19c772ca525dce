#pragma once

#include <vector>

#include "framework/core/EffectComponent.h"
#include "framework/core/PersistentSingletonComponent.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {

/// The run-long owner of every effect instance: tracks the instances it has
/// made and destroys all of them before every scene change.
class EffectManager : public PersistentSingletonComponent<EffectManager> {
public:
    /// Tracks an instance: parents it under the manager's object (keeping its
    /// world pose), sets its preserve flag and gives it back.
    EffectComponent* RegisterEffect(EffectComponent* effect, bool preserve);
    /// Stops tracking the effect, then destroys it.
    void DestroyEffect(EffectComponent* effect);
    /// Destroys every tracked instance, the newest first, preserved ones too;
    /// entries whose instance is already gone are only dropped.
    void Cleanup();

    /// The tracked instances in creation order (some may read null once destroyed elsewhere).
    const std::vector<Engine::Ref<EffectComponent>>& Effects() const { return effects; }

private:
    std::vector<Engine::Ref<EffectComponent>> effects;
};

} // namespace ZUNT::VR
