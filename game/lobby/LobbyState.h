#pragma once

#include <string_view>

#include "framework/core/statemachine/State.h"
#include "game/foundation/room/MatchingEvent.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

class LobbyManager;
class LobbyStateMachine;
class MatchingManager;

/// The base of every lobby screen flow, owned by the lobby state machine. A
/// state hears matching events exactly while it is current: Enter registers
/// its handler and Exit removes it, so every override of Enter or Exit calls
/// these first.
class LobbyState : public ZUNT::VR::State<LobbyStateMachine> {
public:
    explicit LobbyState(LobbyStateMachine& machine);
    ~LobbyState() override;

    void Enter() override;
    void Exit() override;
    /// The per-frame step while current; overrides call this first.
    virtual void Tick() {}
    /// A matching event while this state is current.
    virtual void OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters);

protected:
    /// Taken when the state is made.
    Engine::Ref<LobbyManager> lobbyManager;

    /// For a screen the lobby does not have yet: one error, then back to the
    /// lobby's default menu (staying put when this state is that menu).
    void LeaveUnbuiltScreen(std::string_view screenName);

private:
    /// Where the handler was registered, so that it is removed from there.
    Engine::Ref<MatchingManager> registeredWith;
};

} // namespace ZUNT::VR::Morv
