#pragma once

#include "framework/core/tween/Vector2Tweener.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace ZUNT::VR {

/// Moves a canvas element: its anchored position is the current value; axes
/// that are not tweened keep the present anchored position.
class UIAnchoredPositionTweener : public Vector2Tweener {
public:
    // --- scene data -----------------------------------------------------------
    /// The moved rectangle; the own one when unset at creation.
    Engine::Ref<Engine::UI::RectTransform> target;

    Engine::UI::RectTransform* Target() const { return target.Get(); }
    void SetTarget(Engine::UI::RectTransform* value) { target = value; }

protected:
    void OnAwake() override;
    void UpdateTween(float value) override;
    Engine::Vector2 GetTargetValue() const override;
};

} // namespace ZUNT::VR
