#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Curve.h"

namespace ZUNT::VR {

/// The base of every value animation: runs a key-framed curve over a set
/// duration and hands the curve's value, once per frame in the late pass, to
/// its kind (UpdateTween), which writes it into its target.
///
/// Scene data is read when the tweener is created, so set it while the
/// object is still inactive. An idle tweener is disabled and so costs
/// nothing per frame; playing enables it.
class Tweener : public Engine::Component {
public:
    enum class TweenType {
        OneShot = 0,      ///< at the end of the pass, stop and call back
        Looping = 1,      ///< run the pass again from its beginning in the same direction
        BackAndForth = 2, ///< turn the direction and run again
    };
    enum class ResetOnEnableType {
        None = 0,
        Beginning = 1,
        End = 2,
        Automatic = 3,  ///< the end when playing in reverse, else the beginning
    };
    using Callback = std::function<void()>;

    // --- scene data -----------------------------------------------------------
    /// A straight rise from 0 to 1 over one curve time unit; the time of its
    /// last key is the curve's length, covered once per pass whatever the duration.
    Engine::AnimationCurve animationCurve{{Engine::Keyframe(0.0f, 0.0f, 0.0f, 1.0f), Engine::Keyframe(1.0f, 1.0f, 1.0f, 0.0f)}};
    TweenType tweenType = TweenType::OneShot;
    float durationSecs = 1.0f;
    /// Plays forward from creation on, without a callback.
    bool playOnAwake = false;
    ResetOnEnableType resetOnEnable = ResetOnEnableType::None;
    bool useUnscaledTime = false;
    /// Applies values at frameRate frames per second instead of every frame.
    bool overrideFrameRate = false;
    float frameRate = 0.0f;

    // --- state ----------------------------------------------------------------
    float DurationSecs() const { return durationSecs; }
    bool IsPlaying() const { return isPlaying; }
    /// This frame's unscaled delta with useUnscaledTime, else the scaled one.
    float DeltaTime() const;
    /// Play time of the current pass, counted up from 0 in either direction.
    float Secs() const { return secs; }
    bool Reverse() const { return reverse; }
    float CurveDurationSecs() const { return curveDurationSecs; }
    /// Play time times this is curve time.
    float LocalTimeScale() const { return localTimeScale; }
    bool Initialized() const { return initialized; }

    // --- playing --------------------------------------------------------------
    virtual void PlayForward(Callback callback = {});
    virtual void PlayReverse(Callback callback = {});
    /// Begins a pass from the beginning of the given direction and applies its
    /// first value at once; the callback replaces any earlier one uncalled.
    virtual void Play(bool reverse, Callback callback = {});
    /// Stops and disables; calls the stored callback only when asked to (it stays stored).
    virtual void Stop(bool callOnFinished);

    /// Snaps to the curve's beginning and the forward direction (once created).
    void ResetToBeginning();
    /// Snaps to the curve's end (once created); a tweener still enabled
    /// reaches its end of pass in its next late pass.
    void SkipToEnd();

    /// Play time already run is kept, so a playing pass jumps to that time under the new scale.
    void SetDurationSecs(float seconds);
    void SetUseUnscaledTime(bool value) { useUnscaledTime = value; }
    /// Sets playOnAwake; once created, true plays forward and false stops, both without callback.
    void PlayOnAwake(bool value);

protected:
    /// The kind applies one curve value to its target. Values beyond 0 or 1
    /// (an overshooting curve) arrive as they are.
    virtual void UpdateTween(float value) = 0;
    /// Set-up of the kinds, run from the creation step.
    virtual void OnAwake() {}

    void OnCreate() override;
    void OnActivated() override;
    void LateTick() override;

private:
    /// Applies the curve value for play time t.
    void ApplyValue(float playSecs);

    float curveDurationSecs = 0.0f;
    float localTimeScale = 1.0f;
    float secs = 0.0f;
    bool reverse = false;
    Callback onFinished;
    float overrideFrameDurationSecs = 0.0f;
    float overrideFrameSecs = 0.0f;
    bool isPlaying = false;
    bool initialized = false;
};

} // namespace ZUNT::VR
