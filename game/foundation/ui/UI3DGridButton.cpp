/*
 * Links one button to the grid that built it: Setup stores grid and index, and a press hands that
 * index back while the grid reference still resolves.
 */
#include "game/foundation/ui/UI3DGridButton.h"

#include "game/foundation/ui/UI3DGrid.h"

namespace ZUNT::VR::Morv {

void UI3DGridButton::Setup(UI3DGrid* owner, int index) {
    grid = owner;
    gridIndex = index;
}

void UI3DGridButton::OnGridButtonPressed() {
    if (UI3DGrid* owner = grid.Get()) owner->OnGridButtonPressed(gridIndex);
}

} // namespace ZUNT::VR::Morv
