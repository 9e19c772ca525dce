#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/tween/OneShotTweenerGroup.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {

/// Named one-shot tweener groups of the controller guide panel: one per guide
/// event (its looping animation) or per button (its highlight).
class ControllerGuideTweenerContainer : public Engine::Component {
public:
    using Callback = std::function<void()>;

    struct TweenerWrapper {
        std::string name;
        Engine::Ref<OneShotTweenerGroup> tweener;
        /// The callback of the latest play (not scene data).
        Callback onFinished;
    };

    // --- scene data -----------------------------------------------------------
    /// The groups; names are unique.
    std::vector<TweenerWrapper> tweeners;

    // --- state ----------------------------------------------------------------
    /// Index into tweeners by name, built at creation.
    std::map<std::string, size_t, std::less<>> tweenerDic;

    /// Plays the named group forward, then calls back; a name not held does nothing.
    void Play(std::string_view name, Callback onFinished = {});
    /// Stops the named group without its callback; a name not held does nothing.
    void Stop(std::string_view name);
    void StopAll();
    /// Puts the named group back at its beginning; a name not held is an error.
    void ResetToBeggining(std::string_view name);
    void ResetToBegginingAll();
    /// The first group, in table order, that is playing; null when none.
    OneShotTweenerGroup* GetCurrentPlaying();
    /// The wrapper of that name; null, with an error, when there is none.
    TweenerWrapper* GetTweenerWrapper(std::string_view name);

protected:
    void OnCreate() override;
    /// Forgets the callbacks and switches every group off.
    void OnActivated() override;

private:
    TweenerWrapper* Find(std::string_view name);
};

} // namespace ZUNT::VR
