#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {
class OneShotTweenerGroup;
}

namespace ZUNT::VR::Morv {

/// A small marker of the fish scene: shown with its show animation, it hides
/// itself with its hide animation once, duration seconds after it was shown.
/// It shows only once until Reset.
class FishingFishNoticeMarker : public Engine::Component {
public:
    using Action = std::function<void()>;

    // --- scene data ---
    Engine::Ref<OneShotTweenerGroup> showTweener;
    Engine::Ref<OneShotTweenerGroup> hideTweener;
    /// Seconds the marker stays before it hides itself.
    float duration = 3.0f;

    /// Shows the marker and plays its show animation, then onFinish; nothing when already shown since the last Reset.
    void Show(Action onFinish = {});
    /// Plays the hide animation, then hides the object and calls onFinish. The
    /// marker still counts as shown.
    void Hide(Action onFinish = {});
    /// The next Show shows again.
    void Reset() { shown = false; }

    bool IsShown() const { return shown; }
    float ElapsedTime() const { return elapsedTime; }

protected:
    void OnCreate() override;
    void Tick() override;

private:
    float elapsedTime = 0.0f;
    bool shown = false;
};

} // namespace ZUNT::VR::Morv
