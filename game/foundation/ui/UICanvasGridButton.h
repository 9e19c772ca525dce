#pragma once

#include "framework/interaction/ui/UICanvasButton.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

class UICanvasGrid;

/// A canvas button of a UICanvasGrid that knows its index. Its press is bound
/// to OnGridButtonPressed in its template; subclasses extend Setup and the press.
class UICanvasGridButton : public UICanvasButton {
public:
    Engine::Ref<UICanvasGrid> grid;
    int gridIndex = 0;

    /// Stores the grid and the index; called once as the grid builds the button.
    virtual void Setup(UICanvasGrid* owner, int index);
    /// Reports the index to the grid.
    virtual void OnGridButtonPressed();
};

} // namespace ZUNT::VR::Morv
