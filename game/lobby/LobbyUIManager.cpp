#include "game/lobby/LobbyUIManager.h"

#include <utility>

#include "framework/interaction/ui/UIManager.h"
#include "game/lobby/options/LobbyAnnotationWindow.h"
#include "game/lobby/options/LobbyContact.h"
#include "game/lobby/options/LobbyNotice.h"
#include "game/lobby/options/LobbyUIHelp.h"
#include "game/lobby/options/LobbyLanguageSetting.h"
#include "game/lobby/menu/LobbyAquariumLocationSelectUI.h"

namespace ZUNT::VR::Morv {

namespace {

void Show(UIGroup* group, bool additive, UIManager::Callback onFinished = {}) {
    if (!group) return;
    if (UIManager* ui = UIManager::Instance()) ui->ShowGroup(group, additive, std::move(onFinished));
}

void Hide(UIGroup* group, UIManager::Callback onFinished, bool returnToPreviousAdditiveGroup) {
    if (!group) return;
    if (UIManager* ui = UIManager::Instance()) ui->HideGroup(group, std::move(onFinished), returnToPreviousAdditiveGroup);
}

} // namespace

void LobbyUIManager::OnCreate() {
    if (LobbyNotice* window = notice.Get()) window->Initialize();
}

void LobbyUIManager::OnFirstFrame() {
    if (LobbyUIHelp* window = help.Get()) window->Initialize();
}

// --- loading ----------------------------------------------------------------------------

void LobbyUIManager::ShowLoadingWindow(Callback onShowFinished) { Show(loadingWindow.Get(), true, std::move(onShowFinished)); }

void LobbyUIManager::HideLoadingWindow(Callback onHideFinished, bool returnToPreviousAdditiveGroup) {
    Hide(loadingWindow.Get(), std::move(onHideFinished), returnToPreviousAdditiveGroup);
}

bool LobbyUIManager::IsActiveLoadingWindow() const {
    const LoadingWindow* window = loadingWindow.Get();
    const UIManager* groups = window ? UIManager::Instance() : nullptr;
    return groups && groups->ActiveGroup() == window;
}

// --- reading windows ----------------------------------------------------------------------

void LobbyUIManager::ShowNotice(bool additive, Callback onCancel, NoticeWindow::NoticeType noticeType) {
    LobbyNotice* window = notice.Get();
    if (!window) return;
    window->SetData(std::move(onCancel), noticeType);
    Show(window, additive);
}

void LobbyUIManager::HideNotice(Callback onFinished, bool returnToPreviousAdditiveGroup) {
    Hide(notice.Get(), std::move(onFinished), returnToPreviousAdditiveGroup);
}

void LobbyUIManager::ShowAnnotationWindow(bool additive, std::vector<std::shared_ptr<const MasterAnnotation>> masterAnnotationList,
                                          Callback onSubmitOk) {
    LobbyAnnotationWindow* window = annotationWindow.Get();
    if (!window) return;
    window->SetData(std::move(masterAnnotationList), std::move(onSubmitOk));
    Show(window, additive);
}

void LobbyUIManager::HideAnnotationWindow(Callback onHideFinished) { Hide(annotationWindow.Get(), std::move(onHideFinished), true); }

void LobbyUIManager::ShowContactWindow(bool additive, Callback onCancel, int id) {
    LobbyContact* window = contact.Get();
    if (!window) return;
    window->SetData(std::move(onCancel), id);
    Show(window, additive);
}

void LobbyUIManager::HideContactWindow(Callback onFinishHide) { Hide(contact.Get(), std::move(onFinishHide), true); }

void LobbyUIManager::ShowHelp(bool additive) {
    ShowOptionBackCover();
    Show(help.Get(), additive);
}

void LobbyUIManager::HideHelp() {
    HideOptionBackCover();
    Hide(help.Get(), {}, true);
}

// --- options ----------------------------------------------------------------------------

void LobbyUIManager::ShowOptionSetting(LobbyOption::Handlers handlers, int language, const std::string& userId,
                                       const std::string& applicatoinVersion, int currentBgmVolume, int currentSeVolume,
                                       int currentVoiceVolume, int maxVolume) {
    LobbyOption* window = optionSetting.Get();
    if (!window) return;
    window->SetData(std::move(handlers), language, userId, applicatoinVersion, currentBgmVolume, currentSeVolume,
                    currentVoiceVolume, maxVolume);
    window->CoverBackScreen(false);
    Show(window, false);
}

void LobbyUIManager::HideOptionSetting(Callback onFinished) { Hide(optionSetting.Get(), std::move(onFinished), false); }

void LobbyUIManager::ShowOptionBackCover() {
    if (LobbyOption* window = optionSetting.Get()) window->CoverBackScreen(true);
}

void LobbyUIManager::HideOptionBackCover() {
    if (LobbyOption* window = optionSetting.Get()) window->CoverBackScreen(false);
}

void LobbyUIManager::ShowLanguageSetting(Callback onCancel, std::function<void(int language)> onSubmitLanguage, int language) {
    LobbyLanguageSetting* window = languageSetting.Get();
    if (!window) return;
    window->SetData(std::move(onCancel), std::move(onSubmitLanguage), language);
    Show(window, true);
}

void LobbyUIManager::HideLanguageSetting(Callback onFinished, bool returnToPreviousAdditiveGroup) {
    Hide(languageSetting.Get(), std::move(onFinished), returnToPreviousAdditiveGroup);
}

// --- aquarium counter ---------------------------------------------------------------------

void LobbyUIManager::ShowAquariumLocationSelect(Callback onSelectRiver, Callback onSelectSea, Callback onSubmitCounterButtonLeft,
                                                Callback onSubmitCounterButtonRight, Callback onShowFinished) {
    LobbyAquariumLocationSelectUI* window = aquariumLocationSelect.Get();
    if (!window) return;
    window->onSelectRiver = std::move(onSelectRiver);
    window->onSelectSea = std::move(onSelectSea);
    window->SetCounterButton(std::move(onSubmitCounterButtonLeft), std::move(onSubmitCounterButtonRight));
    Show(window, false, std::move(onShowFinished));
}

void LobbyUIManager::HideAquariumLocationSelect() { Hide(aquariumLocationSelect.Get(), {}, false); }

void LobbyUIManager::LockAquariumLocationSelect() {
    if (LobbyAquariumLocationSelectUI* window = aquariumLocationSelect.Get()) window->SetNoninteractable();
}

} // namespace ZUNT::VR::Morv
