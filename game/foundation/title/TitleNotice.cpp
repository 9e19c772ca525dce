/*
 * Forwards data and show calls to the inner notice window if the reference still resolves, the
 * group's own step going first on show and cancel.
 */
#include "game/foundation/title/TitleNotice.h"

namespace ZUNT::VR::Morv {

void TitleNotice::SetData(Callback cancel, NoticeWindow::NoticeType noticeType) {
    onCancel = std::move(cancel);
    if (NoticeWindow* window = noticeWindow.Get()) window->SetData(noticeType);
}

void TitleNotice::Show() {
    UI3DGroup::Show();
    if (NoticeWindow* window = noticeWindow.Get()) window->Show();
}

void TitleNotice::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    if (onCancel) onCancel();
}

} // namespace ZUNT::VR::Morv
