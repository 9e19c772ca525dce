/*
 * Builds the grid's buttons from the template: each is instantiated, attached to the grid, set up
 * with its index, placed, and then added to the group's controls. The cell size and the top-left
 * origin come from the first button and are reused for the rest. Presses reported to
 * OnGridButtonPressed go on to the callback kept by GenerateButtons.
 */
#include "game/foundation/ui/UI3DGrid.h"

#include <utility>

#include "framework/core/Debug.h"
#include "framework/core/Utils.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void UI3DGrid::CellSize(const UI3DGridButton& button, float& width, float& height) const {
    // The point collider wins when both flags are set.
    if (baseSizeOnPointCollider) {
        button.GetPointColliderDimensions(width, height);
    } else if (baseSizeOnHoverCollider) {
        button.GetHoverColliderDimensions(width, height);
    } else {
        width = gridWidth;
        height = gridHeight;
    }
}

void UI3DGrid::GenerateButtons(UI3DGroup* owner, GridButtonPressed onPressed) {
    group = owner;
    onGridButtonPressed = std::move(onPressed);
    buttons.clear();
    const int total = TotalItems();
    if (columns < 1 || rows < 1 || total < 1) return;
    if (!buttonTemplate) {
        DEBUG_LOG_ERROR("UI3DGrid {0} has no button template; no buttons are made", Owner().Name());
        return;
    }

    Engine::Transform& self = GetTransform();
    float w = 0.0f, h = 0.0f;
    Engine::Vector3 origin(0.0f);
    for (int i = 0; i < total; ++i) {
        Engine::SceneObject* made = GetWorld().Instantiate(*buttonTemplate);
        UI3DGridButton* button = made ? made->GetComponent<UI3DGridButton>() : nullptr;
        if (!button) {
            DEBUG_LOG_ERROR("UI3DGrid {0}: the button template makes no UI3DGridButton", Owner().Name());
            if (made) GetWorld().Destroy(made);
            return;
        }
        Engine::Transform& t = made->GetTransform();
        Utils::AttachChild(t, self, false);
        button->Setup(this, i);

        // Measuring has to wait until a button exists, since the size may come from its collider.
        // While a dimension is not positive, the next button is measured again.
        if (i == 0 || w <= 0.0f || h <= 0.0f) {
            CellSize(*button, w, h);
            // Integer division finds the middle column, and an even count shifts by half a cell.
            // With w = 2, three columns start at -2 (-2, 0, 2) and four start at -3 (-3, -1, 1,
            // 3). Rows work the same way with the sign reversed, as they run downwards.
            origin.x = -(w * static_cast<float>(columns / 2) - (columns % 2 == 0 ? w / 2.0f : 0.0f));
            origin.y = h * static_cast<float>(rows / 2) - (rows % 2 == 0 ? h / 2.0f : 0.0f);
            origin.z = self.LocalPosition().z;
        }
        // With three columns, index 5 lands in column 2 of row 1.
        const int column = i % columns;
        const int row = i / columns;
        t.SetLocalPosition(Engine::Vector3(origin.x + static_cast<float>(column) * w,
                                           origin.y - static_cast<float>(row) * h, origin.z));
        buttons.emplace_back(button);

        // The group collected its controls when it was made; a later button
        // joins them so its colliders follow the group's input like the rest.
        if (UI3DGroup* g = group.Get()) {
            g->selectables.emplace_back(button);
            // The new button takes on the group's present state, so it does not accept input while
            // the group is not interactable.
            if (g->Interactable())
                button->EnableColliders();
            else
                button->DisableColliders();
        }
    }
}

void UI3DGrid::OnGridButtonPressed(int index) {
    if (onGridButtonPressed) onGridButtonPressed(index);
}

} // namespace ZUNT::VR::Morv
