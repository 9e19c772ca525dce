/*
 * Lists the help pages as buttons and turns a press into the id of the page to open. Initialize
 * builds helpList first and the buttons from it, so a button's index is also its page's place in
 * helpList. A press goes to LobbyUIHelp, which opens the content window.
 */
#include "game/lobby/options/LobbyUIHelpItemWindow.h"

#include "game/foundation/masterdata/MasterHelpCollection.h"
#include "game/lobby/options/LobbyUIHelp.h"
#include "game/lobby/options/LobbyUIHelpItemGrid.h"

namespace ZUNT::VR::Morv {

void LobbyUIHelpItemWindow::Initialize() {
    help = dynamic_cast<LobbyUIHelp*>(canvasGroup.Get());
    helpList.clear();
    if (auto all = MasterHelpCollection::GetAllList())
        for (const auto& page : *all)
            if (page) helpList.push_back(page);
    if (LobbyUIHelpItemGrid* grid = itemGrid.Get()) {
        grid->SetDimensions(1, static_cast<int>(helpList.size()));
        // The callback keeps a Ref and asks it for the window at each press, so it does nothing
        // when the window no longer resolves.
        Engine::Ref<LobbyUIHelpItemWindow> self(this);
        grid->GenerateButtons(this, [self](int index) {
            if (LobbyUIHelpItemWindow* w = self.Get()) w->OnHelpItemButtonPressed(index);
        });
        // Has to follow GenerateButtons, since it fills the buttons the grid already holds.
        grid->SetHelpItems(helpList);
    }
    if (Engine::SceneObject* scroll = scrollContent.Get()) scroll->SetActive(false);
}

void LobbyUIHelpItemWindow::OnHelpItemButtonPressed(int index) {
    if (index < 0 || index >= static_cast<int>(helpList.size()) || !helpList[static_cast<size_t>(index)]) return;
    if (LobbyUIHelp* group = help.Get()) group->ShowContentWindow(helpList[static_cast<size_t>(index)]->id);
}

void LobbyUIHelpItemWindow::ShowScrollContent() {
    if (Engine::SceneObject* scroll = scrollContent.Get()) scroll->SetActive(true);
}

void LobbyUIHelpItemWindow::OnAnimShowFinished() {
    UICanvasWindow::OnAnimShowFinished();
    ShowScrollContent();
}

void LobbyUIHelpItemWindow::OnCancelPressed() {
    UICanvasWindow::OnCancelPressed();
    if (Engine::SceneObject* scroll = scrollContent.Get()) scroll->SetActive(false);
    if (LobbyUIHelp* group = help.Get()) group->Close();
}

} // namespace ZUNT::VR::Morv
