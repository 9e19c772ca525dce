#pragma once

#include "game/lobby/matching/LobbyMatchingState.h"

namespace ZUNT::VR::Morv {

/// The room is decided: every member publishes its seat, and the master
/// starts the match once the seats are distinct.
class LobbyMatchingDecideState : public LobbyMatchingState {
public:
    /// The master repeats the start at most this often, so it never floods the room service.
    static constexpr double CMD_START_INTERVAL_SECONDS = 1.0;

    using LobbyMatchingState::LobbyMatchingState;

    void Enter() override;
    void Tick() override;
    void OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters) override;

    /// Every member holds a seat of its own.
    static bool HasDistinctSeats(const std::vector<Platform::RoomMember>& members);

private:
    /// Unscaled time of the last start sent; negative before the first.
    double lastStartSentAt = -1.0;
};

} // namespace ZUNT::VR::Morv
