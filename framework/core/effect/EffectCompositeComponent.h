#pragma once

#include <vector>

#include "framework/core/effect/EffectComponent.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {

/// An effect that plays all its child effects together and plays on while
/// any of them does.
class EffectCompositeComponent : public EffectComponent {
public:
    /// The child effects (scene data); when empty, found on creation.
    std::vector<Engine::Ref<EffectComponent>> efs;

    void Play() override;
    void Stop() override;
    void Initialize() override;
    bool IsPlaying() override;

    /// Unless efs already holds child effects: gives every direct child of
    /// root with a particle system or else an animator its effect kind (kept
    /// when it has one), preserved, and lists them in child order.
    static void FindChildEffects(Engine::SceneObject& root, std::vector<Engine::Ref<EffectComponent>>& efs);
};

} // namespace ZUNT::VR
