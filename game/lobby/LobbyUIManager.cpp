#include "game/lobby/LobbyUIManager.h"

#include <utility>

#include "framework/interaction/ui/UIManager.h"
#include "game/lobby/options/LobbyAnnotationWindow.h"
#include "game/lobby/options/LobbyContact.h"
#include "game/lobby/options/LobbyNotice.h"
#include "game/lobby/options/LobbyUIHelp.h"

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

void LobbyUIManager::ShowHelp(bool additive) { Show(help.Get(), additive); }

void LobbyUIManager::HideHelp() { Hide(help.Get(), {}, true); }

} // namespace ZUNT::VR::Morv
