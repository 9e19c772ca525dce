#include "framework/core/tween/Tweener.h"

#include <cmath>

#include "framework/core/Debug.h"
#include "platform/engine/World.h"

namespace ZUNT::VR {

namespace {

// A duration that is not positive would make the scale infinite or NaN; such
// a pass instead ends in its first step and shows the curve's end there.
constexpr float SHORTEST_DURATION_SECS = 1e-6f;

float TimeScaleFor(float curveSecs, float durationSecs) {
    return curveSecs / (durationSecs > 0.0f ? durationSecs : SHORTEST_DURATION_SECS);
}

} // namespace

float Tweener::DeltaTime() const {
    const Engine::Time& time = GetWorld().time;
    return useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
}

void Tweener::OnCreate() {
    curveDurationSecs = animationCurve.Length();
    localTimeScale = TimeScaleFor(curveDurationSecs, durationSecs);
    if (playOnAwake) {
        // Runs forward from the next late pass; nothing is applied yet.
        isPlaying = true;
    } else {
        SetEnabled(false);
    }
    OnAwake();
    initialized = true;
    if (overrideFrameRate && frameRate > 0.0f) overrideFrameDurationSecs = 1.0f / frameRate;
}

void Tweener::OnActivated() {
    switch (resetOnEnable) {
    case ResetOnEnableType::None:
        break;
    case ResetOnEnableType::Beginning:
        ResetToBeginning();
        break;
    case ResetOnEnableType::End:
        SkipToEnd();
        break;
    case ResetOnEnableType::Automatic:
        if (reverse) SkipToEnd();
        else ResetToBeginning();
        break;
    }
}

void Tweener::PlayForward(Callback callback) { Play(false, std::move(callback)); }

void Tweener::PlayReverse(Callback callback) { Play(true, std::move(callback)); }

void Tweener::Play(bool playReverse, Callback callback) {
    if (!initialized) {
        // The kinds have not found their targets yet, so there is nothing to play on.
        DEBUG_LOG_WARNING("Tweener {0} cannot play before it is created!", Name());
        return;
    }
    onFinished = std::move(callback);
    reverse = playReverse;
    isPlaying = true;
    // Enabling runs the reset-on-enable snap, which sees the requested direction...
    SetEnabled(true);
    // ...but must not turn it: the snaps reset the direction, and a reverse
    // play that ran forward would show a hiding window appearing instead.
    reverse = playReverse;
    secs = 0.0f;
    ApplyValue(reverse ? durationSecs : 0.0f);
}

void Tweener::Stop(bool callOnFinished) {
    isPlaying = false;
    SetEnabled(false);
    if (callOnFinished && onFinished) {
        // A copy: the callback may play again and so replace the stored one while it runs.
        Callback callback = onFinished;
        callback();
    }
}

void Tweener::ResetToBeginning() {
    if (!initialized) return;
    secs = 0.0f;
    reverse = false;
    ApplyValue(0.0f);
}

void Tweener::SkipToEnd() {
    if (!initialized) return;
    secs = durationSecs;
    reverse = tweenType == TweenType::BackAndForth;
    ApplyValue(durationSecs);
}

void Tweener::SetDurationSecs(float seconds) {
    durationSecs = seconds;
    localTimeScale = TimeScaleFor(curveDurationSecs, durationSecs);
}

void Tweener::PlayOnAwake(bool value) {
    playOnAwake = value;
    if (!initialized) return;
    if (value) PlayForward();
    else Stop(false);
}

void Tweener::LateTick() {
    if (!initialized) return;
    const float delta = DeltaTime();
    secs += delta;
    const float playSecs = reverse ? durationSecs - secs : secs;
    if (!overrideFrameRate || overrideFrameDurationSecs <= 0.0f) {
        ApplyValue(playSecs);
    } else {
        overrideFrameSecs += delta;
        if (overrideFrameSecs >= overrideFrameDurationSecs) {
            ApplyValue(playSecs);
            overrideFrameSecs -= overrideFrameDurationSecs * std::trunc(overrideFrameSecs / overrideFrameDurationSecs);
        }
    }
    if (secs < durationSecs) return;
    // The overrun of this frame is dropped: the next pass starts at 0.
    switch (tweenType) {
    case TweenType::OneShot:
        Stop(true);
        break;
    case TweenType::Looping:
        secs = 0.0f;
        break;
    case TweenType::BackAndForth:
        reverse = !reverse;
        secs = 0.0f;
        break;
    }
}

void Tweener::ApplyValue(float playSecs) { UpdateTween(animationCurve.Evaluate(playSecs * localTimeScale)); }

} // namespace ZUNT::VR
