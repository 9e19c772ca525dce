#pragma once

#include <functional>
#include <string>

#include "framework/core/sound/SoundEventContainer.h"
#include "framework/core/tween/UITweenerContainer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// A line of text that stands in front of the player for a while and closes by
/// itself (the bait ran out, the default bait is on). It can be shown again
/// after it closed; a new show restarts the wait and replaces the callback.
class FishingGeneralNotificationWindow : public Engine::Component {
public:
    using Callback = std::function<void()>;

    static constexpr const char* SHOW = "Show";
    static constexpr const char* HIDE = "Hide";

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Text> text;
    /// With the entries "Show" and "Hide".
    Engine::Ref<UITweenerContainer> tweenerContainer;
    /// With the event "Show".
    Engine::Ref<SoundEventContainer> soundEventContainer;

    Callback onClosed;

    void SetString(const std::string& message);
    /// Shows the window; after duration seconds it hides itself, and onClosed runs once it is hidden.
    void Show(float duration, Callback closed);
    /// Plays "Hide"; at its end the window deactivates and onClosed runs.
    void Hide();

private:
    Engine::Routine HideAfter(float duration);
    void OnHidden();

    Engine::RoutineHandle hideRoutine;
};

} // namespace ZUNT::VR::Morv
