#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

/// The two arrow buttons of a counter's window: the left one turns the
/// turntable back, the right one on. Their hint labels are folded away
/// (scaled to zero) whenever new callbacks are set.
class LobbyCounterButton : public Engine::Component {
public:
    using Callback = std::function<void()>;

    // --- scene data -------------------------------------------------------------
    Engine::Ref<Engine::SceneObject> leftText;
    Engine::Ref<Engine::SceneObject> rightText;

    Callback onSubmitButtonLeft;
    Callback onSubmitButtonRight;

    void SetData(Callback onSubmitLeft, Callback onSubmitRight);
    /// Bound to the left arrow.
    void OnSubmitLeft();
    /// Bound to the right arrow.
    void OnSubmitRight();
};

} // namespace ZUNT::VR::Morv
