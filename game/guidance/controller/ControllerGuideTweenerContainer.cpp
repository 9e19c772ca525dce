/*
 * Plays tweener groups by name and delivers one finish callback per play. Names resolve through an
 * index built at creation, and each callback is stored in its group's wrapper until the group
 * finishes. A callback may therefore start the same group again, which is how the guide manager
 * loops an event animation. Activation drops pending callbacks and disables the groups.
 */
#include "game/guidance/controller/ControllerGuideTweenerContainer.h"

#include "framework/core/Debug.h"

namespace ZUNT::VR {

void ControllerGuideTweenerContainer::OnCreate() {
    tweenerDic.clear();
    // The first entry of a duplicated name wins, since emplace leaves an existing key alone.
    for (size_t i = 0; i < tweeners.size(); ++i) tweenerDic.emplace(tweeners[i].name, i);
}

void ControllerGuideTweenerContainer::OnActivated() {
    for (TweenerWrapper& wrapper : tweeners) {
        wrapper.onFinished = nullptr;
        if (OneShotTweenerGroup* group = wrapper.tweener.Get()) group->SetEnabled(false);
    }
}

ControllerGuideTweenerContainer::TweenerWrapper* ControllerGuideTweenerContainer::Find(std::string_view name) {
    auto it = tweenerDic.find(name);
    // The bounds check covers a list that has become shorter since the index was built.
    return it == tweenerDic.end() || it->second >= tweeners.size() ? nullptr : &tweeners[it->second];
}

ControllerGuideTweenerContainer::TweenerWrapper* ControllerGuideTweenerContainer::GetTweenerWrapper(std::string_view name) {
    TweenerWrapper* wrapper = Find(name);
    if (!wrapper) DEBUG_LOG_ERROR("TweenerWrapper {0} was not found!", name);
    return wrapper;
}

void ControllerGuideTweenerContainer::Play(std::string_view name, Callback onFinished) {
    TweenerWrapper* wrapper = Find(name);
    OneShotTweenerGroup* group = wrapper ? wrapper->tweener.Get() : nullptr;
    if (!group) return;
    // Replaces the callback of an earlier play that has not finished, so only the latest one is
    // called.
    wrapper->onFinished = std::move(onFinished);
    Engine::Ref<ControllerGuideTweenerContainer> self(this);
    const size_t index = tweenerDic.find(name)->second;
    // Captures the index instead of a wrapper pointer, which would dangle if the vector
    // reallocated.
    group->PlayForward([self, index] {
        ControllerGuideTweenerContainer* container = self.Get();
        if (!container || index >= container->tweeners.size()) return;
        // Emptied before the call: a callback that plays this group again stores a new callback,
        // and clearing afterwards would erase it.
        Callback callback = std::move(container->tweeners[index].onFinished);
        container->tweeners[index].onFinished = nullptr;
        if (callback) callback();
    });
}

void ControllerGuideTweenerContainer::Stop(std::string_view name) {
    TweenerWrapper* wrapper = Find(name);
    if (OneShotTweenerGroup* group = wrapper ? wrapper->tweener.Get() : nullptr) group->Stop(false);
}

void ControllerGuideTweenerContainer::StopAll() {
    for (TweenerWrapper& wrapper : tweeners)
        if (OneShotTweenerGroup* group = wrapper.tweener.Get()) group->Stop(false);
}

void ControllerGuideTweenerContainer::ResetToBeggining(std::string_view name) {
    // Uses the reporting lookup, unlike Play and Stop, which ignore unknown names silently.
    TweenerWrapper* wrapper = GetTweenerWrapper(name);
    if (OneShotTweenerGroup* group = wrapper ? wrapper->tweener.Get() : nullptr) group->ResetToBeginning();
}

void ControllerGuideTweenerContainer::ResetToBegginingAll() {
    for (TweenerWrapper& wrapper : tweeners)
        if (OneShotTweenerGroup* group = wrapper.tweener.Get()) group->ResetToBeginning();
}

OneShotTweenerGroup* ControllerGuideTweenerContainer::GetCurrentPlaying() {
    for (TweenerWrapper& wrapper : tweeners)
        if (OneShotTweenerGroup* group = wrapper.tweener.Get(); group && group->IsPlaying()) return group;
    return nullptr;
}

} // namespace ZUNT::VR
