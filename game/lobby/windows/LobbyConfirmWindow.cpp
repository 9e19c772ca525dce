/*
 * Answers a yes/no question once; both buttons and the cancel press take their callback through
 * TakeAnswer.
 */
#include "game/lobby/windows/LobbyConfirmWindow.h"

#include <utility>

namespace ZUNT::VR::Morv {

void LobbyConfirmWindow::SetText(const std::string& question) {
    if (Engine::UI::Text* label = text.Get()) label->text = question;
}

LobbyConfirmWindow::Callback LobbyConfirmWindow::TakeAnswer(bool yes) {
    // Both callbacks are emptied before the chosen one runs, so an answer that sets up this window
    // again keeps its new callbacks.
    Callback chosen = std::exchange(yes ? onSelectYes : onSelectNo, nullptr);
    (yes ? onSelectNo : onSelectYes) = nullptr;
    return chosen;
}

void LobbyConfirmWindow::SelectYes() {
    if (Callback answer = TakeAnswer(true)) answer();
}

void LobbyConfirmWindow::SelectNo() {
    if (Callback answer = TakeAnswer(false)) answer();
}

void LobbyConfirmWindow::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    SelectNo();
}

} // namespace ZUNT::VR::Morv
