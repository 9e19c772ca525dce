#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/player/FishingPlayerTeleportBaseState.h"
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

} // namespace ZUNT::VR::Morv
