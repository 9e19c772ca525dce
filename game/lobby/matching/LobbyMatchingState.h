#pragma once

#include "framework/core/statemachine/State.h"
#include "game/foundation/room/MatchingEvent.h"

namespace ZUNT::VR::Morv {

class LobbyMatchingStateMachine;

/// The base of the matching machine's states. Room events reach a state
/// through the area selection while it is current; by default only the end
/// of the service is heard.
class LobbyMatchingState : public ZUNT::VR::State<LobbyMatchingStateMachine> {
public:
    using State::State;

    virtual void Tick() {}
    /// END_SERVICE ends the matching; everything else is ignored.
    virtual void OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters);
};

} // namespace ZUNT::VR::Morv
