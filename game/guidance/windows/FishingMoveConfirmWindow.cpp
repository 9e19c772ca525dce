#include "game/guidance/windows/FishingMoveConfirmWindow.h"

namespace ZUNT::VR::Morv {

namespace {
/// Copies the callback first: it may hide the window, and a later show stores new ones.
void Run(const FishingMoveConfirmWindow::Callback& callback) {
    if (!callback) return;
    FishingMoveConfirmWindow::Callback call = callback;
    call();
}
} // namespace

void FishingMoveConfirmWindow::Submit() { Run(onSubmit); }

void FishingMoveConfirmWindow::Cancel() { Run(onCancel); }

void FishingMoveConfirmWindow::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    Run(onCancel);
}

} // namespace ZUNT::VR::Morv
