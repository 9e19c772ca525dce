#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/player/FishingPlayerIdleState.h"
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

} // namespace ZUNT::VR::Morv
