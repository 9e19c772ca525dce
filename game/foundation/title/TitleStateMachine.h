#pragma once

#include <memory>

#include "framework/core/statemachine/StateMachine.h"
#include "game/foundation/title/TitleState.h"

namespace ZUNT::VR::Morv {

class TitleInitialState;
class TitleGoToNextState;
class TitleReloadState;
class TitleLogoState;
class TitleAgreementState;
class TitleCheckControllerState;

/// The title's flow: Initial, then (after the fade-in) Logo, CheckController,
/// Agreement and GoToNext, or Reload after a rejection of the terms. It holds
/// one state object per value, made up front.
class TitleStateMachine : public ZUNT::VR::StateMachine<Morv::TitleState, TitleStateMachine> {
    using Base = ZUNT::VR::StateMachine<Morv::TitleState, TitleStateMachine>;

public:
    enum class TitleState { Initial = 0, Logo = 1, Agreement = 2, CheckController = 3, GoToNext = 4, Reload = 5 };

    TitleStateMachine();
    ~TitleStateMachine() override;
    TitleStateMachine(const TitleStateMachine&) = delete;
    TitleStateMachine& operator=(const TitleStateMachine&) = delete;

    /// Changes to the state object of that value; a value outside the enumeration is ignored.
    /// No guard against the current state; a state may change the machine inside its own Enter.
    void ChangeState(TitleState state);
    using Base::ChangeState;

    /// The per-frame step of the current state.
    void Tick();

    /// The state object of a value, or null for a value outside the enumeration.
    Morv::TitleState* StateOf(TitleState state) const;

    std::unique_ptr<TitleInitialState> initialState;
    std::unique_ptr<TitleLogoState> logoState;
    std::unique_ptr<TitleAgreementState> agreementState;
    std::unique_ptr<TitleGoToNextState> goToState;
    std::unique_ptr<TitleReloadState> reloadState;
    std::unique_ptr<TitleCheckControllerState> checkControllerState;
};

} // namespace ZUNT::VR::Morv
