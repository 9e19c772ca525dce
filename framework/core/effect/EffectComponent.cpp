#include "framework/core/effect/EffectComponent.h"

#include "framework/core/camera/CameraManager.h"
#include "framework/core/Debug.h"
#include "framework/core/effect/EffectManager.h"
#include "framework/core/Utils.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace ZUNT::VR {

using Engine::Vector3;

void EffectComponent::DestroyEffect() { GetWorld().Destroy(GetSceneObject()); }

// --- creation ------------------------------------------------------------------------

void EffectComponent::OnCreate() {
    rootTr = &GetTransform();
    Initialize();
    onPlayEvents.clear();
    onStopEvents.clear();
    for (EffectEvent* event : Owner().GetComponentsInChildren<EffectEvent>(true)) {
        if (event->EventTrigger() == EffectEvent::Trigger::OnPlay)
            onPlayEvents.emplace_back(event);
        else
            onStopEvents.emplace_back(event);
    }
    // Rests inactive until played; unless this creation was itself brought
    // about by a play activating a never-active instance.
    if (!activatingForPlay) Owner().SetActive(false);
}

// --- playing -------------------------------------------------------------------------

void EffectComponent::PlayEffect(EffectCallback callback) {
    // A wait left over from an earlier stop would otherwise stop this new play.
    StopRoutine(stopWait);
    stopWait = {};

    if (!Owner().ActiveSelf()) {
        activatingForPlay = true;
        Owner().SetActive(true);
        activatingForPlay = false;
    }
    if (follow && attachOnFollow && playAtTr) Utils::AttachChild(GetTransform(), *playAtTr, false);
    if (playAtTr) {
        FollowTransform();
        // The play-at transform may still move this frame; land where it ends up.
        if (!follow && Owner().ActiveInHierarchy()) StartRoutine(OneFrameDelayedSnapRoutine());
    }
    if (lookAtCamera) {
        if (CameraManager* camera = CameraManager::Instance()) lookAtTr = &camera->CacheTransform();
    }
    if (lookAtTr) LookAtTransform();

    stopEventsPlayed = false;
    for (size_t i = 0; i < onPlayEvents.size(); ++i)
        if (EffectEvent* event = onPlayEvents[i].Get()) event->OnResetState();
    for (size_t i = 0; i < onStopEvents.size(); ++i)
        if (EffectEvent* event = onStopEvents[i].Get()) event->OnResetState();

    inPlay = true;
    Play();
    if (onPlay) {
        auto run = onPlay;  // a copy: the callback may replace itself
        run();
    }
    for (size_t i = 0; i < onPlayEvents.size(); ++i)
        if (EffectEvent* event = onPlayEvents[i].Get()) event->OnExecute();

    hasPlayed = true;
    onFinished = std::move(callback);
}

void EffectComponent::StopEffect() {
    bool requiresWait = false;
    if (!stopEventsPlayed) RunOnStopEvents(&requiresWait);
    if (requiresWait && Owner().ActiveInHierarchy()) {
        StopRoutine(stopWait);
        stopWait = StartRoutine(WaitForStopEventsRoutine());
    } else {
        // Nothing to wait for, or nothing can run while inactive.
        Stop();
    }
}

void EffectComponent::StopEffectImmediately(bool ignoreCallbacks) {
    StopRoutine(stopWait);
    stopWait = {};
    Stop();
    EndPlay();
    if (!ignoreCallbacks && onFinished) {
        EffectCallback run = onFinished;
        run();
        // Cleared after the run, so a callback stored during it goes too.
        onFinished = {};
    }
}

void EffectComponent::RunOnStopEvents(bool* requiresWait) {
    stopEventsPlayed = true;
    for (size_t i = 0; i < onStopEvents.size(); ++i) {
        EffectEvent* event = onStopEvents[i].Get();
        if (!event) continue;
        event->OnExecute();
        if (event->ReqiuresWaitOnStop() && requiresWait) *requiresWait = true;
    }
}

bool EffectComponent::AllStopEventsDone() const {
    for (const auto& ref : onStopEvents)
        if (const EffectEvent* event = ref.Get(); event && !event->IsDone()) return false;
    return true;
}

Engine::Routine EffectComponent::WaitForStopEventsRoutine() {
    while (!AllStopEventsDone()) co_await Engine::NextFrame();
    Stop();
}

Engine::Routine EffectComponent::OneFrameDelayedSnapRoutine() {
    co_await Engine::NextFrame();
    FollowTransform();
}

// --- ending --------------------------------------------------------------------------

void EffectComponent::EndPlay() {
    inPlay = false;
    if (IsDestroyRequested()) {
        // On its way out already: only make sure the manager forgets it.
        if (EffectManager::HasInstance()) EffectManager::Instance()->Forget(this);
        return;
    }
    if (preserve)
        Owner().SetActive(false);
    else
        DestroyThroughManager();
}

void EffectComponent::DestroyThroughManager() {
    // Never makes a manager: this also runs while the world shuts down.
    if (EffectManager::HasInstance())
        EffectManager::Instance()->DestroyEffect(this);
    else
        DestroyEffect();
}

void EffectComponent::Tick() {
    if (!hasPlayed) {
        Owner().SetActive(false);
        return;
    }
    if (IsPlaying()) {
        OnUpdate();
        return;
    }
    if (IsDestroyRequested()) return;  // ended already and on its way out
    EndPlay();
    if (onFinished) {
        EffectCallback run = onFinished;
        run();
        onFinished = {};
    }
}

void EffectComponent::LateTick() {
    if (follow && playAtTr) FollowTransform();
    // Last, so the look-at rotation wins over the followed one.
    if (lookAtTr) LookAtTransform();
}

void EffectComponent::OnDeactivated() {
    // Only a play cut short counts; the paths above end their own plays.
    if (!hasPlayed || !inPlay || !IsPlaying()) return;
    EndPlay();
    if (onFinished) {
        EffectCallback run = onFinished;
        // Whoever asked may be gone with the scene; only a live receiver hears it.
        if (run.HasLiveReceiver()) run();
        onFinished = {};
    }
}

// --- placing -------------------------------------------------------------------------

void EffectComponent::SetPlayAtTransform(Engine::Transform* tr, const Vector3& positionOffset, const Vector3& rotationOffset,
                                         bool ground, bool followTr, bool attach, bool followX, bool followY, bool followZ) {
    playAtTr = tr;
    playAtPositionOffset = positionOffset;
    playAtRotationOffset = rotationOffset;
    playAtGround = ground;
    follow = followTr;
    attachOnFollow = attach;
    followXRotation = followX;
    followYRotation = followY;
    followZRotation = followZ;
    if (follow && attachOnFollow && tr) Utils::AttachChild(GetTransform(), *tr, false);
}

void EffectComponent::SetLookAtTransform(Engine::Transform* tr, const Vector3& rotationOffset, bool lookAtX, bool lookAtY,
                                         bool lookAtZ) {
    if (playAtTr && tr && playAtTr.Get() == tr)
        DEBUG_LOG_WARNING("LookAtTransform is the same as PlayAtTransform; this may cause unwanted rotation behavior! {0} : {1}",
                          Name(), Name());
    lookAtTr = tr;
    lookAtRotationOffset = rotationOffset;
    lookAtXRotation = lookAtX;
    lookAtYRotation = lookAtY;
    lookAtZRotation = lookAtZ;
}

void EffectComponent::SetPosition(const Vector3& position) { GetTransform().SetPosition(position); }

void EffectComponent::SetRotation(const Engine::Quaternion& rotation) { GetTransform().SetRotation(rotation); }

void EffectComponent::FollowTransform() {
    const Engine::Transform* at = playAtTr.Get();
    if (!at) return;
    Engine::Transform& tr = GetTransform();
    Vector3 euler = Engine::Math::EulerAngles(at->Rotation());
    if (!followXRotation) euler.x = 0.0f;
    if (!followYRotation) euler.y = 0.0f;
    if (!followZRotation) euler.z = 0.0f;
    tr.SetRotation(Engine::Math::Euler(euler + playAtRotationOffset));
    Vector3 position = at->Position();
    if (playAtGround) position.y = 0.0f;
    // The offset is in the instance's own axes and scale, taken after turning it.
    tr.SetPosition(position + tr.TransformVector(playAtPositionOffset));
}

void EffectComponent::LookAtTransform() {
    const Engine::Transform* target = lookAtTr.Get();
    if (!target) return;
    Engine::Transform& tr = GetTransform();
    const Vector3 direction = Engine::Math::Normalize(target->Position() - tr.Position());
    Vector3 euler = Engine::Math::EulerAngles(Engine::Math::LookRotation(direction, Vector3(0.0f, 1.0f, 0.0f)));
    if (!lookAtXRotation) euler.x = 0.0f;
    if (!lookAtYRotation) euler.y = 0.0f;
    if (!lookAtZRotation) euler.z = 0.0f;
    tr.SetRotation(Engine::Math::Euler(euler + lookAtRotationOffset));
}

} // namespace ZUNT::VR
