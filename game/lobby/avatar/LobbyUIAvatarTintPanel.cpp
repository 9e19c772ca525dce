/*
 * Turns presses, steps and drags in the tint window into calls on the tint selection, then
 * repaints the window. Refresh is the one place that paints: it reads the grid, the customizer's
 * avatar and the slider window, so a handler changes state first and calls it last. The panel
 * keeps no colour or slot of its own. Back works in two stages, first out of the sliders and then
 * out of the panel.
 */
#include "game/lobby/avatar/LobbyUIAvatarTintPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/avatar/AvatarCustomizer.h"
#include "game/lobby/avatar/LobbyUIAvatarCustomization.h"

namespace ZUNT::VR::Morv {

namespace {
// Scales bytes to the 0 to 1 range, so 255 becomes 1.0 and 51 becomes 0.2.
Engine::Color ToColor(const Color32& c) {
    return Engine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}
void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (Engine::SceneObject* o = object.Get()) o->SetActive(shown);
}
} // namespace

// The window object's own active flag is the only record of whether the sliders are open.
bool LobbyUIAvatarTintPanel::SlidersOpen() const { return sliderWindow && sliderWindow->ActiveSelf(); }

void LobbyUIAvatarTintPanel::Show() {
    SetShown(sliderWindow, false);
    // Slot 0 is chosen before Refresh, which paints the slot mark and the framed cell that this
    // call sets.
    if (LobbyUIAvatarTintSelection* tint = tintSelection.Get()) tint->SetTintIndex(0);
    Refresh();
    UI3DGroup::Show();
}

void LobbyUIAvatarTintPanel::OnAnimShowFinished() {
    // The item page's previews are not needed under the palette.
    if (AvatarCustomizer* customizer = AvatarCustomizer::Instance()) customizer->UnloadPreviewableItems({});
    Refresh();
    UI3DGroup::OnAnimShowFinished();
}

// Only paints and changes no tint, so handlers may call it even when they ignored the input.
void LobbyUIAvatarTintPanel::Refresh() {
    LobbyUIAvatarTintSelection* tint = tintSelection.Get();
    const LobbyUIAvatarTintGrid* grid = tint ? tint->tintGrid.Get() : nullptr;
    if (!tint || !grid) return;
    for (size_t i = 0; i < cellImages.size(); ++i) {
        const int cell = static_cast<int>(i);
        if (Engine::UI::Image* image = cellImages[i].Get())
            image->color = ToColor(cell == grid->SliderCellIndex() ? grid->SliderCellColor() : grid->tintColors[i]);
        if (i < cellFrames.size()) SetShown(cellFrames[i], cell == grid->SelectedCell());
    }
    const Avatar* avatar = AvatarCustomizer::Instance() ? AvatarCustomizer::Instance()->TargetAvatar() : nullptr;
    // Without an avatar the list is empty and the slot pictures below keep their colours.
    const std::vector<Color32> colors = avatar ? avatar->Parts().coverTintColors : std::vector<Color32>{};
    for (size_t k = 0; k < indexImages.size(); ++k) {
        if (Engine::UI::Image* image = indexImages[k].Get(); image && k < colors.size()) image->color = ToColor(colors[k]);
        if (k < indexMarks.size()) SetShown(indexMarks[k], static_cast<int>(k) == tint->SelectedTintIndex());
    }
    if (const LobbyUIAvatarTintSelectionSliderWindow* sliders = tint->sliderWindow.Get()) {
        const Color32& color = sliders->CurrentColor();
        // The index doubles as the channel number, so texts and bars must stand in the order red,
        // green, blue.
        for (size_t c = 0; c < valueTexts.size(); ++c) {
            const int value = LobbyUIAvatarTintSelectionSliderWindow::Channel(color, static_cast<Channel>(c));
            if (Engine::UI::Text* text = valueTexts[c].Get()) text->text = std::to_string(value);
            // Placed quietly: only the player's drag reports a change.
            if (UICanvasSlider* bar = sliderBars[c].Get()) bar->Set(static_cast<float>(value), false);
        }
        if (Engine::UI::Image* preview = colorPreviewImage.Get()) preview->color = ToColor(color);
    }
}

void LobbyUIAvatarTintPanel::OnCellSelected(int cell) {
    if (LobbyUIAvatarTintSelection* tint = tintSelection.Get()) tint->OnTintButtonSelected(cell);
}

void LobbyUIAvatarTintPanel::OnCellDeselected() {
    if (LobbyUIAvatarTintSelection* tint = tintSelection.Get()) tint->OnTintButtonDeselected();
}

void LobbyUIAvatarTintPanel::OnCellPressed(int cell) {
    LobbyUIAvatarTintSelection* tint = tintSelection.Get();
    if (!tint || !Interactable()) return;
    tint->OnTintButtonPressed(cell);
    // The selection has just loaded the slot's colour into the sliders, so the Refresh below fills
    // the bars with it.
    if (tint->tintGrid && cell == tint->tintGrid->SliderCellIndex()) SetShown(sliderWindow, true);
    Refresh();
}

void LobbyUIAvatarTintPanel::OnIndexButtonPressed(int slot) {
    if (LobbyUIAvatarTintSelection* tint = tintSelection.Get(); tint && Interactable()) tint->SetTintIndex(slot);
    Refresh();
}

void LobbyUIAvatarTintPanel::OnStep(Channel channel, bool increment) {
    LobbyUIAvatarTintSelection* tint = tintSelection.Get();
    LobbyUIAvatarTintSelectionSliderWindow* sliders = tint ? tint->sliderWindow.Get() : nullptr;
    if (!sliders || !SlidersOpen()) return;
    // ChangeValue returns the whole colour after the step, and that is tried on the avatar at
    // once.
    tint->OnSliderChanged(sliders->ChangeValue(channel, increment));
    Refresh();
}

void LobbyUIAvatarTintPanel::OnBarMoved(Channel channel, float value) {
    LobbyUIAvatarTintSelection* tint = tintSelection.Get();
    LobbyUIAvatarTintSelectionSliderWindow* sliders = tint ? tint->sliderWindow.Get() : nullptr;
    if (!sliders || !SlidersOpen() || !std::isfinite(value)) return;
    // Clamped before rounding, so the integer is always in byte range: 127.6 gives 128 and 300
    // gives 255.
    tint->OnSliderChanged(sliders->SetBarValue(channel, static_cast<int>(std::lround(std::clamp(value, 0.0f, 255.0f)))));
    Refresh();
}

void LobbyUIAvatarTintPanel::OnSliderReset() {
    if (LobbyUIAvatarTintSelection* tint = tintSelection.Get(); tint && SlidersOpen()) tint->OnSliderResetPressed();
    Refresh();
}

void LobbyUIAvatarTintPanel::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    LobbyUIAvatarTintSelection* tint = tintSelection.Get();
    // While the sliders are open, back ends here and the panel stays; a second back reaches the
    // lines below.
    if (SlidersOpen()) {
        // The slider colour is kept: committed, and the palette brought up to date.
        if (tint) tint->OnSliderCancelPressed();
        SetShown(sliderWindow, false);
        Refresh();
        return;
    }
    // Uncommitted tries are undone before the screen is told to hide the window.
    if (tint) tint->Close();
    if (LobbyUIAvatarCustomization* root = avatarCustomization.Get()) root->HideTintSelection();
}

} // namespace ZUNT::VR::Morv
