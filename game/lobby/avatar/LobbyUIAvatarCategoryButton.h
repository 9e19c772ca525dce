#pragma once

#include "framework/interaction/ui/UI3DButton.h"
#include "game/lobby/avatar/LobbyUIAvatarItemSelection.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace ZUNT::VR::Morv {

/// The button of one category of the customisation screen: lit while its
/// category is on show, and a click opens the category on its first page.
class LobbyUIAvatarCategoryButton : public UI3DButton {
public:
    using CustomizationCategory = LobbyUIAvatarItemSelection::CustomizationCategory;

    // --- scene data -----------------------------------------------------------
    CustomizationCategory category = CustomizationCategory::FaceBase;
    Engine::Ref<Engine::UI::Image> selectedImage;
    Engine::Ref<Engine::UI::Image> deselectedImage;
    Engine::Ref<LobbyUIAvatarItemSelection> itemSelection;

    void SetSelected(CustomizationCategory shown);
    /// Whether the button is lit now.
    bool Lit() const;
    void OnButtonPressed();
};

} // namespace ZUNT::VR::Morv
