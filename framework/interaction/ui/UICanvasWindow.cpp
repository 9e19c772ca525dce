/*
 * Runs a canvas window from its setup to its hiding: it gathers the controls below it, animates
 * its showing and hiding, and tells its group when each has finished. OnAwake has to come first,
 * as it fills the control list and the trigger hashes that Show and Hide rely on. Both reach their
 * finishing method by one of three routes: the exit of an animator state, the callback of a
 * tweener, or a wait of one frame when neither plays. Input is allowed or refused by enabling or
 * disabling the collected controls.
 */
#include "framework/interaction/ui/UICanvasWindow.h"

#include <algorithm>

#include "framework/interaction/ui/IUICanvasSelectable.h"
#include "framework/interaction/ui/UICanvasGroup.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Graphic.h"

namespace ZUNT::VR {

void UICanvasWindowGenericShowBehaviour::OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
    if (UICanvasWindow* w = window.Get()) w->OnAnimShowFinished();
}

void UICanvasWindowGenericHideBehaviour::OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
    if (UICanvasWindow* w = window.Get()) w->OnAnimHideFinished();
}

namespace {

// Depth-first over the children below `root`; `visit` says whether to descend into a child.
template <class Visit>
void WalkChildren(Engine::Transform& root, Visit&& visit) {
    // A child that visit refuses is passed over with everything below it, and the root itself is
    // not visited.
    for (int i = 0; i < root.ChildCount(); ++i) {
        Engine::Transform* child = root.GetChild(i);
        if (!child) continue;
        if (visit(child->Owner()) && child->ChildCount() > 0) WalkChildren(*child, visit);
    }
}

} // namespace

void UICanvasWindow::OnAwake(UICanvasGroup* group, bool allowPointing, bool allowHovering,
                             UIMotionControllerSubmitControl submitControl) {
    canvasGroup = group;
    CollectSelectables();
    for (const auto& ref : selectables) {
        // Controls without this interface stay in the list and are still enabled and disabled;
        // they just receive no input settings.
        if (auto* control = dynamic_cast<IUICanvasSelectable*>(ref.Get())) {
            control->SetAllowedInput(allowPointing, allowHovering);
            control->SetSubmitControl(submitControl);
        }
    }
    if (!animator) animator = GetComponent<Engine::Animator>();
    // SetAnimatorTrigger takes a hash of 0 to mean that there is no trigger.
    HASH_PARAM_SHOW_TRIGGER = Engine::Animator::StringToHash(showTrigger);
    HASH_PARAM_HIDE_TRIGGER = Engine::Animator::StringToHash(hideTrigger);
    DisableDecorativeRaycastTargets();
}

void UICanvasWindow::CollectSelectables() {
    selectables.clear();
    WalkChildren(GetTransform(), [this](Engine::SceneObject& child) {
        // Nested windows collect their own controls.
        if (child.GetComponent<UICanvasWindow>()) return false;
        if (auto* control = child.GetComponent<Engine::UI::Selectable>()) {
            bool known = std::any_of(selectables.begin(), selectables.end(),
                                     [control](const auto& r) { return r.Get() == control; });
            if (!known) selectables.emplace_back(control);
        }
        return true;
    });
}

// Graphics on the window's own object are not visited and keep their flag, as do those anywhere
// below a control or a nested window.
void UICanvasWindow::DisableDecorativeRaycastTargets() {
    std::vector<Engine::UI::Graphic*> graphics;
    WalkChildren(GetTransform(), [&graphics](Engine::SceneObject& child) {
        // Controls decide for their own graphics.
        if (child.GetComponent<UICanvasWindow>() || child.GetComponent<Engine::UI::Selectable>()) return false;
        for (Engine::UI::Graphic* g : child.GetComponents<Engine::UI::Graphic>())
            if (std::find(graphics.begin(), graphics.end(), g) == graphics.end()) graphics.push_back(g);
        return true;
    });
    for (Engine::UI::Graphic* g : graphics) g->raycastTarget = false;
}

// Needed after controls are added or removed below the window, since the list is not kept up to
// date by itself. It does not pass on the input settings; OnAwake does that.
void UICanvasWindow::RecollectSelectables() {
    CollectSelectables();
    DisableDecorativeRaycastTargets();
}

bool UICanvasWindow::HasPointableSelectable() const {
    for (const auto& ref : selectables)
        if (auto* control = dynamic_cast<const IUICanvasSelectable*>(ref.Get()); control && control->AllowPointing())
            return true;
    return false;
}

void UICanvasWindow::OnActivated() { RegisterToAnimatorBehaviours(); }

void UICanvasWindow::RegisterToAnimatorBehaviours() {
    Engine::Animator* a = animator.Get();
    if (!a) return;
    // The behaviours need to know their window before a state ends, because their OnStateExit
    // calls back through it.
    for (auto* behaviour : a->GetBehaviours<UICanvasWindowStateMachineBehaviour<UICanvasWindow>>())
        behaviour->Register(this);
}

// Puts the show tween at its end and enables the controls, without going through
// OnAnimShowFinished.
void UICanvasWindow::Reset() {
    if (UITweenerContainer* container = tweener.Get()) container->SkipToEnd(showTweener);
    SetInteractable();
}

void UICanvasWindow::Activate() { Owner().SetActive(true); }

void UICanvasWindow::Deactivate() { Owner().SetActive(false); }

void UICanvasWindow::Show() {
    // A reset leaves every window interactable; a window being shown takes
    // input only from the end of its show.
    SetNoninteractable();
    Activate();
    // The callback holds a reference it can test rather than a bare this, so it does nothing if
    // the window is gone by then.
    Engine::Ref<UICanvasWindow> self(this);
    bool animated = PlayUIAnimation(HASH_PARAM_SHOW_TRIGGER, showTweener, [self] {
        if (UICanvasWindow* w = self.Get()) w->OnAnimShowFinished();
    });
    // With nothing to play, the finish still comes a frame later, so the group hears of it after
    // Show has returned.
    if (!animated) StartRoutine(UnanimatedShowRoutine());
}

void UICanvasWindow::OnAnimShowFinished() {
    // The controls are enabled before the group is told, so the group finds a window that already
    // takes input.
    SetInteractable();
    if (UICanvasGroup* group = canvasGroup.Get()) group->OnShowWindowFinished();
}

void UICanvasWindow::Hide() {
    // Controls are disabled before the animation starts, so a window on its way out takes no more
    // input.
    SetNoninteractable();
    Engine::Ref<UICanvasWindow> self(this);
    bool animated = PlayUIAnimation(HASH_PARAM_HIDE_TRIGGER, hideTweener, [self] {
        if (UICanvasWindow* w = self.Get()) w->OnAnimHideFinished();
    });
    if (!animated) StartRoutine(UnanimatedHideRoutine());
}

void UICanvasWindow::OnAnimHideFinished() {
    // The object stays active until here so that the hide animation can play.
    Deactivate();
    if (UICanvasGroup* group = canvasGroup.Get()) group->OnHideWindowFinished();
}

void UICanvasWindow::EnableSelectables() {
    for (const auto& ref : selectables)
        if (Engine::UI::Selectable* s = ref.Get()) s->SetEnabled(true);
}

void UICanvasWindow::DisableSelectables() {
    // An entry can have become null since it was collected, so each is tested first.
    for (const auto& ref : selectables)
        if (Engine::UI::Selectable* s = ref.Get()) s->SetEnabled(false);
}

void UICanvasWindow::SetInteractable() {
    interactable = true;
    EnableSelectables();
}

void UICanvasWindow::SetNoninteractable() {
    interactable = false;
    DisableSelectables();
}

// Input is all that changes here; the window's object stays active behind the one in front.
void UICanvasWindow::MoveToBack() { SetNoninteractable(); }

void UICanvasWindow::BringToFront() { SetInteractable(); }

void UICanvasWindow::OnNegativeActionButtonPressed() { OnCancelPressed(); }

bool UICanvasWindow::SetAnimatorTrigger(int trigger) {
    Engine::Animator* a = animator.Get();
    if (trigger == 0 || !a) return false;
    a->SetTrigger(trigger);
    return true;
}

// False means that nothing was started, which leaves it to the caller to finish the show or hide.
bool UICanvasWindow::PlayUITweener(std::string_view name, Callback onFinished) {
    UITweenerContainer* container = tweener.Get();
    if (!container) return false;
    return container->Play(name, std::move(onFinished));
}

// The animator comes first, and the tweener is tried only when no trigger could be set. With a
// trigger the callback is dropped, and the finish comes from the state behaviours' OnStateExit
// instead.
bool UICanvasWindow::PlayUIAnimation(int animatorTrigger, std::string_view tweenerName, Callback tweenerOnFinished) {
    if (SetAnimatorTrigger(animatorTrigger)) return true;
    return PlayUITweener(tweenerName, std::move(tweenerOnFinished));
}

Engine::Routine UICanvasWindow::UnanimatedShowRoutine() {
    co_await Engine::NextFrame();
    OnAnimShowFinished();
}

Engine::Routine UICanvasWindow::UnanimatedHideRoutine() {
    co_await Engine::NextFrame();
    OnAnimHideFinished();
}

} // namespace ZUNT::VR
