#include "framework/core/tween/UITweenerContainer.h"

#include "framework/core/Debug.h"

namespace ZUNT::VR {

// --- entries --------------------------------------------------------------------

void UITweenerContainer::UITweener::Play(Callback callback) {
    Tweener* t = tweener.Get();
    if (!t) return;
    if (reverse) t->PlayReverse(std::move(callback));
    else t->PlayForward(std::move(callback));
}

void UITweenerContainer::UITweener::SkipToEnd() {
    Tweener* t = tweener.Get();
    if (!t) return;
    // The end of a reverse play is the curve's beginning.
    if (reverse) t->ResetToBeginning();
    else t->SkipToEnd();
}

void UITweenerContainer::UITweener::Stop() {
    if (Tweener* t = tweener.Get()) t->Stop(false);
}

bool UITweenerContainer::UITweener::IsPlaying() const {
    const Tweener* t = tweener.Get();
    return t && t->IsPlaying();
}

// --- container ------------------------------------------------------------------

void UITweenerContainer::OnCreate() {
    tweenerDic.clear();
    entries.clear();
    for (const UITweener& entry : tweeners) {
        if (tweenerDic.contains(entry.name)) {
            DEBUG_LOG_ERROR("UITweener {0} is listed twice! The first one is used. {1}", entry.name, Name());
            continue;
        }
        entries.push_back(std::make_unique<UITweener>(entry));
        tweenerDic.emplace(entry.name, entries.back().get());
    }
}

void UITweenerContainer::OnActivated() {
    // Requests that were running or held are dropped without their callbacks;
    // the tweeners are cut off where they are, not stopped.
    currentTweener = nullptr;
    bufferedTweener = nullptr;
    for (const auto& entry : entries) {
        entry->onFinished = nullptr;
        if (Tweener* t = entry->tweener.Get()) t->SetEnabled(false);
    }
}

UITweenerContainer::UITweener* UITweenerContainer::Find(std::string_view name) const {
    auto it = tweenerDic.find(name);
    return it == tweenerDic.end() ? nullptr : it->second;
}

UITweenerContainer::UITweener* UITweenerContainer::operator[](std::string_view name) {
    UITweener* entry = Find(name);
    if (!entry) DEBUG_LOG_ERROR("UITweener {0} was not found!", name);
    return entry;
}

bool UITweenerContainer::Play(std::string_view name, Callback callback) {
    UITweener* entry = Find(name);
    if (!entry) return false;
    if (currentTweener && currentTweener != finishing && !currentTweener->IsPlaying()) {
        // The current play was stopped without its callback (Stop, StopAll or
        // from outside), so it will never finish: it no longer holds the queue.
        currentTweener = nullptr;
        bufferedTweener = nullptr;
    }
    if (!currentTweener) {
        entry->onFinished = std::move(callback);
        Begin(*entry);
    } else if (entry == currentTweener) {
        // The running play goes on and now ends with this callback.
        entry->onFinished = std::move(callback);
        bufferedTweener = nullptr;
    } else {
        entry->onFinished = std::move(callback);
        bufferedTweener = entry;
    }
    return true;
}

void UITweenerContainer::Begin(UITweener& entry) {
    currentTweener = &entry;
    if (!entry.tweener) {
        // Nothing to wait for: finish at once so that the caller is not left waiting.
        DEBUG_LOG_ERROR("UITweener {0} has no tweener! {1}", entry.name, Name());
        OnFinished(&entry);
        return;
    }
    const UITweener* started = &entry;
    entry.Play([self = Engine::Ref<UITweenerContainer>(this), started] {
        if (UITweenerContainer* container = self.Get()) container->OnFinished(started);
    });
}

void UITweenerContainer::OnFinished(const UITweener* finished) {
    // A tweener keeps its last callback; one stopped with callback by someone
    // else after this container moved on must not end the container's play.
    if (!finished || finished != currentTweener) return;
    if (currentTweener->onFinished) {
        // Still current while it runs: a Play of the same name only replaces
        // the callback, another name is held and played below.
        Callback callback = currentTweener->onFinished;
        const UITweener* outer = finishing;
        finishing = currentTweener;
        callback();
        finishing = outer;
    }
    if (currentTweener != finished) return;  // the container was reset inside the callback
    if (UITweener* next = bufferedTweener) {
        bufferedTweener = nullptr;
        Begin(*next);
    } else {
        currentTweener = nullptr;
    }
}

void UITweenerContainer::SkipToEnd(std::string_view name) {
    if (UITweener* entry = Find(name)) entry->SkipToEnd();
}

void UITweenerContainer::Stop(std::string_view name) {
    if (UITweener* entry = (*this)[name]) entry->Stop();
}

void UITweenerContainer::StopAll() {
    for (const auto& entry : entries)
        if (entry->IsPlaying()) entry->Stop();
}

UITweenerContainer::UITweener* UITweenerContainer::GetCurrentPlaying() {
    for (const auto& entry : entries)
        if (entry->IsPlaying()) return entry.get();
    return nullptr;
}

} // namespace ZUNT::VR
