/*
 * Chains two timed displays through callbacks: the end of the splash hides it and starts the logo,
 * and the end of the logo moves on to the controller check. No tick is involved.
 */
#include "game/foundation/title/TitleLogoState.h"

#include "game/foundation/title/TitleStateMachine.h"
#include "game/foundation/title/TitleUIManager.h"

namespace ZUNT::VR::Morv {

void TitleLogoState::Enter() {
    TitleState::Enter();
    if (TitleUIManager* ui = TitleUIManager::Instance()) ui->ShowLogoSplash(Bind(&TitleLogoState::OnShowSplashFinished));
}

void TitleLogoState::OnShowSplashFinished() {
    TitleUIManager* ui = TitleUIManager::Instance();
    if (!ui) return;
    ui->HideLogoSplash();
    ui->ShowLogo(Bind(&TitleLogoState::OnLogoShowFinished));
}

void TitleLogoState::OnLogoShowFinished() { owner.ChangeState(TitleStateMachine::TitleState::CheckController); }

} // namespace ZUNT::VR::Morv
