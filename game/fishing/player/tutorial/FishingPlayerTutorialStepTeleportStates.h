#pragma once

// Included by FishingPlayerStates.h after the teleport base; include that header to use these.

#include <string_view>

#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/player/FishingPlayerStates.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialSupport.h"
#include "platform/engine/MathTypes.h"

namespace ZUNT::VR::Morv {

/// The teleport of a lesson: the arc is on, and where the player lands is
/// seen on this client only until the last lesson, whose landing is the
/// fishing spot. A teleport that finds no landing surface (only the current
/// lesson's is there) fails back to the lesson's idle.
class FishingPlayerTutorialStepTeleportState : public FishingPlayerTeleportBaseState {
public:
    static constexpr float DRONE_MOVE_SECS = 0.5f;
    static constexpr float DRONE_TURN_SECS = 0.3f;

    FishingPlayerTutorialStepTeleportState(FishingPlayerStateMachine& machine, FishingPlayer& player,
                                           FishingPlayerStateMachine::State idleState, int leaveStep)
        : FishingPlayerTeleportBaseState(machine, player), idleState(idleState), leaveStep(leaveStep) {}

    void Enter() override;
    void Exit() override;
    void OnTeleportFailed() override;

protected:
    /// The arc on and the controller's pointer in hand; the common entry of every lesson's teleport.
    void EnablePointing();
    /// The first landing of this entry; later reports (a second release during the fade) are ignored.
    bool TakeLanding();
    /// The drone flies on to the lesson's destination, facing the player's new place, and lays
    /// the next lesson's marker and surface out when it arrives.
    void SendDroneOn(int nextStep, const Engine::Vector3& playerPosition);

    FishingPlayerTutorialSupport::EntryGuard guard;

private:
    FishingPlayerStateMachine::State idleState;
    int leaveStep;
    bool landed = false;
};

/// The first lesson's teleport: the guide changes as the arc finds or loses the landing surface.
class FishingPlayerTutorialStep1TeleportState : public FishingPlayerTutorialStepTeleportState {
public:
    FishingPlayerTutorialStep1TeleportState(FishingPlayerStateMachine& machine, FishingPlayer& player);
    std::string_view Name() const override { return "FishingPlayerTutorialStep1TeleportState"; }
    void Enter() override;
    void Tick() override;
    void OnTeleported(const Engine::Vector3& position) override;

private:
    /// The selection was valid last frame.
    bool selecting = false;
};

class FishingPlayerTutorialStep2TeleportState : public FishingPlayerTutorialStepTeleportState {
public:
    FishingPlayerTutorialStep2TeleportState(FishingPlayerStateMachine& machine, FishingPlayer& player);
    std::string_view Name() const override { return "FishingPlayerTutorialStep2TeleportState"; }
    void OnTeleported(const Engine::Vector3& position) override;
};

/// The last lesson's teleport: the landing is the player's fishing spot for every client, and the
/// fishing lessons follow.
class FishingPlayerTutorialStep3TeleportState : public FishingPlayerTutorialStepTeleportState {
public:
    FishingPlayerTutorialStep3TeleportState(FishingPlayerStateMachine& machine, FishingPlayer& player);
    std::string_view Name() const override { return "FishingPlayerTutorialStep3TeleportState"; }
    void Enter() override;
    void OnTeleported(const Engine::Vector3& position) override;
};

} // namespace ZUNT::VR::Morv
