#pragma once

#include <vector>

#include "game/foundation/records/AvatarSettingsData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

/// The palette of cover tints: every entry but the last is a colour; the last
/// cell is the slider cell, which shows the colour being edited and opens the
/// slider window.
class LobbyUIAvatarTintGrid : public Engine::Component {
public:
    // --- scene data -----------------------------------------------------------
    std::vector<Color32> tintColors;

    int SliderCellIndex() const { return static_cast<int>(tintColors.size()) - 1; }
    /// Frames the palette cell of the colour (all four bytes), else the slider cell, which takes the colour.
    void SelectGridItem(const Color32& color);
    /// The framed cell; -1 before the first selection.
    int SelectedCell() const { return selectedCell; }
    const Color32& SliderCellColor() const { return sliderCellColor; }
    /// The colour of a palette cell; none (one warning) for the slider cell or a cell outside the palette.
    const Color32* PaletteColor(int index) const;

private:
    int selectedCell = -1;
    Color32 sliderCellColor;
};

/// The red, green and blue sliders of the edited tint slot.
class LobbyUIAvatarTintSelectionSliderWindow : public Engine::Component {
public:
    enum class SliderColor { Red = 0, Green = 1, Blue = 2 };
    static constexpr int SLIDER_MOVEMENT_VALUE = 1;

    const Color32& CurrentColor() const { return currentColor; }
    void InitializeColor(const Color32& color) { currentColor = color; }
    /// One step of a − or + button, within 0 and 255.
    Color32 ChangeValue(SliderColor channel, bool increment);
    /// A channel set from a bar; values outside 0…255 are clamped.
    Color32 SetBarValue(SliderColor channel, int value);
    /// The bar value under a point at local x on a bar of that width centred on its origin.
    static int BarValueAt(float localX, float barWidth);
    static int Channel(const Color32& color, SliderColor channel);

private:
    Color32 currentColor;
};

/// The tint panel: which slot of the cover is edited and the colour tried on
/// it through the customizer. A colour is committed to the customizer's base
/// and reaches the saved avatar only through the screen's save.
class LobbyUIAvatarTintSelection : public Engine::Component {
public:
    Engine::Ref<LobbyUIAvatarTintGrid> tintGrid;
    Engine::Ref<LobbyUIAvatarTintSelectionSliderWindow> sliderWindow;

    int SelectedTintIndex() const { return selectedTintIndex; }
    /// Edits a slot: its colour is applied again and the palette frames it; a slot the cover does not have is reported and ignored.
    void SetTintIndex(int tintIndex);
    /// Tries a colour on the edited slot.
    void UpdateColor(const Color32& color);
    Color32 GetSelectedIndexTintColor() const;

    /// Palette: resting on a cell tries it, leaving undoes, clicking commits; the slider cell opens the sliders.
    void OnTintButtonSelected(int paletteIndex);
    void OnTintButtonDeselected();
    void OnTintButtonPressed(int paletteIndex);
    void ShowSliderWindow();
    /// Sliders: each change is tried on at once.
    void OnSliderChanged(const Color32& color) { UpdateColor(color); }
    /// Reset: back to the slot's committed colour.
    void OnSliderResetPressed();
    /// Leaving the sliders keeps their colour (committed) and brings the palette up to date.
    void OnSliderCancelPressed();
    /// Leaving the panel undoes every try.
    void Close();

private:
    int selectedTintIndex = 0;
};

} // namespace ZUNT::VR::Morv
