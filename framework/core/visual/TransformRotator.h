#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

/// Spins its object about an axis of its own at a set angular speed, with
/// optional smooth start and stop. Switched on, it spins; switched off, it stands.
class TransformRotator : public Engine::Component {
public:
    /// The spin axis in the object's own axes (scene data).
    Engine::Vector3 axis{0.0f, 1.0f, 0.0f};
    /// Full speed in degrees per second (scene data).
    float angle = 0.0f;
    /// Whether it spins from creation on (scene data).
    bool startEnabled = false;
    bool useUnscaledTime = false;
    /// The speed in force, degrees per second.
    float currentAngle = 0.0f;
    Engine::Ref<Engine::Transform> cacheTransform;

    /// On at full speed at once.
    void StartRotating();
    void StopRotating();
    /// On, ramping from 0 to full speed over that many seconds of scaled time.
    void StartRotating(float smoothDurationSecs);
    /// Ramps down to 0 over that many seconds of scaled time, then switches off.
    void StopRotating(float smoothDurationSecs);

protected:
    void OnCreate() override;
    void Tick() override;

private:
    void Rotate();
    Engine::Routine SmoothRoutine(float from, float to, float secs, bool isStop);
};

} // namespace ZUNT::VR
