/*
 * Turns two signed bends into four animator floats, of which at most one in each up/down or
 * left/right pair is nonzero. Tick and ForceUpdate share UpdateBend, which works in place on the
 * bend fields.
 */
#include "game/fishing/tackle/BendVectorially.h"

#include <cmath>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {

struct BendParameters {
    int up = Engine::Animator::StringToHash("up");
    int down = Engine::Animator::StringToHash("down");
    int left = Engine::Animator::StringToHash("left");
    int right = Engine::Animator::StringToHash("right");
};

// The names are hashed once, on first use, and the ids are shared by all instances.
const BendParameters& Parameters() {
    static const BendParameters ids;
    return ids;
}

} // namespace

// If the curve gives 0.2 at 0.5, a bend of -0.5 becomes -0.2. An input of 1.4 reads the curve at
// 1.
float BendVectorially::Shape(float bend, const Engine::AnimationCurve& curve) {
    const float v = Engine::Math::Clamp(bend, -1.0f, 1.0f);
    const float sign = v < 0.0f ? -1.0f : 1.0f;
    return sign * curve.Evaluate(std::fabs(v));
}

void BendVectorially::UpdateBend() {
    // Shaping is not repeatable: with a squaring curve 0.5 becomes 0.25, and a second pass without
    // new input makes it 0.0625.
    verticalBend = Shape(verticalBend, verticalBendAnimationCurve);
    horizontalBend = Shape(horizontalBend, horizontalBendAnimationCurve);
    Engine::Animator* animator = anim.Get();
    if (!animator) return;
    const BendParameters& ids = Parameters();
    // Zero counts as an upward (leftward) bend: the curve's value at 0 goes there.
    animator->SetFloat(ids.up, verticalBend >= 0.0f ? verticalBend : 0.0f);
    animator->SetFloat(ids.down, verticalBend >= 0.0f ? 0.0f : -verticalBend);
    animator->SetFloat(ids.left, horizontalBend >= 0.0f ? horizontalBend : 0.0f);
    animator->SetFloat(ids.right, horizontalBend >= 0.0f ? 0.0f : -horizontalBend);
}

void BendVectorially::ForceUpdate() {
    UpdateBend();
    if (Engine::Animator* animator = anim.Get()) animator->Update(GetWorld().time.deltaTime);
}

} // namespace ZUNT::VR::Morv
