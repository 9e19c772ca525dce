/*
 * Turns two eyeballs by writing their local rotations in each LateTick. Starting or stopping a
 * look resets moveWeight to 0 and records the present poses; LateTick then raises moveWeight
 * toward 1, which carries the eyes to the aim or back to rest. Rest poses are taken at creation
 * and again by SetEyeballs, so the eyes must be in their neutral pose at those moments.
 */
#include "framework/core/visual/CharacterEyeballController.h"

#include <cmath>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace ZUNT::VR {

namespace {

// The 1 is w: the scalar part comes first in this constructor.
const Engine::Quaternion IDENTITY{1.0f, 0.0f, 0.0f, 0.0f};

// A missing eyeball counts as unturned, so capturing poses works with one eye or none.
Engine::Quaternion LocalRotationOf(const Engine::Ref<Engine::Transform>& eyeball) {
    const Engine::Transform* t = eyeball.Get();
    return t ? t->LocalRotation() : IDENTITY;
}

// Rises quickly from 0 and flattens toward 1: an input of 0.5 gives about 0.71.
float EaseInSine(float t) { return std::sin(t * Engine::Math::PI * 0.5f); }

} // namespace

void CharacterEyeballController::OnCreate() { CaptureRestPoses(); }

void CharacterEyeballController::CaptureRestPoses() {
    leftDefaultLocalRotation = LocalRotationOf(leftEyeball);
    rightDefaultLocalRotation = LocalRotationOf(rightEyeball);
    CaptureLastTargetPoses();
}

void CharacterEyeballController::CaptureLastTargetPoses() {
    leftLastTargetLocalRotation = LocalRotationOf(leftEyeball);
    rightLastTargetLocalRotation = LocalRotationOf(rightEyeball);
}

void CharacterEyeballController::SetEyeballs(Engine::Transform* left, Engine::Transform* right) {
    leftEyeball = left;
    rightEyeball = right;
    CaptureRestPoses();
}

void CharacterEyeballController::SetWeights(float clampFactor, float lookWeight, float smoothFactor) {
    angleClampFactor = clampFactor;
    weight = lookWeight;
    moveSmoothFactor = smoothFactor;
}

void CharacterEyeballController::StartLookAt() {
    lookingAt = true;
    moveWeight = 0.0f;
    CaptureLastTargetPoses();
}

void CharacterEyeballController::StopLookAt() {
    lookingAt = false;
    moveWeight = 0.0f;
    // The return blends from these poses, so it has to record them before LateTick turns the eyes
    // again.
    CaptureLastTargetPoses();
}

void CharacterEyeballController::LateTick() {
    // Closes a share of the remaining gap, so the movement slows toward its end: with deltaTime
    // 0.02 and factor 2, moveWeight goes 0, 0.04, 0.0784.
    moveWeight = Engine::Math::Lerp(moveWeight, 1.0f, GetWorld().time.deltaTime * moveSmoothFactor);

    // A destroyed target reads as none, so the eyes return to rest from the pose of the last start.
    if (lookingAt && lookAtTarget) {
        // Each eye aims from its rest pose: a restart jumps back to rest and eases in from there.
        UpdateLookAtRotation(leftEyeball.Get(), leftDefaultLocalRotation);
        UpdateLookAtRotation(rightEyeball.Get(), rightDefaultLocalRotation);
    } else {
        // Also runs before any look has started; the last and rest poses captured at creation are
        // equal, so the eyes are held at rest.
        ReturnToDefaultRotation(leftEyeball.Get(), leftLastTargetLocalRotation, leftDefaultLocalRotation);
        ReturnToDefaultRotation(rightEyeball.Get(), rightLastTargetLocalRotation, rightDefaultLocalRotation);
    }
}

float CharacterEyeballController::GetClampAngleFactor(const Engine::Vector3& baseForward,
                                                      const Engine::Vector3& targetForward) const {
    const float c = angleClampFactor;
    if (c >= 1.0f) return 0.0f;

    // 1 with the target straight ahead of the parent, 0 straight behind.
    const float a = 1.0f - Engine::Math::Angle(baseForward, targetForward) / 180.0f;

    float f1 = 1.0f;
    float f2 = 1.0f;
    // Both factors are 1 while a is at least c and shrink below that; a of 1 is split off because
    // 1 - a would be a zero divisor. With c at 0.5, a target 135 degrees off gives a 0.25, f1 0.67
    // and f2 0.5, which the double easing lifts to 0.90, for a result near 0.60.
    if (c > 0.0f) {
        f1 = a < 1.0f ? Engine::Math::Clamp01(1.0f - (c - a) / (1.0f - a)) : 1.0f;
        f2 = Engine::Math::Clamp01(a / c);
    }
    f2 = EaseInSine(EaseInSine(f2));
    return f1 * f2;
}

void CharacterEyeballController::UpdateLookAtRotation(Engine::Transform* eyeball,
                                                      const Engine::Quaternion& lastTargetLocalRotation) {
    const Engine::Transform* target = lookAtTarget.Get();
    if (!eyeball || !target) return;
    const Engine::Quaternion& q0 = lastTargetLocalRotation;

    const Engine::Vector3 targetPosition = target->Position();
    const Engine::Vector3 targetForward = Engine::Math::Normalize(targetPosition - eyeball->Position());

    // With no local turn the eyeball's forward is its parent's.
    eyeball->SetLocalRotation(IDENTITY);
    const Engine::Vector3 baseForward = Engine::Math::Forward(eyeball->Rotation());
    const float k = GetClampAngleFactor(baseForward, targetForward);

    // Aim straight at the target, then drop the roll.
    eyeball->LookAt(targetPosition);
    const Engine::Vector3 e = eyeball->LocalEulerAngles();
    const Engine::Quaternion aim = Engine::Math::Euler(e.x, e.y, 0.0f) * q0;

    // k and weight set how far the eye may turn, moveWeight how much of that turn is done; a k of
    // 0 leaves the eye at q0.
    const Engine::Quaternion partial = Engine::Math::Lerp(q0, aim, k * weight);
    eyeball->SetLocalRotation(Engine::Math::Slerp(q0, partial, moveWeight));
}

void CharacterEyeballController::ReturnToDefaultRotation(Engine::Transform* eyeball,
                                                         const Engine::Quaternion& lastTargetLocalRotation,
                                                         const Engine::Quaternion& defaultLocalRotation) {
    if (!eyeball) return;
    eyeball->SetLocalRotation(Engine::Math::Slerp(lastTargetLocalRotation, defaultLocalRotation, moveWeight));
}

} // namespace ZUNT::VR
