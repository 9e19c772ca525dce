#pragma once

#include <functional>
#include <string_view>

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

/// The tool box on the own-room counter that the options open from: its
/// animator opens and closes the lid and says when it is done, by the bound
/// finish hooks or by the clip's events "OpenFinish" and "CloseFinish".
class LobbyToolBox : public Engine::Component {
public:
    using Callback = std::function<void()>;

    /// The message by which the lid's clips say they are done.
    static constexpr std::string_view ANIMATION_EVENT_METHOD = "AnimationEvent";

    static int HASH_PARAM_TOOL_BOX_OPEN_TRIGGER();
    static int HASH_PARAM_TOOL_BOX_CLOSE_TRIGGER();

    // --- scene data -------------------------------------------------------------
    Engine::Ref<Engine::Animator> toolBoxAnimator;

    // --- state ------------------------------------------------------------------
    /// Kept after they run: a second finish runs them again.
    Callback onOpenFinished;
    Callback onCloseFinished;
    bool isAnimate = false;

    bool IsAnimate() const { return isAnimate; }

    void AnimateOpenToolBox(Callback onFinished);
    void AnimateCloseToolBox(Callback onFinished);
    void OnOpenFinished();
    void OnCloseFinished();
    /// The clip's event: "OpenFinish" or "CloseFinish"; anything else is ignored.
    void AnimationEvent(std::string_view message);

protected:
    /// Hears the lid's clip events.
    void OnCreate() override;
};

} // namespace ZUNT::VR::Morv
