/*
 * Owns the title's state machine, starts it in the initial state and forwards ticks to it. Calls
 * made before Initialize do nothing.
 */
#include "game/foundation/title/TitleManager.h"

#include "game/foundation/title/TitleState.h"
#include "game/foundation/title/TitleStateMachine.h"

namespace ZUNT::VR::Morv {

TitleManager::TitleManager() = default;
// Defined where TitleStateMachine is a complete type, which std::unique_ptr needs to delete it.
TitleManager::~TitleManager() = default;

void TitleManager::Initialize() {
    stateMachine = std::make_unique<TitleStateMachine>();
    stateMachine->ChangeState(TitleStateMachine::TitleState::Initial);
}

void TitleManager::ChangeLogoState() {
    if (stateMachine) stateMachine->ChangeState(TitleStateMachine::TitleState::Logo);
}

void TitleManager::Tick() {
    if (stateMachine) stateMachine->Tick();
}

} // namespace ZUNT::VR::Morv
