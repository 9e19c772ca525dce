/*
 * Owns one object per playable state and runs whichever is current. The constructor builds them
 * all up front, each stored twice: in the states table by enum value, and in a typed pointer used
 * for direct access and comparison. ChangeState looks the target up in the table and leaves the
 * transition to the base StateMachine. Step ticks the current state, and the skipUpdate flag
 * shared by the two keeps a state from ticking in the step right after it was entered from
 * outside.
 */
#include "game/fishing/player/FishingPlayerStateMachine.h"

#include "game/fishing/player/FishingPlayerStates.h"

namespace ZUNT::VR::Morv {

const char* FishingPlayerStateMachine::ToString(State state) {
    switch (state) {
        case State::Idle: return "Idle";
        case State::WaitHit: return "WaitHit";
        case State::Battle: return "Battle";
        case State::HookedFish: return "HookedFish";
        case State::SwitchDefaultBait: return "SwitchDefaultBait";
        case State::AwardingCeremony: return "AwardingCeremony";
        case State::Lock: return "Lock";
        case State::RodSelect: return "RodSelect";
        case State::BaitSelect: return "BaitSelect";
        case State::CheckCaughtFish: return "CheckCaughtFish";
        case State::FreeTeleport: return "FreeTeleport";
        case State::EasyTeleport: return "EasyTeleport";
        case State::Leave: return "Leave";
        case State::GlobalMenu: return "GlobalMenu";
        case State::TutorialListenMove: return "TutorialListenMove";
        case State::TutorialIdle: return "TutorialIdle";
        case State::TutorialListenCast: return "TutorialListenCast";
        case State::TutorialWaitHit: return "TutorialWaitHit";
        case State::TutorialBattle: return "TutorialBattle";
        case State::TutorialHookedFish: return "TutorialHookedFish";
        case State::TutorialListenTraining: return "TutorialListenTraining";
        case State::TutorialStep1Idle: return "TutorialStep1Idle";
        case State::TutorialStep1Teleport: return "TutorialStep1Teleport";
        case State::TutorialStep2Idle: return "TutorialStep2Idle";
        case State::TutorialStep2Teleport: return "TutorialStep2Teleport";
        case State::TutorialStep3Idle: return "TutorialStep3Idle";
        case State::TutorialStep3Teleport: return "TutorialStep3Teleport";
        case State::TutorialFirstCast: return "TutorialFirstCast";
        case State::TutorialFirstWaitHit: return "TutorialFirstWaitHit";
        case State::TutorialFirstBattle: return "TutorialFirstBattle";
        case State::TutorialBackToLobby: return "TutorialBackToLobby";
        case State::PrepareAwardingCeremony: return "PrepareAwardingCeremony";
    }
    // Reached only by a value outside the cases above, such as an integer cast to State.
    return "Unknown";
}

// Creates a state, files it under its enum value and returns it with its concrete type, so the
// caller can set fields on it. The table owns the object; slot is a plain pointer that stays valid
// as long as the table entry does.
template <class T>
T* FishingPlayerStateMachine::Make(State value, T*& slot) {
    auto made = std::make_unique<T>(*this, player);
    // Taken before the move below, which leaves made empty.
    slot = made.get();
    states[static_cast<size_t>(value)] = std::move(made);
    return slot;
}

// The order of these calls does not matter, since each object is placed by its enum value.
// FreeTeleport and TutorialListenTraining get no object, so GetState returns null for them.
FishingPlayerStateMachine::FishingPlayerStateMachine(FishingPlayer& player) : player(player) {
    Make(State::Idle, idleState);
    Make(State::WaitHit, waitHitState);
    Make(State::Battle, battleState);
    Make(State::HookedFish, hookedFishState);
    Make(State::SwitchDefaultBait, switchDefaultBaitState);
    Make(State::AwardingCeremony, awardingCeremonyState);
    Make(State::Lock, lockState);
    Make(State::RodSelect, rodSelectState);
    Make(State::BaitSelect, baitSelectState);
    Make(State::CheckCaughtFish, checkCaughtFishState);
    Make(State::EasyTeleport, easyTeleportState);
    Make(State::Leave, leaveState);
    Make(State::GlobalMenu, globalMenuState);
    Make(State::PrepareAwardingCeremony, prepareCeremonyState);
    Make(State::TutorialListenMove, tutorialListenMove);
    Make(State::TutorialListenCast, tutorialListenCast);
    Make(State::TutorialIdle, tutorialIdleState);
    Make(State::TutorialWaitHit, tutorialWaitHitState);
    Make(State::TutorialBattle, tutorialBattleState);
    Make(State::TutorialHookedFish, tutorialHookedFishState);
    Make(State::TutorialStep1Idle, tutorialStep1IdleState);
    Make(State::TutorialStep1Teleport, tutorialStep1TeleportState);
    Make(State::TutorialStep2Idle, tutorialStep2IdleState);
    Make(State::TutorialStep2Teleport, tutorialStep2TeleportState);
    Make(State::TutorialStep3Idle, tutorialStep3IdleState);
    Make(State::TutorialStep3Teleport, tutorialStep3TeleportState);
    // Make returns the concrete type, which is what makes isFirst reachable here.
    Make(State::TutorialFirstCast, tutorialFirstCastState)->isFirst = true;
    Make(State::TutorialFirstWaitHit, tutorialFirstWaitHitState);
    Make(State::TutorialFirstBattle, tutorialFirstBattleState);
    Make(State::TutorialBackToLobby, tutorialBackToLobby);
}

// Defaulted here, where FishingPlayerStates.h is included, because destroying a unique_ptr needs
// the complete type it points to.
FishingPlayerStateMachine::~FishingPlayerStateMachine() = default;

// Returns null both for a value outside the table and for one whose state was not built, so
// callers must check the result.
FishingPlayerState* FishingPlayerStateMachine::GetState(State state) const {
    const int value = static_cast<int>(state);
    if (value < 0 || value >= STATE_COUNT) return nullptr;
    return states[static_cast<size_t>(value)].get();
}

// Finds the enum value by searching the table for the current pointer, as the states do not carry
// their own value. Empty before the first state is entered.
std::optional<FishingPlayerStateMachine::State> FishingPlayerStateMachine::CurrentStateValue() const {
    if (!currentState) return std::nullopt;
    for (int value = 0; value < STATE_COUNT; ++value)
        if (states[static_cast<size_t>(value)].get() == currentState) return static_cast<State>(value);
    return std::nullopt;
}

void FishingPlayerStateMachine::ChangeState(State state) {
    // Set first, so a change nested inside an Enter or Exit leaves it set too.
    skipUpdate = true;
    FishingPlayerState* next = GetState(state);
    // A value without an object leaves the current state running, with no Exit or Enter called.
    if (!next) return;
    StateMachine::ChangeState(next);
}

// A change made between steps, for example by a received command, makes the next Step skip Tick,
// and the one after it ticks the new state.
void FishingPlayerStateMachine::Step() {
    if (currentState && !skipUpdate) currentState->Tick();
    // Cleared after the Tick, so a change made inside a Tick is forgotten here and the new state
    // ticks in the very next Step.
    skipUpdate = false;
}

// Counts the two tutorial variants as well as the normal state. The leading null test keeps an
// unset current state from matching an unset slot.
bool FishingPlayerStateMachine::IsWaitHitState() const {
    return currentState && (currentState == static_cast<FishingPlayerState*>(waitHitState) ||
                            currentState == static_cast<FishingPlayerState*>(tutorialWaitHitState) ||
                            currentState == static_cast<FishingPlayerState*>(tutorialFirstWaitHitState));
}

bool FishingPlayerStateMachine::IsAwardingCeremonyState() const {
    return currentState && currentState == static_cast<FishingPlayerState*>(awardingCeremonyState);
}

bool FishingPlayerStateMachine::IsPrepareAwardingCeremonyState() const {
    return currentState && currentState == static_cast<FishingPlayerState*>(prepareCeremonyState);
}

// Compares with the one normal Idle object, so the tutorial idle states do not count, unlike the
// tutorial variants in IsWaitHitState.
bool FishingPlayerStateMachine::IsIdleState() const {
    return currentState && currentState == static_cast<FishingPlayerState*>(idleState);
}

// Reaches every state that was built, not just the current one, so a state can let go of something
// it kept after its Exit. It calls no Exit and leaves the current state set.
void FishingPlayerStateMachine::Teardown() {
    for (auto& state : states)
        if (state) state->OnTeardown();
}

} // namespace ZUNT::VR::Morv
