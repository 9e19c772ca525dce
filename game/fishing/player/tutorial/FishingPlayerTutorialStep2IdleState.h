#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialStepIdleState.h"

namespace ZUNT::VR::Morv {

/// The second lesson's idle: until the player has once turned (by snaps) towards
/// the second destination, that turn is what the guide waits for; it then
/// comes to a new place behind a white fade and says so, once per match.
class FishingPlayerTutorialStep2IdleState : public FishingPlayerTutorialStepIdleState {
public:
    /// Facing the destination within this, flat, counts as turned towards it.
    static constexpr float FACING_ANGLE = 30.0f;

    FishingPlayerTutorialStep2IdleState(FishingPlayerStateMachine& machine, FishingPlayer& player)
        : FishingPlayerTutorialStepIdleState(machine, player, FishingPlayerStateMachine::State::TutorialStep2Teleport) {}
    std::string_view Name() const override { return "FishingPlayerTutorialStep2IdleState"; }
    void Tick() override;

    /// The turn has been noticed in this match.
    bool RotationNoticed() const { return rotationNoticed; }

private:
    bool rotationNoticed = false;
};

} // namespace ZUNT::VR::Morv
