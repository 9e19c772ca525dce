#pragma once

#include <functional>

#include "framework/interaction/ui/UI3DGroup.h"

namespace ZUNT::VR::Morv {

/// The terms window: accept, reject, and the buttons that open the privacy
/// policy and the terms of service. Its buttons call the four actions (scene data).
class TitleAgreement : public ZUNT::VR::UI3DGroup {
public:
    using Callback = std::function<void()>;

    Callback onAccept;
    Callback onReject;
    Callback onSubmitPrivacyPolicy;
    Callback onSubmitTermsOfService;

    void SetData(Callback accept, Callback reject, Callback submitPrivacyPolicy, Callback submitTermsOfService);

    void OnAccept();
    void OnReject();
    void OnSubmitPrivacyPolicy();
    void OnSubmitTermsOfService();
};

} // namespace ZUNT::VR::Morv
