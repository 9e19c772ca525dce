#include "framework/core/tween/OneShotTweenerGroup.h"

#include "framework/core/Debug.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace ZUNT::VR {

namespace {

// This object, then depth first; objects switched off are skipped with what
// lies below them. Read from the own flags because, while a tree is being
// switched on, the objects below this one are not yet marked active.
void CollectTweeners(const Engine::SceneObject& object, std::vector<Engine::Ref<Tweener>>& out) {
    for (Tweener* t : object.GetComponents<Tweener>()) out.emplace_back(t);
    for (int i = 0; i < object.ChildCount(); ++i) {
        const Engine::SceneObject* child = object.GetChild(i);
        if (child && child->ActiveSelf()) CollectTweeners(*child, out);
    }
}

} // namespace

float OneShotTweenerGroup::DeltaTime() const {
    const Engine::Time& time = GetWorld().time;
    return useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
}

void OneShotTweenerGroup::OnCreate() {
    if (tweeners.empty()) CollectTweeners(Owner(), tweeners);
    // A copy: a member already set up plays or stops at once here.
    const std::vector<Engine::Ref<Tweener>> members = tweeners;
    for (const Engine::Ref<Tweener>& member : members) {
        Tweener* t = member.Get();
        if (!t) continue;
        t->SetUseUnscaledTime(useUnscaledTime);
        t->PlayOnAwake(playOnAwake);
    }
}

void OneShotTweenerGroup::OnDeactivated() {
    // Switching the object off drops the routine, so nothing will call back:
    // the group no longer plays. (Stop only disables the component.)
    if (!Owner().ActiveInHierarchy()) isPlaying = false;
}

void OneShotTweenerGroup::PlayForward(Callback callback) { Begin(false, std::move(callback)); }

void OneShotTweenerGroup::PlayReverse(Callback callback) { Begin(true, std::move(callback)); }

void OneShotTweenerGroup::Begin(bool reverse, Callback callback) {
    StopRoutine(routine);
    routine = {};
    if (!Owner().ActiveInHierarchy()) {
        // Its routine could not run, so it would never call back.
        DEBUG_LOG_WARNING("OneShotTweenerGroup {0} cannot play while its object is inactive!", Name());
        isPlaying = false;
        return;
    }
    SetEnabled(true);
    onFinished = std::move(callback);
    isPlaying = true;
    routine = StartRoutine(reverse ? PlayReverseRoutine() : PlayForwardRoutine());
}

Engine::Routine OneShotTweenerGroup::PlayForwardRoutine() {
    const std::vector<Engine::Ref<Tweener>> members = tweeners;
    for (const Engine::Ref<Tweener>& member : members)
        if (Tweener* t = member.Get()) t->PlayForward();
    while (AnyMemberPlaying()) co_await Engine::NextFrame();
    Finish();
}

Engine::Routine OneShotTweenerGroup::PlayReverseRoutine() {
    const std::vector<Engine::Ref<Tweener>> members = tweeners;
    // Decided for all members first, so that reversing one cannot change the others' answer.
    std::vector<Tweener*> idle;
    for (const Engine::Ref<Tweener>& member : members)
        if (Tweener* t = member.Get(); t && !t->IsPlaying()) idle.push_back(t);
    for (Tweener* t : idle) t->PlayReverse();
    idle.clear();  // members may be destroyed while we wait
    while (AnyMemberPlaying()) co_await Engine::NextFrame();
    Finish();
}

void OneShotTweenerGroup::Finish() {
    isPlaying = false;
    if (onFinished) {
        // A copy: the callback may play the group again.
        Callback callback = onFinished;
        callback();
    }
}

bool OneShotTweenerGroup::AnyMemberPlaying() const {
    for (const Engine::Ref<Tweener>& member : tweeners)
        if (const Tweener* t = member.Get(); t && t->IsPlaying()) return true;
    return false;
}

void OneShotTweenerGroup::Stop(bool callOnFinished) {
    StopRoutine(routine);
    routine = {};
    SetEnabled(false);
    const std::vector<Engine::Ref<Tweener>> members = tweeners;
    for (const Engine::Ref<Tweener>& member : members)
        if (Tweener* t = member.Get()) t->Stop(false);
    isPlaying = false;
    if (callOnFinished && onFinished) {
        Callback callback = onFinished;
        callback();
    }
}

void OneShotTweenerGroup::ResetToBeginning() {
    for (const Engine::Ref<Tweener>& member : tweeners)
        if (Tweener* t = member.Get()) t->ResetToBeginning();
}

} // namespace ZUNT::VR
