#pragma once

#include "framework/interaction/ui/UI3DButton.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

class UI3DGrid;

/// A 3D button of a UI3DGrid that knows its index. Its press is bound to
/// OnGridButtonPressed in its template; subclasses extend Setup and the press.
class UI3DGridButton : public UI3DButton {
public:
    Engine::Ref<UI3DGrid> grid;
    int gridIndex = 0;

    /// Stores the grid and the index; called once as the grid builds the button.
    virtual void Setup(UI3DGrid* owner, int index);
    /// Reports the index to the grid.
    virtual void OnGridButtonPressed();
};

} // namespace ZUNT::VR::Morv
