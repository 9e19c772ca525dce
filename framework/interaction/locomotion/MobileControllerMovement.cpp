/*
 * Runs one locomotion move at a time, with transitioning as the lock between requests. A request
 * hides the selector, sets the lock and then moves the camera rig through a fade or a per-frame
 * routine. Both ways end in the same completion handlers, which release the lock, show the
 * selector again if teleporting is still on, and then call the registered callback.
 */
#include "framework/interaction/locomotion/MobileControllerMovement.h"

#include <algorithm>
#include <cmath>

#include "framework/core/camera/CameraManager.h"
#include "framework/core/scene/ScreenFader.h"
#include "platform/engine/World.h"

namespace ZUNT::VR {

using Engine::Vector3;

namespace {
const Vector3 UP{0.0f, 1.0f, 0.0f};
constexpr float HALF_PI = 1.5707964f;

/// The movement, unless it is gone or on its way out while a fade still runs.
MobileControllerMovement* Live(const Engine::Ref<MobileControllerMovement>& self) {
    // Fade callbacks can outlive the component, so they hold a Ref and ask here before touching
    // anything.
    MobileControllerMovement* m = self.Get();
    return m && !m->IsDestroyRequested() ? m : nullptr;
}
}

Vector3 MobileControllerMovement::SelectedTeleportPosition() const {
    const MobileTeleportSelector* selector = teleportSelector.Get();
    // The zero vector stands in for a missing selector and is also a possible selection, so check
    // IsSelectedTeleportPositionValid first.
    return selector ? selector->SelectionResult().selectedPosition : Vector3(0.0f);
}

bool MobileControllerMovement::IsSelectedTeleportPositionValid() const {
    const MobileTeleportSelector* selector = teleportSelector.Get();
    return selector && selector->SelectionResult().valid;
}

void MobileControllerMovement::Enable() {
    EnableTeleport();
    rotationEnabled = true;
}

void MobileControllerMovement::EnableTeleport() {
    if (MobileTeleportSelector* selector = teleportSelector.Get()) selector->Enable();
    // The flag is set even without a selector; a teleport request then ends as a failure because
    // no selection is valid.
    teleportEnabled = true;
}

void MobileControllerMovement::EnableRotation() { rotationEnabled = true; }

void MobileControllerMovement::Disable() {
    DisableTeleport();
    rotationEnabled = false;
}

void MobileControllerMovement::DisableTeleport() {
    // A move already under way is not stopped. Clearing the flag makes EndTransition leave the
    // selector hidden when that move ends.
    if (MobileTeleportSelector* selector = teleportSelector.Get()) selector->Disable();
    teleportEnabled = false;
}

void MobileControllerMovement::DisableRotation() { rotationEnabled = false; }

void MobileControllerMovement::Clear() {
    if (MobileTeleportSelector* selector = teleportSelector.Get()) selector->Clear();
}

void MobileControllerMovement::SetCallbacks(SuccessCallback onSuccess, Callback onFailure, Callback onRotation) {
    onTeleportFinishedSuccess = std::move(onSuccess);
    onTeleportFinishedFailure = std::move(onFailure);
    onRotationFinished = std::move(onRotation);
}

void MobileControllerMovement::AddTeleportPositionValidCriteria(
    MobileTeleportSelector::AdditionalPositionValidCriteria criteria) {
    if (MobileTeleportSelector* selector = teleportSelector.Get()) selector->AddPositionValidCriteria(std::move(criteria));
}

void MobileControllerMovement::TeleportToSelectedPosition() {
    if (transitioning || !teleportEnabled) return;
    if (!IsSelectedTeleportPositionValid()) {
        // An invalid selection is reported at once, without a fade, and the lock was never taken.
        OnTeleportFinishedFailure();
        return;
    }
    if (MobileTeleportSelector* selector = teleportSelector.Get()) selector->Disable();
    transitioning = true;
    // Read after the selector was disabled, so its Disable must leave the selection result intact.
    // The copy then serves both the move and the success report.
    const Vector3 destination = SelectedTeleportPosition();
    if (teleportMovementType == MovementType::Interpolated) {
        StartRoutine(TeleportRoutine(CameraManager::Instance()->CacheTransform().Position(), destination));
        return;
    }
    // The rig goes where the success report says it went, even if the selection
    // is cleared or refreshed while the view is covered.
    Engine::Ref<MobileControllerMovement> self(this);
    // The rig jumps in the first callback and completion is reported in the second, so the lock
    // holds until then. The three times add up to 0.2 seconds.
    ScreenFader::Instance()->FadeCycle(
        FADE_OUT_SECS, FADE_IN_SECS, FADE_WAIT_SECS,
        [self, destination] {
            if (Live(self)) CameraManager::Instance()->SnapToPosition(destination);
        },
        [self, destination] {
            if (MobileControllerMovement* live = Live(self)) live->OnTeleportFinishedSuccess(destination);
        });
}

void MobileControllerMovement::Rotate(RotationDirection direction) {
    if (transitioning || !rotationEnabled) return;
    if (MobileTeleportSelector* selector = teleportSelector.Get()) selector->Disable();
    transitioning = true;
    if (rotationMovementType == MovementType::Interpolated) {
        StartRoutine(RotationRoutine(direction));
        return;
    }
    // The angle is fixed now, so changing rotationIncrementAngle during the fade does not alter
    // this turn.
    const float angle = RotationAngle(direction);
    Engine::Ref<MobileControllerMovement> self(this);
    ScreenFader::Instance()->FadeCycle(
        FADE_OUT_SECS, FADE_IN_SECS, FADE_WAIT_SECS,
        [self, angle] {
            if (Live(self)) CameraManager::Instance()->RotateAround(UP, angle);
        },
        [self] {
            if (MobileControllerMovement* live = Live(self)) live->OnRotationFinished();
        });
}

float MobileControllerMovement::RotationAngle(RotationDirection direction) const {
    return direction == RotationDirection::Right ? rotationIncrementAngle : -rotationIncrementAngle;
}

float MobileControllerMovement::Advance(float t, float secs) const {
    // The negated comparison also catches NaN. Zero distance, zero velocity or zero duration
    // therefore finishes the move in one step instead of dividing by zero or looping forever.
    if (!(secs > 0.0f) || !std::isfinite(secs)) return 1.0f;
    // Unscaled time keeps a move running when game time is slowed or paused. A frame of 0.02
    // seconds in a move of 2 seconds adds 0.01.
    return t + GetWorld().time.unscaledDeltaTime / secs;
}

Engine::Routine MobileControllerMovement::TeleportRoutine(Vector3 from, Vector3 to) {
    // Duration follows from distance: 3 units at a velocity of 1.5 take 2 seconds.
    const float secs = glm::length(to - from) / teleportVelocity;
    float t = 0.0f;
    while (true) {
        t = Advance(t, secs);
        const float w = InterpolationTimeScaleValue(t, teleportInterpolationFunction);
        CameraManager::Instance()->SnapToPosition(from + (to - from) * w);
        co_await Engine::NextFrame();
        // Tested after the wait, so the final position lasts until the next frame before success
        // is reported. An overshoot of t is harmless because the easing clamps it.
        if (t >= 1.0f) break;
    }
    OnTeleportFinishedSuccess(to);
}

Engine::Routine MobileControllerMovement::RotationRoutine(RotationDirection direction) {
    const float angle = RotationAngle(direction);
    float t = 0.0f;
    float previous = 0.0f;
    while (true) {
        t = Advance(t, rotationDurationSecs);
        const float y = angle * InterpolationTimeScaleValue(t, rotationInterpolationFunction);
        // RotateAround turns relative to the current heading, so just the difference is applied. A
        // linear turn of 30 in two half steps applies 15 and 15; passing y itself would give 45.
        CameraManager::Instance()->RotateAround(UP, y - previous);
        previous = y;
        co_await Engine::NextFrame();
        if (t >= 1.0f) break;
    }
    OnRotationFinished();
}

float MobileControllerMovement::InterpolationTimeScaleValue(float t, InterpolationFunction interpolationFunction) {
    // std::clamp would let NaN through, so it is mapped to the start of the move.
    const float c = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    switch (interpolationFunction) {
    case InterpolationFunction::Linear: return c;
    case InterpolationFunction::Quadratic: return c * c;
    case InterpolationFunction::SquareRoot: return std::sqrt(c);
    // The end is pinned to exactly 1 because HALF_PI is rounded. Halfway, at c = 0.5, the sine
    // gives about 0.71, where Quadratic gives 0.25.
    case InterpolationFunction::Sinusoidal: return c >= 1.0f ? 1.0f : std::sin(c * HALF_PI);
    }
    // Reached when the value matches no enumerator; the easing is then linear.
    return c;
}

void MobileControllerMovement::EndTransition() {
    transitioning = false;
    if (teleportEnabled) {
        if (MobileTeleportSelector* selector = teleportSelector.Get()) selector->Enable();
    }
}

void MobileControllerMovement::OnTeleportFinishedSuccess(const Vector3& position) {
    // The lock is released before the callback runs, so the callback may start another move or
    // switch teleporting off and have that stick.
    EndTransition();
    if (onTeleportFinishedSuccess) onTeleportFinishedSuccess(position);
}

void MobileControllerMovement::OnTeleportFinishedFailure() {
    EndTransition();
    if (onTeleportFinishedFailure) onTeleportFinishedFailure();
}

void MobileControllerMovement::OnRotationFinished() {
    EndTransition();
    if (onRotationFinished) onRotationFinished();
}

} // namespace ZUNT::VR
