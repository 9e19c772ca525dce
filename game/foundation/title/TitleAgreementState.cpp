/*
 * Decides on entry whether the player still has to agree, and if so hands this state's handlers to
 * the agreement window. Accepting or rejecting changes the state; the two document buttons only
 * lay a notice over the window, and cancelling it brings the player back to the same choice.
 */
#include "game/foundation/title/TitleAgreementState.h"

#include "game/foundation/title/TitleStateMachine.h"
#include "game/foundation/title/TitleUIManager.h"
#include "game/foundation/userdata/UserDataManager.h"

namespace ZUNT::VR::Morv {

void TitleAgreementState::Enter() {
    TitleState::Enter();
    UserDataManager* userData = UserDataManager::Instance();
    if (userData && userData->Player().IsAcceptAgreement()) {
        // Returning here keeps the window from opening for a player whose acceptance is already
        // stored.
        owner.ChangeState(TitleStateMachine::TitleState::GoToNext);
        return;
    }
    if (TitleUIManager* ui = TitleUIManager::Instance())
        ui->ShowAgreement(Bind(&TitleAgreementState::OnAcceptAgreement), Bind(&TitleAgreementState::OnRejectAgreement),
                          Bind(&TitleAgreementState::OnSubmitPrivacyPolicy), Bind(&TitleAgreementState::OnSubmiTermsOfServicet));
}

void TitleAgreementState::OnSubmitPrivacyPolicy() {
    if (TitleUIManager* ui = TitleUIManager::Instance())
        ui->ShowNotice(true, Bind(&TitleAgreementState::OnCancelNotice), NoticeWindow::NoticeType::PrivacyPolicy);
}

void TitleAgreementState::OnSubmiTermsOfServicet() {
    if (TitleUIManager* ui = TitleUIManager::Instance())
        ui->ShowNotice(true, Bind(&TitleAgreementState::OnCancelNotice), NoticeWindow::NoticeType::TermsOfService);
}

void TitleAgreementState::OnCancelNotice() {
    if (TitleUIManager* ui = TitleUIManager::Instance()) ui->HideNotice({}, true);
}

void TitleAgreementState::OnAcceptAgreement() {
    if (UserDataManager* userData = UserDataManager::Instance()) {
        // The flag is set before Save so that the saved document contains it, and both come before
        // the state change that leaves the title. The next run then skips the window.
        userData->Player().IsAcceptAgreement(true);
        userData->Save();
    }
    owner.ChangeState(TitleStateMachine::TitleState::GoToNext);
}

void TitleAgreementState::OnRejectAgreement() { owner.ChangeState(TitleStateMachine::TitleState::Reload); }

} // namespace ZUNT::VR::Morv
