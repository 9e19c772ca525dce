#include "game/fishing/tackle/BendFreely.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {

/// One update adds at most this much after a jump of LARGE_RISE or more.
constexpr float LARGE_RISE = 0.2f;
constexpr float RISE_AFTER_JUMP = 0.05f;
/// Ten steps of 0.02 s add up to a little under 0.2 s in floats; the span is
/// reached within this much, so the sway updates on time instead of a step late.
constexpr float SPAN_TOLERANCE_SECS = 1e-4f;

int HorizontalId() {
    static const int id = Engine::Animator::StringToHash("horizontal");
    return id;
}
int VerticalId() {
    static const int id = Engine::Animator::StringToHash("vertical");
    return id;
}

} // namespace

void BendFreely::OnFirstFrame() { anim = GetComponent<Engine::Animator>(); }

void BendFreely::PhysicsTick() {
    if (!isUpdatable) return;
    if (isFirstUpdate) {
        // The first step only arms the timer, so the next one updates.
        lastUpdateTime = updateSpanTime;
        isFirstUpdate = false;
        return;
    }
    Engine::Transform& self = GetTransform();
    if (lastPosition == Engine::Vector3(0.0f)) lastPosition = self.Position();

    lastUpdateTime += GetWorld().time.fixedDeltaTime;
    if (lastUpdateTime + SPAN_TOLERANCE_SECS < updateSpanTime) return;

    const Engine::Vector3 moved = self.InverseTransformDirection(self.Position() - lastPosition);
    const Engine::Vector2 previous = velocity;
    if (std::fabs(moved.x) >= deltaPositionThreshold) velocity.x += std::fabs(moved.x) * offset;
    if (std::fabs(moved.z) >= deltaPositionThreshold) velocity.y += std::fabs(moved.z) * offset;
    velocity.x = Engine::Math::Clamp01(velocity.x);
    velocity.y = Engine::Math::Clamp01(velocity.y);
    if (velocity.x - previous.x >= LARGE_RISE) velocity.x = previous.x + RISE_AFTER_JUMP;
    if (velocity.y - previous.y >= LARGE_RISE) velocity.y = previous.y + RISE_AFTER_JUMP;

    if (Engine::Animator* animator = anim.Get()) {
        animator->SetFloat(HorizontalId(), std::sin(velocity.x));
        animator->SetFloat(VerticalId(), std::sin(velocity.y));
    }

    const float decay = lastUpdateTime * speedGain;
    velocity.x = std::max(0.0f, velocity.x - decay);
    velocity.y = std::max(0.0f, velocity.y - decay);
    lastUpdateTime = 0.0f;
    lastPosition = self.Position();
}

} // namespace ZUNT::VR::Morv
