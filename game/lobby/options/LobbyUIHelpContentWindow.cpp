/*
 * Puts the title and content of one help page into the window's texts. Initialize ties the window
 * to its LobbyUIHelp, which calls ClearText and SetHelpId before it shows the window. The scroll
 * content is switched on when the show animation ends and off again on cancel.
 */
#include "game/lobby/options/LobbyUIHelpContentWindow.h"

#include "framework/core/Debug.h"
#include "game/foundation/masterdata/MasterHelpCollection.h"
#include "game/lobby/options/LobbyUIHelp.h"

namespace ZUNT::VR::Morv {

void LobbyUIHelpContentWindow::Initialize() {
    // Null when the canvas group is not a LobbyUIHelp; a cancel press then skips
    // HideContentWindow.
    help = dynamic_cast<LobbyUIHelp*>(canvasGroup.Get());
    if (Engine::SceneObject* scroll = scrollContent.Get()) scroll->SetActive(false);
}

void LobbyUIHelpContentWindow::SetHelpId(int id) {
    helpId = id;
    UpdateText();
}

void LobbyUIHelpContentWindow::UpdateText() {
    const auto page = MasterHelpCollection::Get(helpId);
    // An unknown id leaves both texts as they are, so it is the caller's ClearText that keeps an
    // old page from showing.
    if (!page) {
        DEBUG_LOG_ERROR("Help page {0} is not in the master data", helpId);
        return;
    }
    if (Engine::UI::Text* title = titleText.Get()) title->text = page->title.ToString();
    if (Engine::UI::Text* content = contentText.Get()) content->text = page->content.ToString() + "\n";
}

void LobbyUIHelpContentWindow::ClearText() {
    if (Engine::UI::Text* title = titleText.Get()) title->text.clear();
    if (Engine::UI::Text* content = contentText.Get()) content->text.clear();
}

void LobbyUIHelpContentWindow::OnAnimShowFinished() {
    UICanvasWindow::OnAnimShowFinished();
    if (Engine::SceneObject* scroll = scrollContent.Get()) scroll->SetActive(true);
}

void LobbyUIHelpContentWindow::OnCancelPressed() {
    UICanvasWindow::OnCancelPressed();
    if (Engine::SceneObject* scroll = scrollContent.Get()) scroll->SetActive(false);
    if (LobbyUIHelp* group = help.Get()) group->HideContentWindow();
}

} // namespace ZUNT::VR::Morv
