#pragma once

#include "game/lobby/matching/LobbyMatchingState.h"

namespace ZUNT::VR::Morv {

/// No search: every event is ignored, the end of the service included.
class LobbyMatchingIdleState : public LobbyMatchingState {
public:
    using LobbyMatchingState::LobbyMatchingState;

    void OnNotifyMatchingEvent(MatchingEvent, const MatchingEventParameters&) override {}
};

} // namespace ZUNT::VR::Morv
