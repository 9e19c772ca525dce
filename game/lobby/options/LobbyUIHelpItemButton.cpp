/*
 * Finds a list button's title label by its child name and writes the help page's title into it.
 */
#include "game/lobby/options/LobbyUIHelpItemButton.h"

#include "game/foundation/masterdata/MasterHelpCollection.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

void LobbyUIHelpItemButton::OnCreate() {
    UICanvasGridButton::OnCreate();
    FindTitleText();
}

void LobbyUIHelpItemButton::FindTitleText() {
    // Without such a child titleText keeps its former value; while that is empty, SetHelp writes
    // nothing.
    if (Engine::Transform* label = GetTransform().Find(TITLE_LABEL_NAME))
        titleText = label->Owner().GetComponent<Engine::UI::Text>();
}

void LobbyUIHelpItemButton::Setup(UICanvasGrid* owner, int index) {
    UICanvasGridButton::Setup(owner, index);
    FindTitleText();
    // LobbyUIHelpItemGrid::SetHelpItems activates the button again once it has given it a page.
    Owner().SetActive(false);
}

void LobbyUIHelpItemButton::SetHelp(const MasterHelp& help) {
    if (Engine::UI::Text* title = titleText.Get()) title->text = help.title.ToString();
}

} // namespace ZUNT::VR::Morv
