/*
 * Gives the title's states one place to show and hide its windows. The notice, agreement and
 * controller windows go through UIManager as groups, while the splash and logo are shown and
 * hidden directly. Each call looks its window up afresh and does nothing if it is gone.
 */
#include "game/foundation/title/TitleUIManager.h"

#include "framework/interaction/ui/UIManager.h"

namespace ZUNT::VR::Morv {

void TitleUIManager::OnFirstFrame() {
    // Both are initialised in the first frame, so they should not be shown before it.
    if (TitleLogoSplash* splash = logoSplash.Get()) splash->Initialize();
    if (TitleLogo* titleLogo = logo.Get()) titleLogo->Initialize();
}

void TitleUIManager::ShowNotice(bool additive, Callback onCancel, NoticeWindow::NoticeType noticeType) {
    TitleNotice* notice = titleNotice.Get();
    if (!notice) return;
    // The type and cancel action are set before the group is shown, so the window opens on the
    // right notice.
    notice->SetData(std::move(onCancel), noticeType);
    if (UIManager* ui = UIManager::Instance()) ui->ShowGroup(notice, additive);
}

void TitleUIManager::HideNotice(Callback onHideFinished, bool returnToPreviousAdditiveGroup) {
    TitleNotice* notice = titleNotice.Get();
    // UIManager is looked up only if the notice exists, so one test covers both. If either is
    // missing, onHideFinished is dropped without being called.
    UIManager* ui = notice ? UIManager::Instance() : nullptr;
    if (ui) ui->HideGroup(notice, std::move(onHideFinished), returnToPreviousAdditiveGroup);
}

void TitleUIManager::ShowAgreement(Callback onAccept, Callback onReject, Callback onSubmitPrivacyPolicy,
                                   Callback onSubmitTermsOfService) {
    TitleAgreement* agreement = titleAgreement.Get();
    if (!agreement) return;
    agreement->SetData(std::move(onAccept), std::move(onReject), std::move(onSubmitPrivacyPolicy), std::move(onSubmitTermsOfService));
    // Shown as a non-additive group, unlike the notice, whose caller chooses.
    if (UIManager* ui = UIManager::Instance()) ui->ShowGroup(agreement, false);
}

void TitleUIManager::HideAgreement() {
    TitleAgreement* agreement = titleAgreement.Get();
    UIManager* ui = agreement ? UIManager::Instance() : nullptr;
    if (ui) ui->HideGroup(agreement);
}

void TitleUIManager::ShowControllerStandby(Callback onShowFinished) {
    TitleControllerStandby* standby = controllerStandby.Get();
    UIManager* ui = standby ? UIManager::Instance() : nullptr;
    // Without the window or UIManager the callback does not run, so a flow waiting for it does not
    // advance.
    if (ui) ui->ShowGroup(standby, false, std::move(onShowFinished));
}

void TitleUIManager::HideControllerStandby(Callback onHideFinished) {
    TitleControllerStandby* standby = controllerStandby.Get();
    UIManager* ui = standby ? UIManager::Instance() : nullptr;
    if (ui) ui->HideGroup(standby, std::move(onHideFinished), false);
}

void TitleUIManager::ShowLogoSplash(Callback onShowSplashFinished) {
    TitleLogoSplash* splash = logoSplash.Get();
    if (!splash) return;
    // Stored before Show, so it is in place even if showing ends at once; it replaces the callback
    // of an earlier call.
    splash->onShowFinished = std::move(onShowSplashFinished);
    splash->Show();
}

void TitleUIManager::HideLogoSplash() {
    if (TitleLogoSplash* splash = logoSplash.Get()) splash->Hide();
}

void TitleUIManager::ShowLogo(Callback onShowFinished) {
    TitleLogo* titleLogo = logo.Get();
    if (!titleLogo) return;
    // Same order as for the splash: the callback first, then Show.
    titleLogo->onShowFinished = std::move(onShowFinished);
    titleLogo->Show();
}

void TitleUIManager::HideLogo() {
    if (TitleLogo* titleLogo = logo.Get()) titleLogo->Hide();
}

} // namespace ZUNT::VR::Morv
