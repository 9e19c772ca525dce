/*
 * Shows and hides one menu group and tells the UIManager when each animation has ended. Show
 * activates the object and Hide takes its input away; both then start an animator trigger, a
 * tweener or a one-frame wait. Whichever runs ends in OnAnimShowFinished, which turns input on, or
 * in OnAnimHideFinished, which deactivates the object. Creation hashes the trigger names, and Show
 * and Hide work with the hashes alone.
 */
#include "framework/interaction/ui/UIGroup.h"

#include "framework/core/sound/SoundEvent.h"
#include "framework/interaction/ui/UIManager.h"

namespace ZUNT::VR {

void UIGroupGenericShowBehaviour::OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
    if (UIGroup* g = group.Get()) g->OnAnimShowFinished();
}

void UIGroupGenericHideBehaviour::OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
    if (UIGroup* g = group.Get()) g->OnAnimHideFinished();
}

void UIGroup::OnCreate() {
    if (!animator) animator = GetComponent<Engine::Animator>();
    if (!tweener) tweener = GetComponent<UITweenerContainer>();
    HASH_PARAM_SHOW_TRIGGER = Engine::Animator::StringToHash(showTrigger);
    HASH_PARAM_HIDE_TRIGGER = Engine::Animator::StringToHash(hideTrigger);
    OnAwake();
    SetNoninteractable();
    Reset();
}

// A group that the manager has not made active by its first frame goes inactive, so a menu left
// visible in the scene starts hidden.
void UIGroup::OnFirstFrame() {
    UIManager* manager = UIManager::Existing();
    if (!manager || manager->ActiveGroup() != this) Deactivate();
}

void UIGroup::OnActivated() { RegisterToAnimatorBehaviours(); }

void UIGroup::RegisterToAnimatorBehaviours() {
    Engine::Animator* a = animator.Get();
    if (!a) return;
    for (auto* behaviour : a->GetBehaviours<UIGroupStateMachineBehaviour<UIGroup>>()) behaviour->Register(this);
}

void UIGroup::Activate() { Owner().SetActive(true); }

void UIGroup::Deactivate() { Owner().SetActive(false); }

void UIGroup::Show() {
    Activate();
    // The callback may outlive the group, so it holds a Ref and does nothing once the group is
    // gone.
    Engine::Ref<UIGroup> self(this);
    bool animated = PlayUIAnimation(HASH_PARAM_SHOW_TRIGGER, showTweener, [self] {
        if (UIGroup* g = self.Get()) g->OnAnimShowFinished();
    });
    if (!animated) StartUnanimated(true);
    PlaySE(playOnShow);
}

void UIGroup::OnAnimShowFinished() {
    SetInteractable();
    if (UIManager* manager = UIManager::Instance()) manager->OnShowGroupFinished();
}

void UIGroup::SetInteractable() { interactable = true; }

void UIGroup::Hide() {
    // Input goes off before the animation starts, so the manager's Tick ignores the group while it
    // closes.
    SetNoninteractable();
    Engine::Ref<UIGroup> self(this);
    bool animated = PlayUIAnimation(HASH_PARAM_HIDE_TRIGGER, hideTweener, [self] {
        if (UIGroup* g = self.Get()) g->OnAnimHideFinished();
    });
    if (!animated) StartUnanimated(false);
}

void UIGroup::StartUnanimated(bool show) {
    // A group under an inactive parent cannot run its one-frame routine; it
    // ends at once so that the manager is not left in its transition for good.
    if (!Owner().ActiveInHierarchy()) {
        if (show)
            OnAnimShowFinished();
        else
            OnAnimHideFinished();
        return;
    }
    StartRoutine(show ? UnanimatedShowRoutine() : UnanimatedHideRoutine());
}

void UIGroup::OnAnimHideFinished() {
    // The object goes inactive before the manager hears of it: the manager's callback may show
    // this group again, and a later Deactivate would undo that.
    Reset();
    Deactivate();
    if (UIManager* manager = UIManager::Instance()) manager->OnHideGroupFinished();
}

void UIGroup::SetNoninteractable() {
    interactable = false;
    // Existing() rather than Instance(), because OnCreate comes through here and may run before
    // there is a manager.
    if (UIManager* manager = UIManager::Existing()) manager->DeselectCurrentObject();
}

Engine::SceneObject* UIGroup::GetCustomMotionControllerSelectedObject(MotionController*) { return nullptr; }

void UIGroup::OnCancelPressed() { PlaySE(playOnCancel); }

void UIGroup::OnInputModeSwitched(InputMode) {}

void UIGroup::OnMotionControllerHybridInputModeSwitched(int) {}

void UIGroup::PlaySE(std::string_view eventName) {
    SoundEventContainer* container = soundEventContainer.Get();
    if (!container || !container->hasEvent(eventName)) return;
    if (SoundEvent* e = (*container)[eventName]) e->PostEvent();
}

bool UIGroup::SetAnimatorTrigger(int trigger) {
    Engine::Animator* a = animator.Get();
    if (trigger == 0 || !a) return false;
    a->SetTrigger(trigger);
    return true;
}

bool UIGroup::PlayUITweener(std::string_view name, Callback onFinished) {
    UITweenerContainer* container = tweener.Get();
    if (!container) return false;
    return container->Play(name, std::move(onFinished));
}

bool UIGroup::PlayUIAnimation(int animatorTrigger, std::string_view tweenerName, Callback tweenerOnFinished) {
    // With an animator the tweener callback is dropped. The end is then reported by the generic
    // show or hide behaviour when its state is left, so the animator's states need one.
    if (SetAnimatorTrigger(animatorTrigger)) return true;
    return PlayUITweener(tweenerName, std::move(tweenerOnFinished));
}

Engine::Routine UIGroup::UnanimatedShowRoutine() {
    // The wait lets Show or ShowGroup return before the end is reported.
    co_await Engine::NextFrame();
    OnAnimShowFinished();
}

Engine::Routine UIGroup::UnanimatedHideRoutine() {
    co_await Engine::NextFrame();
    OnAnimHideFinished();
}

} // namespace ZUNT::VR
