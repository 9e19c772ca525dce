#pragma once

#include <functional>

#include "framework/core/scene/SingletonComponent.h"
#include "game/foundation/title/TitleAgreement.h"
#include "game/foundation/title/TitleControllerStandby.h"
#include "game/foundation/title/TitleLogo.h"
#include "game/foundation/title/TitleLogoSplash.h"
#include "game/foundation/title/TitleNotice.h"
#include "game/foundation/ui/NoticeWindow.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

/// The root of every title window, and the one way the title's states open
/// and close them: the windows through the scene's UI manager, the splash and
/// the logo by switching their own objects.
class TitleUIManager : public ZUNT::VR::SingletonComponent<TitleUIManager> {
public:
    using Callback = std::function<void()>;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<TitleNotice> titleNotice;
    Engine::Ref<TitleAgreement> titleAgreement;
    Engine::Ref<TitleControllerStandby> controllerStandby;
    Engine::Ref<TitleLogoSplash> logoSplash;
    Engine::Ref<TitleLogo> logo;

    /// The notice of that type over (additive) or instead of the current window.
    void ShowNotice(bool additive, Callback onCancel, NoticeWindow::NoticeType noticeType);
    void HideNotice(Callback onHideFinished, bool returnToPreviousAdditiveGroup);
    void ShowAgreement(Callback onAccept, Callback onReject, Callback onSubmitPrivacyPolicy, Callback onSubmitTermsOfService);
    /// Offered; the agreement window stays up after a choice until the scene changes.
    void HideAgreement();
    void ShowControllerStandby(Callback onShowFinished);
    void HideControllerStandby(Callback onHideFinished);
    void ShowLogoSplash(Callback onShowSplashFinished);
    void HideLogoSplash();
    void ShowLogo(Callback onShowFinished);
    /// Offered; the logo stays up behind the later windows until the scene changes.
    void HideLogo();

protected:
    /// Hides the splash and the logo.
    void OnFirstFrame() override;
};

} // namespace ZUNT::VR::Morv
