#pragma once

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Curve.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

/// Bends a rod model through its animator: a vertical and a horizontal bend
/// between -1 and 1, each shaped by its curve and split into two one-sided
/// parameters ("up"/"down", "left"/"right"). The shaped value replaces the
/// input, so the owner sets both bends before every step.
class BendVectorially : public Engine::Component {
public:
    // --- state and template data -----------------------------------------------
    float verticalBend = 0.0f;
    float horizontalBend = 0.0f;
    /// Size of the horizontal bend (0 to 1) to the animator value.
    Engine::AnimationCurve horizontalBendAnimationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    /// Size of the vertical bend (0 to 1) to the animator value.
    Engine::AnimationCurve verticalBendAnimationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::Ref<Engine::Animator> anim;

    float VerticalBend() const { return verticalBend; }
    void SetVerticalBend(float value) { verticalBend = value; }
    float HorizontalBend() const { return horizontalBend; }
    void SetHorizontalBend(float value) { horizontalBend = value; }

    /// The animator to drive (the rod's current model's).
    void SetAnimator(Engine::Animator* animator) { anim = animator; }
    /// Shapes and writes the bends now and advances the animator by the frame
    /// time, so the pose changes within this frame.
    void ForceUpdate();

protected:
    void Tick() override { UpdateBend(); }

private:
    void UpdateBend();
    /// Clamps to -1..1, shapes the size by the curve and keeps the sign.
    static float Shape(float bend, const Engine::AnimationCurve& curve);
};

} // namespace ZUNT::VR::Morv
