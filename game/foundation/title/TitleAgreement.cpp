#include "game/foundation/title/TitleAgreement.h"

namespace ZUNT::VR::Morv {

void TitleAgreement::SetData(Callback accept, Callback reject, Callback submitPrivacyPolicy, Callback submitTermsOfService) {
    onAccept = std::move(accept);
    onReject = std::move(reject);
    onSubmitPrivacyPolicy = std::move(submitPrivacyPolicy);
    onSubmitTermsOfService = std::move(submitTermsOfService);
}

// The window keeps its actions after a press: it stays up, and a second press
// reaches the flow again (which the scene's transitioner then refuses).
void TitleAgreement::OnAccept() {
    if (onAccept) onAccept();
}

void TitleAgreement::OnReject() {
    if (onReject) onReject();
}

void TitleAgreement::OnSubmitPrivacyPolicy() {
    if (onSubmitPrivacyPolicy) onSubmitPrivacyPolicy();
}

void TitleAgreement::OnSubmitTermsOfService() {
    if (onSubmitTermsOfService) onSubmitTermsOfService();
}

} // namespace ZUNT::VR::Morv
