/*
 * Drives a panel through Inactive, Showing, Idle and Hiding. Show and Hide check the state, store
 * their callback and hand a tweener set to PlaySet, which ties the end of the step to a single
 * tweener; that end moves the state on and runs the stored callback. A step with no live tweener
 * finishes inside the call itself. Initialize sets the state whatever it was, so it belongs before
 * the first Show.
 */
#include "game/guidance/windows/FishingUIWindow.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

namespace {
// A set whose tweeners are all gone animates nothing, so it counts as empty.
bool HasLiveTweener(const std::vector<Engine::Ref<Tweener>>& set) {
    for (const Engine::Ref<Tweener>& tweener : set)
        if (tweener) return true;
    return false;
}
} // namespace

void FishingUIWindow::Initialize() {
    if (inactiveAtBeginning) {
        SetInactive();
        return;
    }
    state = State::Idle;
    PlayIdleAnimation();
}

void FishingUIWindow::Show(Callback onFinish) {
    // With live show tweeners, a Show during a hide turns the panel round: the hide tweeners are
    // stopped without their callback, so that hide's onHideFinish does not run.
    if (state != State::Inactive && state != State::Hiding) return;
    onShowFinish = std::move(onFinish);
    Owner().SetActive(true);
    if (!HasLiveTweener(showTweeners)) {
        // The callback comes before the idle state here, unlike after an animation.
        if (onShowFinish) onShowFinish();
        state = State::Idle;
        PlayIdleAnimation();
        return;
    }
    state = State::Showing;
    PlayShowAnimation();
}

void FishingUIWindow::PlayShowAnimation() {
    StopAnimation();
    PlaySet(showTweeners, &FishingUIWindow::OnShowAnimationFinished);
}

void FishingUIWindow::OnShowAnimationFinished() {
    // Idle is entered before the callback, so a Hide called from the callback is not overwritten.
    state = State::Idle;
    PlayIdleAnimation();
    if (onShowFinish) onShowFinish();
}

void FishingUIWindow::PlayIdleAnimation() {
    for (const Engine::Ref<Tweener>& tweener : idleTweeners)
        if (Tweener* t = tweener.Get()) t->PlayForward();
}

void FishingUIWindow::Hide(Callback onFinish) {
    if (state != State::Showing && state != State::Idle) return;
    onHideFinish = std::move(onFinish);
    if (!HasLiveTweener(hideTweeners)) {
        if (onHideFinish) onHideFinish();
        SetInactive();
        return;
    }
    state = State::Hiding;
    PlayHideAnimation();
}

void FishingUIWindow::PlayHideAnimation() {
    StopAnimation();
    PlaySet(hideTweeners, &FishingUIWindow::OnHideAnimationFinished);
}

void FishingUIWindow::OnHideAnimationFinished() {
    // Deactivating first lets the callback call Show again and have it accepted.
    SetInactive();
    if (onHideFinish) onHideFinish();
}

void FishingUIWindow::SetInactive() {
    state = State::Inactive;
    // A hide without tweeners arrives here with the idle or show set possibly still playing.
    StopAnimation();
    Owner().SetActive(false);
}

void FishingUIWindow::StopAnimation() {
    for (const auto* set : {&showTweeners, &idleTweeners, &hideTweeners})
        for (const Engine::Ref<Tweener>& tweener : *set)
            if (Tweener* t = tweener.Get()) t->Stop(false);
}

void FishingUIWindow::PlaySet(const std::vector<Engine::Ref<Tweener>>& set,
                              void (FishingUIWindow::*onLongestFinished)()) {
    // The first of the longest ends the step, whatever its length, so a set of
    // zero-length tweeners still ends instead of leaving the window stuck.
    Tweener* longest = nullptr;
    for (const Engine::Ref<Tweener>& tweener : set) {
        Tweener* t = tweener.Get();
        // Strictly greater keeps the first of equals: lengths 0.2, 0.5 and 0.5 pick the second
        // tweener.
        if (t && (!longest || t->DurationSecs() > longest->DurationSecs())) longest = t;
    }
    for (const Engine::Ref<Tweener>& tweener : set) {
        Tweener* t = tweener.Get();
        if (!t) continue;
        if (t != longest) {
            t->PlayForward();
            continue;
        }
        t->PlayForward([window = Engine::Ref<FishingUIWindow>(this), onLongestFinished] {
            // Calling through the member pointer still reaches a subclass's override.
            if (FishingUIWindow* w = window.Get()) (w->*onLongestFinished)();
        });
    }
}

} // namespace ZUNT::VR::Morv
