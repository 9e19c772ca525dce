#pragma once

#include <functional>

#include "framework/core/scene/SingletonComponent.h"
#include "framework/interaction/locomotion/MobileTeleportSelector.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace ZUNT::VR {

/// Teleport and snap-turn locomotion for a phone headset with one controller.
/// It moves nothing itself: it asks the camera rig to move or turn, either at
/// once behind a very short fade or interpolated over frames. While a move
/// runs further requests are ignored and the arc and marker are hidden.
class MobileControllerMovement : public SingletonComponent<MobileControllerMovement> {
public:
    enum class MovementType { Instantaneous = 0, Interpolated = 1 };
    enum class InterpolationFunction { Linear = 0, Quadratic = 1, SquareRoot = 2, Sinusoidal = 3 };
    enum class RotationDirection { Left = 0, Right = 1 };

    using SuccessCallback = std::function<void(const Engine::Vector3&)>;
    using Callback = std::function<void()>;

    static constexpr float FADE_OUT_SECS = 0.075f;
    static constexpr float FADE_IN_SECS = 0.075f;
    static constexpr float FADE_WAIT_SECS = 0.05f;

    // --- configuration (from the scene) ---------------------------------------------
    Engine::Ref<MobileTeleportSelector> teleportSelector;
    MovementType teleportMovementType = MovementType::Instantaneous;
    /// World units per second; above 0.
    float teleportVelocity = 1.0f;
    InterpolationFunction teleportInterpolationFunction = InterpolationFunction::Linear;
    float rotationIncrementAngle = 0.0f;
    MovementType rotationMovementType = MovementType::Instantaneous;
    /// Above 0.
    float rotationDurationSecs = 1.0f;
    InterpolationFunction rotationInterpolationFunction = InterpolationFunction::Linear;

    Engine::Vector3 SelectedTeleportPosition() const;
    bool IsSelectedTeleportPositionValid() const;
    bool Transitioning() const { return transitioning; }
    bool TeleportEnabled() const { return teleportEnabled; }
    bool RotationEnabled() const { return rotationEnabled; }

    void Enable();
    void EnableTeleport();
    void EnableRotation();
    void Disable();
    void DisableTeleport();
    void DisableRotation();
    /// Resets the selection and drops every extra criterion.
    void Clear();
    /// Replaces all three; any may be empty.
    void SetCallbacks(SuccessCallback onSuccess, Callback onFailure, Callback onRotation);
    void AddTeleportPositionValidCriteria(MobileTeleportSelector::AdditionalPositionValidCriteria criteria);

    void TeleportToSelectedPosition();
    void Rotate(RotationDirection direction);

    /// The easing of t clamped to [0, 1]; every function maps 0 to 0 and 1 to 1.
    static float InterpolationTimeScaleValue(float t, InterpolationFunction interpolationFunction);

private:
    Engine::Routine TeleportRoutine(Engine::Vector3 from, Engine::Vector3 to);
    Engine::Routine RotationRoutine(RotationDirection direction);
    float RotationAngle(RotationDirection direction) const;
    /// Progress of one more frame of a move lasting secs; a move of no length ends at once.
    float Advance(float t, float secs) const;

    void OnTeleportFinishedSuccess(const Engine::Vector3& position);
    void OnTeleportFinishedFailure();
    void OnRotationFinished();
    /// What the three completion handlers share.
    void EndTransition();

    SuccessCallback onTeleportFinishedSuccess;
    Callback onTeleportFinishedFailure;
    Callback onRotationFinished;
    bool transitioning = false;
    bool teleportEnabled = false;
    bool rotationEnabled = false;
};

} // namespace ZUNT::VR
