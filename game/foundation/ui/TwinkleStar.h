#pragma once

#include "framework/core/tween/ScaleTweener.h"
#include "framework/core/tween/UIImageAlphaTweener.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

/// One grade star: shown still, or twinkling (an extra picture with its scale
/// and fade tweens) when it was newly earned.
class TwinkleStar : public Engine::Component {
public:
    // --- scene data -----------------------------------------------------------
    /// The extra twinkle picture, active only while twinkling.
    Engine::Ref<Engine::SceneObject> twinkleObject;
    Engine::Ref<ScaleTweener> baseStarScaleTweener;
    Engine::Ref<ScaleTweener> twinkleScaleTweener;
    Engine::Ref<UIImageAlphaTweener> twinkleImageAlphaTweener;

    /// Activates the star; twinkling plays the three tweens forward, a still
    /// star stops them and puts its base scale back at the beginning.
    void Show(bool isTwinkle);
    /// Stops each playing tween without its finished callback.
    void StopTwinkle();
    /// Stops twinkling, then deactivates the star.
    void Hide();
};

} // namespace ZUNT::VR::Morv
