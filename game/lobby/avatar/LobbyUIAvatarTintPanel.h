#pragma once

#include <array>
#include <vector>

#include "framework/interaction/ui/UI3DGroup.h"
#include "framework/interaction/ui/UICanvasSlider.h"
#include "game/lobby/avatar/LobbyUIAvatarTintSelection.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

class LobbyUIAvatarCustomization;

/// The tint window over the item panel: a palette cell per colour and the
/// slider cell, one button per tint slot of the cover, and the slider window
/// (red, green and blue, each a bar the laser drags between − and +, with its
/// value, and a preview) laid over the palette. Every colour goes through the tint selection to the customizer.
class LobbyUIAvatarTintPanel : public UI3DGroup {
public:
    using Channel = LobbyUIAvatarTintSelectionSliderWindow::SliderColor;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<LobbyUIAvatarCustomization> avatarCustomization;
    Engine::Ref<LobbyUIAvatarTintSelection> tintSelection;
    /// Per palette cell: its colour picture and its frame.
    std::vector<Engine::Ref<Engine::UI::Image>> cellImages;
    std::vector<Engine::Ref<Engine::SceneObject>> cellFrames;
    /// Per slot: its colour picture and its mark.
    std::vector<Engine::Ref<Engine::UI::Image>> indexImages;
    std::vector<Engine::Ref<Engine::SceneObject>> indexMarks;
    Engine::Ref<Engine::SceneObject> sliderWindow;
    std::array<Engine::Ref<Engine::UI::Text>, 3> valueTexts;
    /// Per channel: its bar, 0…255.
    std::array<Engine::Ref<UICanvasSlider>, 3> sliderBars;
    Engine::Ref<Engine::UI::Image> colorPreviewImage;

    void Show() override;
    void OnAnimShowFinished() override;
    /// Back closes the slider window when it is open, else the panel.
    void OnCancelPressed() override;

    void OnCellSelected(int cell);
    void OnCellDeselected();
    void OnCellPressed(int cell);
    void OnIndexButtonPressed(int slot);
    void OnStep(Channel channel, bool increment);
    /// A bar dragged to a value.
    void OnBarMoved(Channel channel, float value);
    void OnSliderReset();
    bool SlidersOpen() const;

private:
    /// Palette, slots, frame and slider values as the avatar stands now.
    void Refresh();
};

} // namespace ZUNT::VR::Morv
