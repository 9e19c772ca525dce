#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/effect/EffectEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

/// A finish callback of an effect. One made with a receiver object is bound to
/// it: it runs only while that object still exists, and it is the only kind
/// that an effect ending through its deactivation runs (an unbound one is
/// dropped there, since nobody may be left to hear it).
class EffectCallback {
public:
    EffectCallback() = default;
    EffectCallback(std::nullptr_t) {}
    template <class F>
        requires(std::invocable<F&> && !std::same_as<std::remove_cvref_t<F>, EffectCallback> &&
                 !std::same_as<std::remove_cvref_t<F>, std::nullptr_t>)
    EffectCallback(F&& function) : fn(std::forward<F>(function)) {}
    /// Bound to receiver (a component or scene object).
    EffectCallback(Engine::Object* receiver, std::function<void()> function)
        : fn(std::move(function)), receiver(receiver), bound(receiver != nullptr) {}

    explicit operator bool() const { return static_cast<bool>(fn); }
    bool IsBound() const { return bound; }
    /// Bound, and the receiver is alive and not on its way out.
    bool HasLiveReceiver() const {
        const Engine::Object* r = receiver.Get();
        return bound && r && !r->IsDestroyRequested();
    }
    /// Runs the function, unless it is bound to a receiver that is gone.
    void operator()() const {
        if (fn && (!bound || HasLiveReceiver())) fn();
    }

private:
    std::function<void()> fn;
    Engine::Ref<Engine::Object> receiver;
    bool bound = false;
};

/// The base of an effect instance: the component on the root object of an
/// object made from an effect template and tracked by the EffectManager. It
/// places the instance at a transform or a world pose, optionally follows that
/// transform and turns towards a target every late frame, runs its side events
/// when it plays and stops, and reports the end with a finish callback.
///
/// On creation it finds its kind's parts and every EffectEvent on its object
/// and below, then deactivates its object: an instance rests inactive until it
/// is played. A template builder therefore adds the effect component last, or
/// builds its root inactive and activates it once everything is in place.
///
/// The kinds (animator, particles, composite, randomizer) override Play, Stop,
/// Initialize and IsPlaying; this base alone plays nothing and so ends in the
/// first frame after a play.
class EffectComponent : public Engine::Component {
public:
    // --- settings ---------------------------------------------------------------
    /// At its end the instance is deactivated and kept instead of destroyed.
    bool preserve = false;
    Engine::Ref<Engine::Transform> rootTr;
    Engine::Ref<Engine::Transform> playAtTr;
    /// In the instance's own axes and scale.
    Engine::Vector3 playAtPositionOffset{0.0f};
    /// Euler degrees added to the followed rotation.
    Engine::Vector3 playAtRotationOffset{0.0f};
    /// Follow the play-at transform every late frame.
    bool follow = false;
    /// Place at height 0 instead of the play-at transform's height.
    bool playAtGround = false;
    bool followXRotation = true;
    bool followYRotation = true;
    bool followZRotation = true;
    /// When following, parent the instance under the play-at transform.
    bool attachOnFollow = false;
    Engine::Ref<Engine::Transform> lookAtTr;
    bool lookAtXRotation = true;
    bool lookAtYRotation = true;
    bool lookAtZRotation = true;
    /// Euler degrees added to the look-at rotation.
    Engine::Vector3 lookAtRotationOffset{0.0f};
    /// At every play the look-at target becomes the camera rig root.
    bool lookAtCamera = false;

    // --- state ------------------------------------------------------------------
    bool hasPlayed = false;
    /// Run at every play, after the kind's Play.
    std::function<void()> onPlay;
    /// Run once when the effect ends.
    EffectCallback onFinished;
    std::vector<Engine::Ref<EffectEvent>> onPlayEvents;
    std::vector<Engine::Ref<EffectEvent>> onStopEvents;
    /// The on-stop events have run since the last play.
    bool stopEventsPlayed = false;

    // --- the kind -----------------------------------------------------------------
    /// The kind begins to play.
    virtual void Play() {}
    /// The kind stops or begins to wind down.
    virtual void Stop() {}
    /// The kind finds its parts (run on creation).
    virtual void Initialize() {}
    /// The kind is still visible or running.
    virtual bool IsPlaying() { return false; }
    /// Run every frame while the effect plays.
    virtual void OnUpdate() {}
    /// Destroys the instance's scene object (at the end of the frame).
    virtual void DestroyEffect();

    // --- playing --------------------------------------------------------------------
    /// Plays from the start: places the instance, resets and runs the side
    /// events; onFinished (may be empty) replaces any earlier callback unrun.
    void PlayEffect(EffectCallback onFinished = {});
    /// Runs the on-stop events (once per play), then stops the kind, after
    /// waiting for those events when one of them asks for it.
    void StopEffect();
    /// Ends now: stops the kind, deactivates or destroys the instance, then
    /// runs and clears the finish callback unless ignoreCallbacks.
    void StopEffectImmediately(bool ignoreCallbacks);

    // --- set-up ---------------------------------------------------------------------
    void Preserve(bool value) { preserve = value; }
    /// Stores the play-at settings; when following with attachOnFollow the
    /// instance is put under tr at once.
    void SetPlayAtTransform(Engine::Transform* tr, const Engine::Vector3& positionOffset,
                            const Engine::Vector3& rotationOffset, bool playAtGround, bool follow, bool attachOnFollow,
                            bool followXRotation, bool followYRotation, bool followZRotation);
    void SetLookAtTransform(Engine::Transform* tr, const Engine::Vector3& rotationOffset, bool lookAtXRotation,
                            bool lookAtYRotation, bool lookAtZRotation);
    void SetOnPlay(std::function<void()> callback) { onPlay = std::move(callback); }
    void SetPosition(const Engine::Vector3& position);
    void SetRotation(const Engine::Quaternion& rotation);

protected:
    void OnCreate() override;
    void Tick() override;
    void LateTick() override;
    void OnDeactivated() override;

    /// Places the instance on the play-at transform with the offsets and follow flags.
    void FollowTransform();
    /// Turns the instance towards the look-at target with its flags and offset.
    void LookAtTransform();

private:
    /// Leaves this play: deactivated when preserved, else destroyed through the manager.
    void EndPlay();
    /// Through the manager when there is one, so it stops tracking the instance.
    void DestroyThroughManager();
    void RunOnStopEvents(bool* requiresWait);
    bool AllStopEventsDone() const;
    Engine::Routine OneFrameDelayedSnapRoutine();
    Engine::Routine WaitForStopEventsRoutine();

    /// From a play until the play ends, by whichever path.
    bool inPlay = false;
    /// Set while PlayEffect activates the object, so a deferred creation does not undo it.
    bool activatingForPlay = false;
    Engine::RoutineHandle stopWait;
};

} // namespace ZUNT::VR
