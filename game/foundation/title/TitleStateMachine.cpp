/*
 * Maps each enumeration value to its prebuilt state object, so that changing state only swaps the
 * current one, and passes the frame tick to it.
 */
#include "game/foundation/title/TitleStateMachine.h"

#include "game/foundation/title/TitleAgreementState.h"
#include "game/foundation/title/TitleCheckControllerState.h"
#include "game/foundation/title/TitleGoToNextState.h"
#include "game/foundation/title/TitleInitialState.h"
#include "game/foundation/title/TitleLogoState.h"
#include "game/foundation/title/TitleReloadState.h"
#include "game/foundation/title/TitleState.h"

namespace ZUNT::VR::Morv {

// The states receive the machine while it is still being constructed, so their constructors may
// keep the reference but must not rely on its other states.
TitleStateMachine::TitleStateMachine()
    : initialState(std::make_unique<TitleInitialState>(*this)),
      logoState(std::make_unique<TitleLogoState>(*this)),
      agreementState(std::make_unique<TitleAgreementState>(*this)),
      goToState(std::make_unique<TitleGoToNextState>(*this)),
      reloadState(std::make_unique<TitleReloadState>(*this)),
      checkControllerState(std::make_unique<TitleCheckControllerState>(*this)) {}

TitleStateMachine::~TitleStateMachine() = default;

// Inside this class TitleState means the enumeration; the state base class needs the Morv::
// prefix.
Morv::TitleState* TitleStateMachine::StateOf(TitleState state) const {
    switch (state) {
    case TitleState::Initial: return initialState.get();
    case TitleState::Logo: return logoState.get();
    case TitleState::Agreement: return agreementState.get();
    case TitleState::CheckController: return checkControllerState.get();
    case TitleState::GoToNext: return goToState.get();
    case TitleState::Reload: return reloadState.get();
    }
    return nullptr;
}

void TitleStateMachine::ChangeState(TitleState state) {
    // A null result leaves the current state running.
    if (Morv::TitleState* next = StateOf(state)) Base::ChangeState(next);
}

void TitleStateMachine::Tick() {
    // Nothing is ticked while no state is current.
    if (Morv::TitleState* current = CurrentState()) current->Tick();
}

} // namespace ZUNT::VR::Morv
