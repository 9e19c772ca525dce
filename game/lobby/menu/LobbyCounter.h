#pragma once

#include <functional>

#include "game/lobby/LobbyStateMachine.h"
#include "platform/engine/Component.h"

namespace ZUNT::VR::Morv {

/// One counter of the lobby's turntable. It names the lobby state that opens
/// when it comes to the front, and hears the turn's steps: a counter may hold
/// the turn back (PrepareExit) until it has closed up, and animates on the
/// way in and out.
class LobbyCounter : public Engine::Component {
public:
    using Callback = std::function<void()>;

    // --- scene data -------------------------------------------------------------
    LobbyStateMachine::LobbyState targetState = LobbyStateMachine::LobbyState::FishingMapSelect;

    LobbyStateMachine::LobbyState TargetState() const { return targetState; }

    /// Runs onFinish once the counter is ready to turn away; at once here.
    virtual void PrepareExit(Callback onFinish) {
        if (onFinish) onFinish();
    }
    virtual void OnStartEnterAnimation() {}
    virtual void OnFinishEnterAnimation() {}
    virtual void OnStartExitAnimation() {}
    virtual void OnFinishExitAnimation() {}
};

} // namespace ZUNT::VR::Morv
