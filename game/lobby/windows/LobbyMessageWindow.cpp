/*
 * Shows a message and runs its OK callback once, from the button or from cancel.
 */
#include "game/lobby/windows/LobbyMessageWindow.h"

#include <utility>

namespace ZUNT::VR::Morv {

void LobbyMessageWindow::SetText(const std::string& message) {
    if (Engine::UI::Text* label = text.Get()) label->text = message;
}

void LobbyMessageWindow::SelectOk() {
    // Emptied first, so the callback may set a new one.
    if (Callback ok = std::exchange(onSelectOk, nullptr)) ok();
}

void LobbyMessageWindow::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    SelectOk();
}

} // namespace ZUNT::VR::Morv
