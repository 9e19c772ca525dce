#include "game/lobby/options/LobbyNotice.h"

#include <utility>

namespace ZUNT::VR::Morv {

void LobbyNotice::Initialize() { Deactivate(); }

void LobbyNotice::SetData(Callback cancel, NoticeWindow::NoticeType noticeType) {
    onCancel = std::move(cancel);
    if (NoticeWindow* window = noticeWindow.Get()) window->SetData(noticeType);
}

void LobbyNotice::Show() {
    UI3DGroup::Show();
    if (NoticeWindow* window = noticeWindow.Get()) window->Show();
}

void LobbyNotice::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    PlaySE("PlayCancel");
    // Taken before it runs: a second press while the window hides does nothing.
    if (Callback cancel = std::exchange(onCancel, nullptr)) cancel();
}

} // namespace ZUNT::VR::Morv
