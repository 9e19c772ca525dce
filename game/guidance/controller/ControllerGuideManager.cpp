/*
 * Runs one controller guide at a time, keyed by the current event name, which links the settings,
 * the event animation and the later clean-up. A show places the panel, fills title and label,
 * restarts the button highlight and plays the show tween; when that ends, the event animation
 * starts and loops through its own finish callback. A hide stops the loop, plays the hide tween,
 * resets the highlight and switches the panel off a frame later. Tween callbacks hold a reference
 * to the manager and check it, so they do nothing once it is gone.
 */
#include "game/guidance/controller/ControllerGuideManager.h"

#include <cmath>
#include <utility>

#include "framework/core/Debug.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "game/guidance/controller/ControllerGuideLabel.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

// The strings are lookup keys into the highlight container, so they must match its group names
// exactly. They are literals, so the returned view stays valid.
std::string_view ControllerGuideManager::ButtonTypeName(ButtonType type) {
    switch (type) {
    case ButtonType::None: return "None";
    case ButtonType::Touchpad: return "Touchpad";
    case ButtonType::TouchpadLeft: return "TouchpadLeft";
    case ButtonType::TouchpadRight: return "TouchpadRight";
    case ButtonType::App: return "App";
    case ButtonType::Home: return "Home";
    }
    // Reached only by a value outside the enumeration, which then counts as no button.
    return "None";
}

void ControllerGuideManager::OnCreate() {
    if (Engine::SceneObject* p = panel.Get()) p->SetActive(false);
    for (ControllerGuideLabel* label : AllLabels())
        if (label) label->Hide();
    settingDictionary.clear();
    // Entries are copied, so changes to the settings list after creation do not reach the lookups.
    for (const ControllerGuideSettings& setting : settings) settingDictionary.insert_or_assign(setting.eventName, setting);
}

// Unset references come back as null, so callers check each entry.
std::array<ControllerGuideLabel*, 10> ControllerGuideManager::AllLabels() const {
    return {touchpadLabel.Get(),     touchpadLeftLabel.Get(),     touchpadRightLabel.Get(),     appButtonLabel.Get(),
            homeButtonLabel.Get(),   touchpadLabelLong.Get(),     touchpadLeftLabelLong.Get(),  touchpadRightLabelLong.Get(),
            appButtonLabelLong.Get(), homeButtonLabelLong.Get()};
}

ControllerGuideLabel* ControllerGuideManager::GetGuideLabel(ButtonType type, bool longTap) const {
    switch (type) {
    case ButtonType::None: return nullptr;
    case ButtonType::Touchpad: return (longTap ? touchpadLabelLong : touchpadLabel).Get();
    case ButtonType::TouchpadLeft: return (longTap ? touchpadLeftLabelLong : touchpadLeftLabel).Get();
    case ButtonType::TouchpadRight: return (longTap ? touchpadRightLabelLong : touchpadRightLabel).Get();
    case ButtonType::App: return (longTap ? appButtonLabelLong : appButtonLabel).Get();
    case ButtonType::Home: return (longTap ? homeButtonLabelLong : homeButtonLabel).Get();
    }
    return nullptr;
}

// The pointer refers into the dictionary and holds only while that entry stays there.
const ControllerGuideManager::ControllerGuideSettings* ControllerGuideManager::GetCurrentSetting() const {
    auto it = settingDictionary.find(currentEventName);
    return it == settingDictionary.end() ? nullptr : &it->second;
}

bool ControllerGuideManager::IsActive() const {
    const Engine::SceneObject* p = panel.Get();
    return p && p->ActiveSelf();
}

void ControllerGuideManager::PostSound(std::string_view name) {
    SoundEventContainer* sounds = soundEventContainer.Get();
    if (!sounds) return;
    if (SoundEvent* sound = (*sounds)[name]) sound->PostEvent();
}

void ControllerGuideManager::Show(Engine::Transform* anchor, std::string_view eventName, Callback onFinish) {
    if (!anchor) {
        DEBUG_LOG_ERROR("The guide {0} has no anchor to show at", eventName);
        return;
    }
    // Rotation is set here because the position overload leaves it untouched.
    if (Engine::SceneObject* p = panel.Get()) p->GetTransform().SetRotation(anchor->Rotation());
    Show(anchor->Position(), eventName, std::move(onFinish));
}

void ControllerGuideManager::Show(const Engine::Vector3& position, std::string_view eventName, Callback onFinish) {
    if (hiding) {
        // Otherwise the old hide would take the new guide down with it a moment later.
        hiding = false;
        // Stopping the tween and the waiting routine covers both stages of a hide, since either
        // one may be pending when the new show arrives.
        if (UITweenerContainer* tweens = tweenerContainer.Get()) tweens->Stop("Hide");
        StopRoutine(deactivating);
        deactivating = {};
        // The callback is taken out before it runs, so it is called once and may set a new one. It
        // runs before the new event name is stored.
        Callback hidden = std::exchange(onHideFinish, nullptr);
        if (hidden) hidden();
    }
    currentEventName = std::string(eventName);
    if (Engine::SceneObject* p = panel.Get()) {
        p->GetTransform().SetPosition(position);
        p->SetActive(true);
    }
    PostSound("PlayOnShow");

    // Stands in for an event without settings: no title, no label and no button, yet the panel
    // still opens and onFinish is still called.
    static const ControllerGuideSettings NO_SETTINGS;
    const ControllerGuideSettings* setting = GetCurrentSetting();
    if (!setting) {
        DEBUG_LOG_ERROR("No controller guide settings for {0}", eventName);
        setting = &NO_SETTINGS;
    }
    if (Engine::UI::Text* title = titleText.Get()) {
        title->Owner().SetActive(setting->titleTextId != 0);
        if (setting->titleTextId != 0) title->text = SystemStringsUtils::GetString(setting->titleTextId);
    }
    for (ControllerGuideLabel* label : AllLabels())
        if (label) label->Hide();
    // Both label sets were hidden just before, so at most one label is visible afterwards, even
    // when the last guide used the other length.
    if (ControllerGuideLabel* label = GetGuideLabel(setting->enableButtonType, setting->longTap); label && setting->buttonTextId > 0) {
        label->SetText(SystemStringsUtils::GetString(setting->buttonTextId));
        label->Show();
    }
    // The previous guide may have been replaced without finishing a hide, so its highlight could
    // still be running or left half way.
    StopAndResetAllButtonAnimation();
    PlayButtonAnimation(setting->enableButtonType);

    // Stored before the tween starts, because the finish handler reads it and runs directly when
    // there is no tween.
    onShowFinish = std::move(onFinish);
    Engine::Ref<ControllerGuideManager> self(this);
    UITweenerContainer* tweens = tweenerContainer.Get();
    const bool animated = tweens && tweens->Play("Show", [self] {
        if (ControllerGuideManager* manager = self.Get()) manager->OnShowTweenFinished();
    });
    // A panel without its show tween is up at once.
    if (!animated) OnShowTweenFinished();
}

void ControllerGuideManager::OnShowTweenFinished() {
    const ControllerGuideSettings* setting = GetCurrentSetting();
    // The event animation starts before the callback, so a callback that hides the guide at once
    // finds a running animation to stop.
    PlayEventAnimation(currentEventName, setting ? setting->soundEventName : std::string());
    // Moved out and cleared first, so a callback that shows another guide can store its own
    // without losing it here.
    Callback callback = std::move(onShowFinish);
    onShowFinish = nullptr;
    if (callback) callback();
}

void ControllerGuideManager::Hide(Callback onFinish) {
    // Stays set through the tween and the extra frame, so a show at either stage knows it has to
    // cancel the hide.
    hiding = true;
    onHideFinish = std::move(onFinish);
    // Uses the name stored by the last show, which is the one its loop was started under.
    StopEventAnimation(currentEventName);
    Engine::Ref<ControllerGuideManager> self(this);
    UITweenerContainer* tweens = tweenerContainer.Get();
    const bool animated = tweens && tweens->Play("Hide", [self] {
        if (ControllerGuideManager* manager = self.Get()) manager->OnHideTweenFinished();
    });
    if (!animated) OnHideTweenFinished();
}

void ControllerGuideManager::OnHideTweenFinished() {
    // Resetting a name the container lacks logs an error, so guides without a button skip this
    // clean-up.
    if (const ControllerGuideSettings* setting = GetCurrentSetting(); setting && setting->enableButtonType != ButtonType::None) {
        StopButtonAnimation(setting->enableButtonType);
        ResetButtonAnimation(setting->enableButtonType);
        if (ControllerGuideLabel* label = GetGuideLabel(setting->enableButtonType, setting->longTap)) label->Hide();
    }
    // The handle is kept so that a show during this one frame can cancel the switch-off.
    deactivating = StartRoutine(DeactivateNextFrame());
}

Engine::Routine ControllerGuideManager::DeactivateNextFrame() {
    co_await Engine::NextFrame();
    // Both the flag and the panel are settled before the callback runs. A callback that shows the
    // next guide therefore is not taken for interrupting a hide, and its panel is not switched off
    // afterwards.
    hiding = false;
    if (Engine::SceneObject* p = panel.Get()) p->SetActive(false);
    Callback callback = std::move(onHideFinish);
    onHideFinish = nullptr;
    if (callback) callback();
}

void ControllerGuideManager::PlayButtonAnimation(ButtonType type) {
    if (ControllerGuideTweenerContainer* buttons = buttonColorTweenerContainer.Get()) buttons->Play(ButtonTypeName(type));
}

void ControllerGuideManager::StopButtonAnimation(ButtonType type) {
    if (ControllerGuideTweenerContainer* buttons = buttonColorTweenerContainer.Get()) buttons->Stop(ButtonTypeName(type));
}

void ControllerGuideManager::ResetButtonAnimation(ButtonType type) {
    if (ControllerGuideTweenerContainer* buttons = buttonColorTweenerContainer.Get())
        buttons->ResetToBeggining(ButtonTypeName(type));
}

void ControllerGuideManager::StopAndResetAllButtonAnimation() {
    if (ControllerGuideTweenerContainer* buttons = buttonColorTweenerContainer.Get()) {
        buttons->StopAll();
        buttons->ResetToBegginingAll();
    }
}

// Each round posts the sound, plays the group and calls this again from the finish callback. The
// names are taken by value because the callback needs them after the caller's strings may be gone.
// If the container has no group of that name, the sound plays once and no loop starts.
void ControllerGuideManager::PlayEventAnimation(std::string eventName, std::string soundEventName) {
    ControllerGuideTweenerContainer* events = eventTweenerContainer.Get();
    if (!events) return;
    if (!soundEventName.empty()) PostSound(soundEventName);
    Engine::Ref<ControllerGuideManager> self(this);
    // Tells an instant round from a real one. Started at frame 120 and finished at 120, the next
    // round waits for frame 121; finished at 150, it starts at once.
    const long long startFrame = GetWorld().time.frameCount;
    events->Play(eventName, [self, eventName, soundEventName, startFrame] {
        ControllerGuideManager* manager = self.Get();
        if (!manager) return;
        // A round that took no time starts the next one a frame later rather than at once, forever.
        if (manager->GetWorld().time.frameCount == startFrame) {
            // An object inactive in the hierarchy gets no deferred round, so the loop ends there.
            if (manager->Owner().ActiveInHierarchy())
                manager->nextRound = manager->StartRoutine(manager->PlayEventAnimationNextFrame(eventName, soundEventName));
            return;
        }
        manager->PlayEventAnimation(eventName, soundEventName);
    });
}

Engine::Routine ControllerGuideManager::PlayEventAnimationNextFrame(std::string eventName, std::string soundEventName) {
    co_await Engine::NextFrame();
    PlayEventAnimation(std::move(eventName), std::move(soundEventName));
}

void ControllerGuideManager::StopEventAnimation(std::string_view eventName) {
    // A round waiting for the next frame is cancelled too; stopping the group alone would let it
    // restart the animation.
    StopRoutine(nextRound);
    nextRound = {};
    if (ControllerGuideTweenerContainer* events = eventTweenerContainer.Get()) events->Stop(eventName);
}

void ControllerGuideManager::LookAtOnlyY(const Engine::Vector3& position) {
    Engine::SceneObject* p = panel.Get();
    if (!p) return;
    // With the panel at (1, 2, 1) and the target at (1, 5, 4), the difference (0, 3, 3) is
    // flattened to (0, 0, 3), so the panel turns without tilting.
    Engine::Vector3 direction = position - p->GetTransform().Position();
    direction.y = 0.0f;
    // A target straight above or below leaves no horizontal direction to face, so the present
    // rotation is kept.
    if (std::fabs(direction.x) < 1e-6f && std::fabs(direction.z) < 1e-6f) return;
    p->GetTransform().SetRotation(Engine::Math::LookRotation(direction));
}

} // namespace ZUNT::VR::Morv
