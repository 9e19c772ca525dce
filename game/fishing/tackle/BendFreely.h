#pragma once

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

/// A self-driven rod sway: every updateSpanTime seconds of fixed steps the
/// object's sideways movement (in its own axes) adds to a decaying sway that
/// goes to the animator's "horizontal" and "vertical" parameters. Inert until
/// EnableUpdate (a template or an animation event turns it on).
class BendFreely : public Engine::Component {
public:
    // --- template data -----------------------------------------------------------
    /// Gain from sideways movement to sway.
    float offset = 0.01f;
    /// Smallest movement along a local axis that adds sway.
    float deltaPositionThreshold = 0.5f;
    /// Decay of the sway per second of update span.
    float speedGain = 1.0f;
    /// Seconds of fixed steps between sway updates.
    float updateSpanTime = 0.2f;

    // --- state ---------------------------------------------------------------------
    Engine::Ref<Engine::Animator> anim;
    /// World position at the last update; zero until the first measured step.
    Engine::Vector3 lastPosition{0.0f};
    /// The sway, each component 0 to 1.
    Engine::Vector2 velocity{0.0f};
    float lastUpdateTime = 0.0f;
    bool isFirstUpdate = true;
    bool isUpdatable = false;

    void EnableUpdate() { isUpdatable = true; }

protected:
    void OnFirstFrame() override;
    void PhysicsTick() override;
};

} // namespace ZUNT::VR::Morv
