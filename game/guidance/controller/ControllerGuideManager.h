#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/scene/SingletonComponent.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "framework/core/tween/UITweenerContainer.h"
#include "game/guidance/controller/ControllerGuideTweenerContainer.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

class ControllerGuideLabel;

/// The tutorial's floating panel that shows which controller button to use:
/// for a named guide event a title, a label on that button, an animated
/// highlight of the button and a looping event animation with its sound.
class ControllerGuideManager : public ZUNT::VR::SingletonComponent<ControllerGuideManager> {
public:
    using Callback = std::function<void()>;

    /// The names are also those of the button highlight groups.
    enum class ButtonType { None = 0, Touchpad = 1, TouchpadLeft = 2, TouchpadRight = 3, App = 4, Home = 5 };
    static std::string_view ButtonTypeName(ButtonType type);

    /// One guide event (scene data).
    struct ControllerGuideSettings {
        std::string eventName;
        ButtonType enableButtonType = ButtonType::None;
        /// Interface text of the title; 0 hides the title.
        int titleTextId = 0;
        /// Interface text of the button label; 0 or less shows no label.
        int buttonTextId = 0;
        /// The long-press variant of the label.
        bool longTap = false;
        /// Played with each round of the event animation; empty for none.
        std::string soundEventName;
    };

    // --- scene data -----------------------------------------------------------
    std::vector<ControllerGuideSettings> settings;
    /// The panel shown and hidden; a child of this object.
    Engine::Ref<Engine::SceneObject> panel;
    Engine::Ref<Engine::UI::Text> titleText;
    Engine::Ref<ControllerGuideLabel> touchpadLabel, touchpadLeftLabel, touchpadRightLabel, appButtonLabel, homeButtonLabel;
    Engine::Ref<ControllerGuideLabel> touchpadLabelLong, touchpadLeftLabelLong, touchpadRightLabelLong, appButtonLabelLong,
        homeButtonLabelLong;
    /// "Show" and "Hide".
    Engine::Ref<UITweenerContainer> tweenerContainer;
    /// One group per guide event name.
    Engine::Ref<ControllerGuideTweenerContainer> eventTweenerContainer;
    /// One group per button type name.
    Engine::Ref<ControllerGuideTweenerContainer> buttonColorTweenerContainer;
    /// "PlayOnShow" and the events' sounds.
    Engine::Ref<SoundEventContainer> soundEventContainer;

    // --- state ----------------------------------------------------------------
    /// By event name; a later entry of a name replaces an earlier one.
    std::map<std::string, ControllerGuideSettings, std::less<>> settingDictionary;
    std::string currentEventName;
    Callback onShowFinish;
    Callback onHideFinish;

    /// Shows the guide of the event at the anchor, turned as the anchor is.
    void Show(Engine::Transform* anchor, std::string_view eventName, Callback onFinish);
    /// Shows the guide of the event at the position; onFinish once it is up and its animation runs.
    /// A hide under way is ended first (its callback runs then), so the panel stays up.
    void Show(const Engine::Vector3& position, std::string_view eventName, Callback onFinish);
    /// Ends the event animation, hides the panel, and calls back a frame after it has gone.
    void Hide(Callback onFinish);
    bool IsActive() const;

    void PlayButtonAnimation(ButtonType type);
    void StopButtonAnimation(ButtonType type);
    void ResetButtonAnimation(ButtonType type);
    void StopAndResetAllButtonAnimation();
    /// Starts the event's looping animation (and its sound each round); it loops until stopped.
    void PlayEventAnimation(std::string eventName, std::string soundEventName);
    void StopEventAnimation(std::string_view eventName);

    /// The settings of the current event; null when it has none.
    const ControllerGuideSettings* GetCurrentSetting() const;
    ControllerGuideLabel* GetGuideLabel(ButtonType type, bool longTap) const;
    /// Turns the panel about the vertical axis to face the position.
    void LookAtOnlyY(const Engine::Vector3& position);

protected:
    void OnCreate() override;

private:
    std::array<ControllerGuideLabel*, 10> AllLabels() const;
    void PostSound(std::string_view name);
    void OnShowTweenFinished();
    void OnHideTweenFinished();
    Engine::Routine DeactivateNextFrame();
    Engine::Routine PlayEventAnimationNextFrame(std::string eventName, std::string soundEventName);

    /// The deferred start of the next round, when one is waiting.
    Engine::RoutineHandle nextRound;
    /// A hide is under way (its tween or the frame before the panel goes); a show ends it.
    bool hiding = false;
    Engine::RoutineHandle deactivating;
};

} // namespace ZUNT::VR::Morv
