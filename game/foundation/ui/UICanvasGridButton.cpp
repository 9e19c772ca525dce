/*
 * Ties a canvas button to its grid: Setup records grid and index, and a press reports the index if
 * the grid still resolves.
 */
#include "game/foundation/ui/UICanvasGridButton.h"

#include "game/foundation/ui/UICanvasGrid.h"

namespace ZUNT::VR::Morv {

void UICanvasGridButton::Setup(UICanvasGrid* owner, int index) {
    grid = owner;
    gridIndex = index;
}

void UICanvasGridButton::OnGridButtonPressed() {
    if (UICanvasGrid* owner = grid.Get()) owner->OnGridButtonPressed(gridIndex);
}

} // namespace ZUNT::VR::Morv
