#pragma once

// Included by FishingPlayerStates.h after the idle state; include that header to use these.

#include <string_view>

#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/player/FishingPlayerStates.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialSupport.h"
#include "platform/engine/MathTypes.h"

namespace ZUNT::VR::Morv {

/// The idle of a teleport lesson: the player stands as in idle and may turn in
/// snaps, but not cast, open the menu or leave; holding confirm starts the
/// lesson's teleport. Turns and moves here re-seat the player on this client only.
class FishingPlayerTutorialStepIdleState : public FishingPlayerIdleState {
public:
    FishingPlayerTutorialStepIdleState(FishingPlayerStateMachine& machine, FishingPlayer& player,
                                       FishingPlayerStateMachine::State teleportState)
        : FishingPlayerIdleState(machine, player), teleportState(teleportState) {}

    void Enter() override;
    void Tick() override;
    /// Snap turns are the lesson's own: the turn sound, and the seat follows locally.
    void OnRotated(const Engine::Vector3& position) override;
    void OnTeleported(const Engine::Vector3& position) override;

protected:
    /// Confirm held: the lesson's teleport; true when it started.
    bool StartTeleportOnHold();

    FishingPlayerTutorialSupport::EntryGuard guard;

private:
    FishingPlayerStateMachine::State teleportState;
};

/// The first teleport lesson's idle: the guide shows the long press and asks for it.
class FishingPlayerTutorialStep1IdleState : public FishingPlayerTutorialStepIdleState {
public:
    FishingPlayerTutorialStep1IdleState(FishingPlayerStateMachine& machine, FishingPlayer& player)
        : FishingPlayerTutorialStepIdleState(machine, player, FishingPlayerStateMachine::State::TutorialStep1Teleport) {}
    std::string_view Name() const override { return "FishingPlayerTutorialStep1IdleState"; }
    void Enter() override;
};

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

/// The third lesson's idle.
class FishingPlayerTutorialStep3IdleState : public FishingPlayerTutorialStepIdleState {
public:
    FishingPlayerTutorialStep3IdleState(FishingPlayerStateMachine& machine, FishingPlayer& player)
        : FishingPlayerTutorialStepIdleState(machine, player, FishingPlayerStateMachine::State::TutorialStep3Teleport) {}
    std::string_view Name() const override { return "FishingPlayerTutorialStep3IdleState"; }
};

} // namespace ZUNT::VR::Morv
