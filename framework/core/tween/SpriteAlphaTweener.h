#pragma once

#include "framework/core/tween/FloatTweener.h"
#include "platform/engine/Ref.h"
#include "platform/render/SpriteRenderer.h"

namespace ZUNT::VR {

/// Fades a sprite renderer: the alpha of its colour is the current value; red, green and blue stay.
class SpriteAlphaTweener : public FloatTweener {
public:
    // --- scene data -----------------------------------------------------------
    /// The faded renderer; the own one when unset at creation.
    Engine::Ref<Engine::SpriteRenderer> target;

    Engine::SpriteRenderer* Target() const { return target.Get(); }
    void SetTarget(Engine::SpriteRenderer* value) { target = value; }

protected:
    void OnAwake() override;
    void UpdateTween(float value) override;
};

} // namespace ZUNT::VR
