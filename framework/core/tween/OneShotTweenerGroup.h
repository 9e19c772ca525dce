#pragma once

#include <functional>
#include <vector>

#include "framework/core/tween/Tweener.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace ZUNT::VR {

/// One-shot tweeners played together, forward or in reverse, with one
/// callback at the first frame check after none of them plays any more.
class OneShotTweenerGroup : public Engine::Component {
public:
    using Callback = std::function<void()>;

    // --- scene data -----------------------------------------------------------
    /// The members; when empty at creation, every tweener on this object and
    /// its active descendants, this object first, then depth first.
    std::vector<Engine::Ref<Tweener>> tweeners;
    /// Imposed on every member at creation.
    bool playOnAwake = false;
    /// Imposed on every member at creation.
    bool useUnscaledTime = false;

    /// Plays every member forward (a playing one begins again), then calls
    /// back once none plays; a play already running ends without its callback.
    void PlayForward(Callback callback = {});
    /// As PlayForward, but reverses only the members that are not playing; a
    /// member still playing finishes in its own direction and is waited for.
    void PlayReverse(Callback callback = {});
    /// Stops every member where it is, without their callbacks; the group's
    /// own callback runs only when asked to.
    void Stop(bool callOnFinished);
    void ResetToBeginning();

    bool IsPlaying() const { return isPlaying; }
    /// This frame's unscaled delta with useUnscaledTime, else the scaled one.
    float DeltaTime() const;

protected:
    void OnCreate() override;
    void OnDeactivated() override;

private:
    void Begin(bool reverse, Callback callback);
    Engine::Routine PlayForwardRoutine();
    Engine::Routine PlayReverseRoutine();
    /// The end of a play: no member plays any more.
    void Finish();
    bool AnyMemberPlaying() const;

    Callback onFinished;
    bool isPlaying = false;
    Engine::RoutineHandle routine;
};

} // namespace ZUNT::VR
