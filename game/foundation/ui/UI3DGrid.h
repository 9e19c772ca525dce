#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/interaction/ui/UI3DGroup.h"
#include "game/foundation/ui/UI3DGridButton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"

namespace ZUNT::VR::Morv {

/// Lays out columns x rows 3D buttons from one template in the grid's own
/// plane, centred on the grid, first row on top, numbered row by row from the
/// top left, and reports the index of the pressed one.
class UI3DGrid : public Engine::Component {
public:
    using GridButtonPressed = std::function<void(int index)>;

    // --- scene data -----------------------------------------------------------
    std::shared_ptr<const Engine::TemplateAsset> buttonTemplate;
    int columns = 3;
    int rows = 3;
    /// The cell size when it is not taken from a collider.
    float gridWidth = 0.0f;
    float gridHeight = 0.0f;
    /// Cell size from the first button's point collider.
    bool baseSizeOnPointCollider = false;
    /// Cell size from the first button's hover collider (when not from the point collider).
    bool baseSizeOnHoverCollider = false;

    // --- state ----------------------------------------------------------------
    Engine::Ref<UI3DGroup> group;
    /// In index order.
    std::vector<Engine::Ref<UI3DGridButton>> buttons;
    GridButtonPressed onGridButtonPressed;

    int TotalItems() const { return columns * rows; }

    /// Keeps the group and the callback and builds a new list of buttons; the
    /// buttons join the group's controls, so they take input with it.
    virtual void GenerateButtons(UI3DGroup* group, GridButtonPressed onGridButtonPressed);
    /// Calls the press callback with the index when one is set.
    virtual void OnGridButtonPressed(int index);

private:
    /// The cell size of the button per the size settings.
    void CellSize(const UI3DGridButton& button, float& width, float& height) const;
};

} // namespace ZUNT::VR::Morv
