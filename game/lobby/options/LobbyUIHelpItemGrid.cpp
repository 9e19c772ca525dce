/*
 * Hands the help pages to the grid's buttons in order and sizes the grid to fit its column of
 * buttons.
 */
#include "game/lobby/options/LobbyUIHelpItemGrid.h"

#include <algorithm>

#include "game/foundation/masterdata/MasterHelpCollection.h"
#include "game/lobby/options/LobbyUIHelpItemButton.h"
#include "platform/ui/RectTransform.h"

namespace ZUNT::VR::Morv {

void LobbyUIHelpItemGrid::SetHelpItems(const std::vector<std::shared_ptr<const MasterHelp>>& list) {
    // The shorter side decides: 12 pages on 10 buttons fill 10, and 3 pages on 10 buttons leave
    // seven untouched.
    const size_t count = std::min(list.size(), buttons.size());
    for (size_t k = 0; k < count; ++k) {
        auto* button = dynamic_cast<LobbyUIHelpItemButton*>(buttons[k].Get());
        if (!button || !list[k]) continue;
        button->SetHelp(*list[k]);
        button->Owner().SetActive(true);
    }
    if (buttons.empty() || !buttons.front()) return;
    Engine::UI::RectTransform& area = Engine::UI::RectTransform::Require(Owner());
    const float buttonHeight = Engine::UI::RectTransform::Require(buttons.front()->Owner()).Height();
    // Counts hidden buttons too and takes the first one's height for all: 10 buttons of height 80
    // give 800.
    area.SetSizeDelta(Engine::Vector2(area.Width(), buttonHeight * static_cast<float>(buttons.size())));
}

} // namespace ZUNT::VR::Morv
