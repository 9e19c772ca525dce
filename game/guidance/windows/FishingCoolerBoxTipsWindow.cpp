#include "game/guidance/windows/FishingCoolerBoxTipsWindow.h"

namespace ZUNT::VR::Morv {

namespace {
/// Copies the callback first: it may hide the window, and a later show stores new ones.
void Run(const FishingCoolerBoxTipsWindow::Callback& callback) {
    if (!callback) return;
    FishingCoolerBoxTipsWindow::Callback call = callback;
    call();
}
} // namespace

void FishingCoolerBoxTipsWindow::Submit() { Run(onSubmit); }

void FishingCoolerBoxTipsWindow::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    Run(onCancel);
}

} // namespace ZUNT::VR::Morv
