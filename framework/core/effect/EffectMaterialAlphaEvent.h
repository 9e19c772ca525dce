#pragma once

#include "framework/core/effect/EffectEvent.h"
#include "framework/core/tween/MaterialAlphaTweener.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {

/// A side event that plays a material alpha tweener forward, or in reverse.
class EffectMaterialAlphaEvent : public EffectEvent {
public:
    // --- scene data -----------------------------------------------------------
    Engine::Ref<MaterialAlphaTweener> tweener;
    bool reverse = false;

    bool IsDone() const override;
    void OnExecute() override;
    /// Back to where a play starts: the curve's end when reversed, else its beginning.
    void OnResetState() override;
};

} // namespace ZUNT::VR
