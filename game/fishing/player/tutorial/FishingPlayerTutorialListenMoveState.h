#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerState.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialSupport.h"

namespace ZUNT::VR::Morv {

/// The tutorial's first state: the guide greets the new player, the drone
/// flies out to the first teleport destination and turns to the player, and
/// behind a white fade the first teleport lesson is laid out (the guide at its
/// first place, the light and the ground marker, the first landing surface).
class FishingPlayerTutorialListenMoveState : public FishingPlayerState {
public:
    /// The drone's flight out and its turns.
    static constexpr float DRONE_MOVE_SECS = 0.5f;
    static constexpr float DRONE_TURN_SECS = 0.3f;

    using FishingPlayerState::FishingPlayerState;
    std::string_view Name() const override { return "FishingPlayerTutorialListenMoveState"; }

    void Enter() override;
    void Exit() override;

private:
    void OnGreetingFinished();
    void OnDroneArrived();

    FishingPlayerTutorialSupport::EntryGuard guard;
};

} // namespace ZUNT::VR::Morv
