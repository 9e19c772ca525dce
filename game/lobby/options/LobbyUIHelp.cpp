/*
 * Leads between the help's title list and the page laid over it. Both windows are looked up by
 * name and set up once; a list button then arrives at ShowContentWindow, and the cancel presses of
 * the two windows come back through HideContentWindow and Close.
 */
#include "game/lobby/options/LobbyUIHelp.h"

#include "framework/core/Debug.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/options/LobbyUIHelpContentWindow.h"
#include "game/lobby/options/LobbyUIHelpItemWindow.h"

namespace ZUNT::VR::Morv {

void LobbyUIHelp::Initialize() {
    itemWindow = dynamic_cast<LobbyUIHelpItemWindow*>(Window(ITEM_WINDOW_NAME));
    contentWindow = dynamic_cast<LobbyUIHelpContentWindow*>(Window(CONTENT_WINDOW_NAME));
    if (!itemWindow || !contentWindow) {
        DEBUG_LOG_ERROR("The help has no {0} or {1} window", ITEM_WINDOW_NAME, CONTENT_WINDOW_NAME);
        return;
    }
    itemWindow->Initialize();
    contentWindow->Initialize();
}

void LobbyUIHelp::ShowContentWindow(int helpId) {
    LobbyUIHelpContentWindow* content = contentWindow.Get();
    if (!content) return;
    // Cleared first because SetHelpId leaves the texts alone when the id has no page, and the
    // previous page would then stay on view.
    content->ClearText();
    content->SetHelpId(helpId);
    ShowWindow(content, true);
}

void LobbyUIHelp::HideContentWindow() {
    if (LobbyUIHelpContentWindow* content = contentWindow.Get()) HideWindow(content, true, nullptr);
}

void LobbyUIHelp::Close() {
    if (LobbyUIManager* ui = LobbyUIManager::Instance()) ui->HideHelp();
}

void LobbyUIHelp::OnAnimShowFinished() {
    UICanvasGroup::OnAnimShowFinished();
    if (LobbyUIHelpItemWindow* items = itemWindow.Get()) items->ShowScrollContent();
}

} // namespace ZUNT::VR::Morv
