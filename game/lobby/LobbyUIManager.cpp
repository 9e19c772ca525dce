#include "game/lobby/LobbyUIManager.h"

#include "framework/interaction/ui/UIManager.h"

namespace ZUNT::VR::Morv {

void LobbyUIManager::OnCreate() {}

void LobbyUIManager::OnFirstFrame() {}

void LobbyUIManager::ShowLoadingWindow(Callback onShowFinished) {
    LoadingWindow* window = loadingWindow.Get();
    UIManager* ui = window ? UIManager::Instance() : nullptr;
    if (ui) ui->ShowGroup(window, true, std::move(onShowFinished));
}

void LobbyUIManager::HideLoadingWindow(Callback onHideFinished, bool returnToPreviousAdditiveGroup) {
    LoadingWindow* window = loadingWindow.Get();
    UIManager* ui = window ? UIManager::Instance() : nullptr;
    if (ui) ui->HideGroup(window, std::move(onHideFinished), returnToPreviousAdditiveGroup);
}

bool LobbyUIManager::IsActiveLoadingWindow() const {
    const LoadingWindow* window = loadingWindow.Get();
    UIManager* ui = UIManager::HasInstance() ? UIManager::Instance() : nullptr;
    return window && ui && ui->ActiveGroup() == window;
}

} // namespace ZUNT::VR::Morv
