/*
 * Turns the enum value into the address of a member state and lets the base class switch.
 */
#include "game/fishing/drone/FishingDroneStateMachine.h"

namespace ZUNT::VR::Morv {

void FishingDroneStateMachine::ChangeState(State state) {
    switch (state) {
    case State::Idle: StateMachine::ChangeState(&idleState); break;
    case State::CatchFish: StateMachine::ChangeState(&catchFishState); break;
    }
}

} // namespace ZUNT::VR::Morv
