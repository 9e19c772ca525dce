/*
 * Runs the leave window's answers, each moving its stored callback out and emptying the slot
 * first, so the callback may store a new one meanwhile.
 */
#include "game/aquarium/AquariumLeaveWindow.h"

#include <utility>

namespace ZUNT::VR::Morv {

namespace {
void Run(AquariumLeaveWindow::Callback& stored) {
    AquariumLeaveWindow::Callback call = std::move(stored);
    stored = nullptr;
    if (call) call();
}
} // namespace

void AquariumLeaveWindow::Submit() {
    Run(onSubmit);
}

void AquariumLeaveWindow::Cancel() {
    Run(onCancel);
}

void AquariumLeaveWindow::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    Run(onCancel);
}

} // namespace ZUNT::VR::Morv
