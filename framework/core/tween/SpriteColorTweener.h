#pragma once

#include "framework/core/tween/ColorTweener.h"
#include "platform/engine/Ref.h"
#include "platform/render/SpriteRenderer.h"

namespace ZUNT::VR {

/// Colours a sprite renderer: its colour is the current value.
class SpriteColorTweener : public ColorTweener {
public:
    // --- scene data -----------------------------------------------------------
    /// The coloured renderer; the own one when unset at creation.
    Engine::Ref<Engine::SpriteRenderer> target;

    Engine::SpriteRenderer* Target() const { return target.Get(); }
    void SetTarget(Engine::SpriteRenderer* value) { target = value; }

protected:
    void OnAwake() override;
    void UpdateTween(float value) override;
};

} // namespace ZUNT::VR
