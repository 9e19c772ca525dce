/*
 * Offers the choice between rod and bait and reports it through three callbacks. Initialize fills
 * the two preview cells, Show opens the group, and each button plays its sound before running its
 * callback. The window does not hide itself in the button handlers for rod and bait, so that is
 * left to the callbacks.
 */
#include "game/guidance/windows/FishingTackleSelectionModeSelectWindow.h"

#include "framework/core/sound/SoundEvent.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "game/guidance/windows/FishingBaitSelectListItem.h"
#include "game/guidance/windows/FishingRodSelectListItem.h"

namespace ZUNT::VR::Morv {

namespace {
/// Copies the callback first: it may hide the window, and a later caller may store new ones.
void Run(const FishingTackleSelectionModeSelectWindow::Callback& callback) {
    // Calling an empty std::function would throw, so an unset callback is skipped and the button
    // just makes its sound.
    if (!callback) return;
    FishingTackleSelectionModeSelectWindow::Callback call = callback;
    call();
}
} // namespace

void FishingTackleSelectionModeSelectWindow::Initialize(const MasterRod& rod, const BaitData& bait) {
    if (FishingRodSelectListItem* cell = rodItem.Get()) cell->SetData(rod);
    if (FishingBaitSelectListItem* cell = baitItem.Get()) cell->SetData(bait);
}

void FishingTackleSelectionModeSelectWindow::Show() {
    UI3DGroup::Show();
    Post(SHOW_SOUND);
}

void FishingTackleSelectionModeSelectWindow::OnSelectRod() {
    Post(SELECT_SOUND);
    Run(onSelectRod);
}

void FishingTackleSelectionModeSelectWindow::OnSelectBait() {
    Post(SELECT_SOUND);
    Run(onSelectBait);
}

void FishingTackleSelectionModeSelectWindow::OnCancelPressed() {
    // The group's own handling comes first and onCancel last, so the callback runs after the
    // window has finished its part.
    UI3DGroup::OnCancelPressed();
    Post(CANCEL_SOUND);
    Run(onCancel);
}

void FishingTackleSelectionModeSelectWindow::Post(std::string_view name) const {
    if (SoundEventContainer* sounds = soundEventContainer.Get())
        if (SoundEvent* event = (*sounds)[name]) event->PostEvent();
}

} // namespace ZUNT::VR::Morv
