#pragma once

#include "game/foundation/title/TitleState.h"

namespace ZUNT::VR::Morv {

/// Asks a new player once to accept the terms, with the terms of service and
/// the privacy policy readable in a notice over the agreement window; a player
/// who accepted before passes straight on.
class TitleAgreementState : public TitleState {
public:
    using TitleState::TitleState;

    void Enter() override;

    /// Stores the acceptance and leaves for the next scene.
    void OnAcceptAgreement();
    /// Reloads the title; nothing is stored.
    void OnRejectAgreement();
    void OnSubmitPrivacyPolicy();
    void OnSubmiTermsOfServicet();
    /// The cancel button in the notice: back to the agreement window.
    void OnCancelNotice();
};

} // namespace ZUNT::VR::Morv
