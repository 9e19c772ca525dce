/*
 * Keeps both states as members for the machine's lifetime, so a state object is reused and must
 * reset its own leftovers between catches.
 */
#pragma once

#include "framework/core/statemachine/StateMachine.h"
#include "game/fishing/drone/FishingDroneCatchFishState.h"
#include "game/fishing/drone/FishingDroneIdleState.h"

namespace ZUNT::VR::Morv {

class FishingDrone;

class FishingDroneStateMachine : public ZUNT::VR::StateMachine<FishingDroneState, FishingDroneStateMachine> {
public:
    enum class State : int { Idle = 0, CatchFish = 1 };

    // Both states store the drone by reference, so the drone must outlive this machine.
    explicit FishingDroneStateMachine(FishingDrone& drone) : idleState(*this, drone), catchFishState(*this, drone) {}
    /// Any value but Idle and CatchFish does nothing.
    void ChangeState(State state);
    FishingDroneIdleState idleState;
    FishingDroneCatchFishState catchFishState;
};

} // namespace ZUNT::VR::Morv
