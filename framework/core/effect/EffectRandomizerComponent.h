#pragma once

#include <vector>

#include "framework/core/effect/EffectComponent.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {

/// An effect that plays one of its child effects, picked at random with the
/// world's generator at every play. Without child effects it plays nothing
/// and ends in its first frame.
class EffectRandomizerComponent : public EffectComponent {
public:
    /// The child effects (scene data); when empty, found on creation.
    std::vector<Engine::Ref<EffectComponent>> efs;
    /// The child picked by the last play, while it runs.
    Engine::Ref<EffectComponent> playingEf;

    void Play() override;
    void Stop() override;
    void Initialize() override;
    bool IsPlaying() override;
};

} // namespace ZUNT::VR
