/*
 * Owns one object for each of the six fish states, maps enum values to those objects, and passes
 * ticks, fish commands and teardown to the current one. The objects are built once with the
 * machine and reused, so what a state keeps in its fields lasts until its next Enter resets it.
 * Before the first ChangeState there is no current state and the forwarding calls do nothing.
 */
#include "game/fishing/fish/FishingFishStateMachine.h"

#include "framework/core/Debug.h"
#include "game/fishing/fish/FishingFishBattleState.h"
#include "game/fishing/fish/FishingFishEscapeFromBaitState.h"
#include "game/fishing/fish/FishingFishHitState.h"
#include "game/fishing/fish/FishingFishIdleState.h"
#include "game/fishing/fish/FishingFishLandedState.h"
#include "game/fishing/fish/FishingFishTargetBaitState.h"

namespace ZUNT::VR::Morv {

const char* FishingFishStateMachine::ToString(State state) {
    switch (state) {
        case State::Idle: return "Idle";
        case State::Battle: return "Battle";
        case State::Landed: return "Landed";
        case State::TargetBait: return "TargetBait";
        case State::Hit: return "Hit";
        case State::EscapeFromBait: return "EscapeFromBait";
    }
    return "Unknown";
}

// Builds the states but enters none of them; ticks and commands have no effect until ChangeState
// is called.
FishingFishStateMachine::FishingFishStateMachine(FishingFish& fish)
    : fish(fish),
      idleState(std::make_unique<FishingFishIdleState>(*this, fish)),
      battleState(std::make_unique<FishingFishBattleState>(*this, fish)),
      landedState(std::make_unique<FishingFishLandedState>(*this, fish)),
      targetBaitState(std::make_unique<FishingFishTargetBaitState>(*this, fish)),
      hitState(std::make_unique<FishingFishHitState>(*this, fish)),
      escapeFromBaitState(std::make_unique<FishingFishEscapeFromBaitState>(*this, fish)) {}

// Defaulted here because unique_ptr needs the complete state types to delete them, and this file
// includes their headers.
FishingFishStateMachine::~FishingFishStateMachine() = default;

void FishingFishStateMachine::ChangeState(State state) {
    FishingFishState* next = nullptr;
    switch (state) {
        case State::Idle: next = idleState.get(); break;
        case State::Battle: next = battleState.get(); break;
        case State::Landed: next = landedState.get(); break;
        case State::TargetBait: next = targetBaitState.get(); break;
        case State::Hit: next = hitState.get(); break;
        case State::EscapeFromBait: next = escapeFromBaitState.get(); break;
    }
    // The qualified call reaches the base class function that takes a state pointer; the enum
    // version declared in this class hides it.
    if (next) StateMachine::ChangeState(next);
}

std::optional<FishingFishStateMachine::State> FishingFishStateMachine::Current() const {
    const FishingFishState* s = currentState;
    if (!s) return std::nullopt;
    if (s == idleState.get()) return State::Idle;
    if (s == battleState.get()) return State::Battle;
    if (s == landedState.get()) return State::Landed;
    if (s == targetBaitState.get()) return State::TargetBait;
    if (s == hitState.get()) return State::Hit;
    // The five other states are ruled out above, so only EscapeFromBait remains. A seventh state
    // would need its own test before this line.
    return State::EscapeFromBait;
}

bool FishingFishStateMachine::IsIdleSate() const { return currentState && currentState == idleState.get(); }
bool FishingFishStateMachine::IsBattleState() const { return currentState && currentState == battleState.get(); }
bool FishingFishStateMachine::IsLandedState() const { return currentState && currentState == landedState.get(); }

void FishingFishStateMachine::Tick() {
    // A state may call ChangeState inside its own Tick; the state it enters is first ticked on the
    // next call.
    if (currentState) currentState->Tick();
}

void FishingFishStateMachine::OnFishEventReceived(FishingFish::Command command, const Platform::RoomValue& parameters) {
    if (currentState) currentState->OnFishEventReceived(command, parameters);
}

void FishingFishStateMachine::OnTeardown() {
    if (currentState) currentState->OnTeardown();
}

} // namespace ZUNT::VR::Morv
