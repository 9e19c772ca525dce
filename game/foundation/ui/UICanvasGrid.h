#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/interaction/ui/UICanvasWindow.h"
#include "game/foundation/ui/UICanvasGridButton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"

namespace ZUNT::VR::Morv {

/// Lays out columns x rows canvas buttons from one template inside the grid's
/// rectangle, in square cells sized from its width or height (or the
/// template's own size), numbered row by row from the top left, and reports
/// the index of the pressed one. Uncentred grids start at the top-left corner.
class UICanvasGrid : public Engine::Component {
public:
    using GridButtonPressed = std::function<void(int index)>;
    enum class SizeBasedOn { Width = 0, Height = 1, KeepTemplateDimensions = 2 };

    // --- scene data -----------------------------------------------------------
    std::shared_ptr<const Engine::TemplateAsset> buttonTemplate;
    int columns = 3;
    int rows = 3;
    SizeBasedOn sizeBasedOn = SizeBasedOn::Width;
    bool centerHorizontal = false;
    bool centerVertical = false;

    // --- state ----------------------------------------------------------------
    Engine::Ref<UICanvasWindow> window;
    /// In index order.
    std::vector<Engine::Ref<UICanvasGridButton>> buttons;
    GridButtonPressed onGridButtonPressed;

    /// Sets both dimensions; takes effect with the next GenerateButtons.
    void SetDimensions(int newColumns, int newRows) {
        columns = newColumns;
        rows = newRows;
    }

    /// Keeps the window and the callback and builds a new list of buttons; the
    /// window collects them as its controls.
    virtual void GenerateButtons(UICanvasWindow* window, GridButtonPressed onGridButtonPressed);
    /// Calls the press callback with the index when one is set.
    virtual void OnGridButtonPressed(int index);
};

} // namespace ZUNT::VR::Morv
