/*
 * Edits the colour of one tint slot of the cover, with the customizer holding both the tried and
 * the committed look. Every try goes through UpdateColor; a palette press or leaving the sliders
 * then commits it with SetCurrentAsBase, while deselecting, reset and Close go back to the base.
 * The grid tracks which cell is framed, and the slider window holds the colour being mixed. The
 * slot's colour is read back from the avatar each time, so the order of try, restore and read
 * matters throughout.
 */
#include "game/lobby/avatar/LobbyUIAvatarTintSelection.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Debug.h"
#include "game/avatar/Avatar.h"
#include "game/avatar/AvatarCustomizer.h"
#include "game/avatar/AvatarView.h"

namespace ZUNT::VR::Morv {

namespace {

const Avatar* CurrentAvatar() {
    const AvatarCustomizer* customizer = AvatarCustomizer::Instance();
    return customizer ? customizer->TargetAvatar() : nullptr;
}

// Returns a reference, so the same switch serves reading and writing a channel; blue is the
// default branch.
std::uint8_t& ChannelOf(Color32& color, LobbyUIAvatarTintSelectionSliderWindow::SliderColor channel) {
    switch (channel) {
        case LobbyUIAvatarTintSelectionSliderWindow::SliderColor::Red: return color.r;
        case LobbyUIAvatarTintSelectionSliderWindow::SliderColor::Green: return color.g;
        default: return color.b;
    }
}

} // namespace

// --- palette -------------------------------------------------------------------------------

void LobbyUIAvatarTintGrid::SelectGridItem(const Color32& color) {
    selectedCell = -1;
    // Stops before the slider cell, so that cell's own palette entry never matches; of two equal
    // colours the first is framed.
    for (int i = 0; i < SliderCellIndex(); ++i)
        if (tintColors[static_cast<size_t>(i)] == color) {
            selectedCell = i;
            break;
        }
    // Stored even when a palette cell matches, so the slider cell shows the edited colour in both
    // cases.
    sliderCellColor = color;
    // With five entries, a colour not among the first four frames cell 4. An empty palette leaves
    // -1.
    if (selectedCell < 0) selectedCell = SliderCellIndex();
}

// The pointer leads into tintColors and holds only as long as that vector is not changed.
const Color32* LobbyUIAvatarTintGrid::PaletteColor(int index) const {
    if (index < 0 || index >= SliderCellIndex()) {
        DEBUG_LOG_WARNING("Palette cell {0} is not one of the {1} tint colours; ignored", index, std::max(0, SliderCellIndex()));
        return nullptr;
    }
    return &tintColors[static_cast<size_t>(index)];
}

// --- sliders -------------------------------------------------------------------------------

int LobbyUIAvatarTintSelectionSliderWindow::Channel(const Color32& color, SliderColor channel) {
    // ChannelOf needs a colour it may modify, hence the copy.
    Color32 copy = color;
    return ChannelOf(copy, channel);
}

Color32 LobbyUIAvatarTintSelectionSliderWindow::ChangeValue(SliderColor channel, bool increment) {
    const int value = Channel(currentColor, channel);
    // The step is computed as int, so 0 minus 1 reaches the clamp as -1 and stays 0 instead of
    // wrapping to 255.
    return SetBarValue(channel, increment ? value + SLIDER_MOVEMENT_VALUE : value - SLIDER_MOVEMENT_VALUE);
}

Color32 LobbyUIAvatarTintSelectionSliderWindow::SetBarValue(SliderColor channel, int value) {
    ChannelOf(currentColor, channel) = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
    return currentColor;
}

int LobbyUIAvatarTintSelectionSliderWindow::BarValueAt(float localX, float barWidth) {
    // Written as a negated comparison so that a NaN width is turned away along with zero and
    // negative ones.
    if (!(barWidth > 0.0f) || !std::isfinite(localX)) return 0;
    // The origin is the bar's centre, so half the width is added first. On a bar 200 wide, x =
    // -100 gives 0, x = 0 gives 127 (127.5 cut off) and x = 100 gives 255.
    const float t = std::clamp((localX + barWidth / 2.0f) / barWidth, 0.0f, 1.0f);
    return static_cast<int>(t * 255.0f);
}

// --- the panel -----------------------------------------------------------------------------

Color32 LobbyUIAvatarTintSelection::GetSelectedIndexTintColor() const {
    const Avatar* avatar = CurrentAvatar();
    if (!avatar) return {};
    const std::vector<Color32>& colors = avatar->Parts().coverTintColors;
    // The index is never negative, as SetTintIndex rejects such slots, so only the upper end is
    // tested. A slot the avatar has no colour for gives a default Color32.
    return selectedTintIndex < static_cast<int>(colors.size()) ? colors[static_cast<size_t>(selectedTintIndex)] : Color32{};
}

void LobbyUIAvatarTintSelection::SetTintIndex(int tintIndex) {
    if (tintIndex < 0 || tintIndex >= AvatarView::TINT_COLOR_SLOTS) {
        DEBUG_LOG_WARNING("The cover has no tint slot {0}; slot {1} stays edited", tintIndex, selectedTintIndex);
        return;
    }
    // Set first, because both the read and UpdateColor below work on the selected slot.
    selectedTintIndex = tintIndex;
    const Color32 color = GetSelectedIndexTintColor();
    UpdateColor(color);
    if (LobbyUIAvatarTintGrid* grid = tintGrid.Get()) grid->SelectGridItem(color);
}

void LobbyUIAvatarTintSelection::UpdateColor(const Color32& color) {
    if (AvatarCustomizer* customizer = AvatarCustomizer::Instance()) customizer->ChangeTint(color, selectedTintIndex);
}

void LobbyUIAvatarTintSelection::OnTintButtonSelected(int paletteIndex) {
    const LobbyUIAvatarTintGrid* grid = tintGrid.Get();
    // The slider cell is left out before the lookup, since PaletteColor would log a warning for
    // it.
    if (!grid || paletteIndex == grid->SliderCellIndex()) return;
    if (const Color32* color = grid->PaletteColor(paletteIndex)) UpdateColor(*color);
}

void LobbyUIAvatarTintSelection::OnTintButtonDeselected() {
    if (AvatarCustomizer* customizer = AvatarCustomizer::Instance()) customizer->RestoreAvatarToBaseState();
}

void LobbyUIAvatarTintSelection::OnTintButtonPressed(int paletteIndex) {
    LobbyUIAvatarTintGrid* grid = tintGrid.Get();
    if (!grid) return;
    if (paletteIndex == grid->SliderCellIndex()) {
        ShowSliderWindow();
        return;
    }
    const Color32* color = grid->PaletteColor(paletteIndex);
    if (!color) return;
    const Color32 chosen = *color;
    UpdateColor(chosen);
    grid->SelectGridItem(chosen);
    // Comes after UpdateColor; the other way round, the base would keep the previous colour.
    if (AvatarCustomizer* customizer = AvatarCustomizer::Instance()) customizer->SetCurrentAsBase();
}

void LobbyUIAvatarTintSelection::ShowSliderWindow() {
    // Only loads the colour the avatar wears in the slot; making the window visible is up to the
    // panel.
    if (LobbyUIAvatarTintSelectionSliderWindow* window = sliderWindow.Get()) window->InitializeColor(GetSelectedIndexTintColor());
}

void LobbyUIAvatarTintSelection::OnSliderResetPressed() {
    // Restored before the sliders are loaded again, otherwise they would read back the colour
    // being discarded.
    if (AvatarCustomizer* customizer = AvatarCustomizer::Instance()) customizer->RestoreAvatarToBaseState();
    ShowSliderWindow();
}

void LobbyUIAvatarTintSelection::OnSliderCancelPressed() {
    if (AvatarCustomizer* customizer = AvatarCustomizer::Instance()) customizer->SetCurrentAsBase();
    if (LobbyUIAvatarTintGrid* grid = tintGrid.Get()) grid->SelectGridItem(GetSelectedIndexTintColor());
}

void LobbyUIAvatarTintSelection::Close() {
    if (AvatarCustomizer* customizer = AvatarCustomizer::Instance()) customizer->RestoreAvatarToBaseState();
}

} // namespace ZUNT::VR::Morv
