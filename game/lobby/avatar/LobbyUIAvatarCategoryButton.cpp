/*
 * Swaps a category button between its lit and unlit images and turns a click into a category
 * change on the item panel; Lit reads its answer back from the lit image.
 */
#include "game/lobby/avatar/LobbyUIAvatarCategoryButton.h"

namespace ZUNT::VR::Morv {

void LobbyUIAvatarCategoryButton::SetSelected(CustomizationCategory shown) {
    if (Engine::UI::Image* image = selectedImage.Get()) image->SetEnabled(shown == category);
    if (Engine::UI::Image* image = deselectedImage.Get()) image->SetEnabled(shown != category);
}

bool LobbyUIAvatarCategoryButton::Lit() const {
    const Engine::UI::Image* image = selectedImage.Get();
    return image && image->IsEnabled();
}

void LobbyUIAvatarCategoryButton::OnButtonPressed() {
    if (LobbyUIAvatarItemSelection* panel = itemSelection.Get()) panel->ChangeCustomizationCategory(category, false, true);
}

} // namespace ZUNT::VR::Morv
