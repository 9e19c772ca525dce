/*
 * Runs the stored callback once for each SetData, from the OK button or from cancel.
 */
#include "game/lobby/windows/LobbyEquipHintWindow.h"

#include <utility>

namespace ZUNT::VR::Morv {

void LobbyEquipHintWindow::SetData(Callback submitOk) { onSubmitOk = std::move(submitOk); }

void LobbyEquipHintWindow::OnSubmitOk() {
    // Emptied first, so the callback may call SetData itself.
    if (Callback ok = std::exchange(onSubmitOk, nullptr)) ok();
}

void LobbyEquipHintWindow::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    OnSubmitOk();
}

} // namespace ZUNT::VR::Morv
