/*
 * Shows the private room id for confirmation and lets the player type a new one on a keypad. Both
 * windows get their id and callbacks through SetData, which replaces the earlier ones, and pass
 * button presses on to those callbacks if they are set. A key press goes from
 * LobbyEditCharacterInput to the editor, where changes of the id end in SetId, which redraws the
 * text and the OK colour. The editor keeps its own copy of the id and hands it out only through
 * OK.
 */
#include "game/lobby/rooms/LobbyRoomIdWindows.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "framework/core/Debug.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

namespace {

/// The id goes into the room's name on the service: letters and digits only.
bool IsIdCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Exactly one of the two is visible: the id while it has characters, the placeholder while it is
// empty.
void ShowId(const std::string& id, const Engine::Ref<Engine::UI::Text>& idText, const Engine::Ref<Engine::SceneObject>& emptyIdText) {
    if (Engine::UI::Text* text = idText.Get()) {
        text->text = id;
        text->Owner().SetActive(!id.empty());
    }
    if (Engine::SceneObject* empty = emptyIdText.Get()) empty->SetActive(id.empty());
}

} // namespace

// --- confirmation ----------------------------------------------------------------------------

void LobbyConfirmRoomId::SetData(const std::string& id, Callback reset, Callback ok, Callback edit, Callback cancel) {
    ShowId(id, idText, emptyIdText);
    onSubmitReset = std::move(reset);
    onSubmitOk = std::move(ok);
    onSubmitEdit = std::move(edit);
    onCancel = std::move(cancel);
}

void LobbyConfirmRoomId::OnSubmitReset() {
    if (onSubmitReset) onSubmitReset();
}
void LobbyConfirmRoomId::OnSubmitOk() {
    if (onSubmitOk) onSubmitOk();
}
void LobbyConfirmRoomId::OnSubmitEdit() {
    if (onSubmitEdit) onSubmitEdit();
}
void LobbyConfirmRoomId::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    if (onCancel) onCancel();
}

// --- editor ------------------------------------------------------------------------------------

void LobbyEditRoomId::SetData(const std::string& value, std::function<void()> cancel, std::function<void(const std::string&)> ok) {
    // Stored before the id is checked, so that cancel and OK also work when the check below
    // returns early.
    onSubmitCancel = std::move(cancel);
    onSubmitOk = std::move(ok);
    // A shorter id such as "ab12" passes and can be completed, though OK refuses it until it has
    // six characters. The log shows at most 16 characters of a refused one.
    if (value.size() > ID_MAX_DIGIT || !std::all_of(value.begin(), value.end(), IsIdCharacter)) {
        DEBUG_LOG_WARNING("The saved room id \"{0}\" is not one the keypad can type; editing starts empty", value.substr(0, 16));
        SetId("");
        return;
    }
    SetId(value);
}

// Keeps the id, its display and the OK colour in step; assigning id directly would leave the
// window showing the old state.
void LobbyEditRoomId::SetId(std::string value) {
    id = std::move(value);
    ShowId(id, idText, emptyIdText);
    if (Engine::UI::Image* image = okButtonImage.Get()) image->color = CanSubmit() ? enableButtonColor : disableButtonColor;
}

void LobbyEditRoomId::OnSubmitCharacter(const std::string& character) {
    // A seventh character is dropped silently.
    if (id.size() >= ID_MAX_DIGIT) return;
    if (character.size() != 1 || !IsIdCharacter(character[0])) {
        DEBUG_LOG_WARNING("A room id key typed \"{0}\"; only one letter or digit per key is taken", character.substr(0, 16));
        return;
    }
    SetId(id + character);
}

void LobbyEditRoomId::OnSubmitClear() { SetId(""); }

void LobbyEditRoomId::OnSubmitErase() {
    if (!id.empty()) SetId(id.substr(0, id.size() - 1));
}

void LobbyEditRoomId::OnSubmitCancel() {
    if (onSubmitCancel) onSubmitCancel();
}

void LobbyEditRoomId::OnSubmitOk() {
    // The grey image is only a look and the press still arrives here, so the length is checked
    // again: three characters do nothing, none or six are handed over.
    if (CanSubmit() && onSubmitOk) onSubmitOk(id);
}

void LobbyEditRoomId::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    // The controller's cancel ends in the same callback as the cancel button.
    OnSubmitCancel();
}

void LobbyEditCharacterInput::OnSubmit() {
    if (LobbyEditRoomId* editor = editRoomId.Get()) editor->OnSubmitCharacter(character);
}

} // namespace ZUNT::VR::Morv
