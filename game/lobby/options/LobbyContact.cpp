/*
 * Fills in the id text and keeps a cancel action that is emptied before it runs, so a repeated
 * press finds nothing to call.
 */
#include "game/lobby/options/LobbyContact.h"

#include <string>
#include <utility>

namespace ZUNT::VR::Morv {

void LobbyContact::SetData(Callback cancel, int id) {
    if (Engine::UI::Text* text = idText.Get()) text->text = std::to_string(id);
    onCancel = std::move(cancel);
}

void LobbyContact::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    if (Callback cancel = std::exchange(onCancel, nullptr)) cancel();
}

} // namespace ZUNT::VR::Morv
