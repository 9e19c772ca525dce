/*
 * Fills a rectangle with buttons made from one template and passes presses on by index.
 * GenerateButtons stores the window and callback, works out a cell size, then creates, sets up and
 * places one button per cell before the window gathers its controls again. A pressed button later
 * calls back into OnGridButtonPressed, which forwards its index to the stored callback.
 */
#include "game/foundation/ui/UICanvasGrid.h"

#include <utility>

#include "framework/core/Debug.h"
#include "framework/core/Utils.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"

namespace ZUNT::VR::Morv {

using Engine::Vector2;
using Engine::UI::RectTransform;

void UICanvasGrid::GenerateButtons(UICanvasWindow* owner, GridButtonPressed onPressed) {
    window = owner;
    onGridButtonPressed = std::move(onPressed);
    buttons.clear();
    if (columns < 1 || rows < 1) return;
    if (!buttonTemplate) {
        DEBUG_LOG_ERROR("UICanvasGrid {0} has no button template; no buttons are made", Owner().Name());
        return;
    }

    const RectTransform& area = RectTransform::Require(Owner());
    // Stays 0 for KeepTemplateDimensions, which tells the loop to take each button's own width and
    // height instead.
    float side = 0.0f;
    if (sizeBasedOn == SizeBasedOn::Width)
        side = area.Width() / static_cast<float>(columns);
    else if (sizeBasedOn == SizeBasedOn::Height)
        side = area.Height() / static_cast<float>(rows);

    // Rows go down from the top edge, or sit symmetrically about the centre.
    const Vector2 anchor(centerHorizontal ? 0.5f : 0.0f, centerVertical ? 0.5f : 1.0f);
    // Zero marks the origin as not worked out yet, because the cell size may be known only once
    // the first button exists. A centred 1 x 1 grid really has origin 0, and working it out again
    // gives the same result.
    Vector2 origin(0.0f);
    const int total = columns * rows;
    for (int i = 0; i < total; ++i) {
        Engine::SceneObject* made = GetWorld().Instantiate(*buttonTemplate);
        UICanvasGridButton* button = made ? made->GetComponent<UICanvasGridButton>() : nullptr;
        if (!button) {
            DEBUG_LOG_ERROR("UICanvasGrid {0}: the button template makes no UICanvasGridButton", Owner().Name());
            // An instance without the button component is removed, and the loop ends because the
            // next one would come from the same template.
            if (made) GetWorld().Destroy(made);
            break;
        }
        Utils::AttachChild(made->GetTransform(), GetTransform(), false);
        button->Setup(this, i);

        RectTransform& rect = RectTransform::Require(*made);
        float w = side, h = side;
        if (w <= 0.0f || h <= 0.0f) {
            w = rect.Width();
            h = rect.Height();
        }
        if (origin == Vector2(0.0f)) {
            // Centre of the first column. Centred with w = 10, 3 columns start at -10 (then 0, 10)
            // and 4 columns at -(20 - 5) = -15 (then -5, 5, 15).
            origin.x = centerHorizontal
                           ? -(w * static_cast<float>(columns / 2) - (columns % 2 == 0 ? w / 2.0f : 0.0f))
                           : w / 2.0f;
            origin.y = centerVertical ? h * static_cast<float>(rows / 2) - (rows % 2 == 0 ? h / 2.0f : 0.0f)
                                      : h / 2.0f;
        }
        // With 3 columns, index 5 gives column 2 and row 1.
        const float column = static_cast<float>(i % columns);
        const float row = static_cast<float>(i / columns);
        rect.SetPivot(Vector2(0.5f, 0.5f));
        rect.SetAnchors(anchor, anchor);
        rect.SetSizeDelta(Vector2(w, h));
        const float y = centerVertical ? origin.y - row * h : -(origin.y + row * h);
        rect.SetAnchoredPosition(Vector2(origin.x + column * w, y));
        buttons.emplace_back(button);
    }

    if (UICanvasWindow* w = window.Get()) {
        w->RecollectSelectables();
        // New controls start enabled; a window that takes no input yet keeps them off.
        if (!w->Interactable()) w->DisableSelectables();
    }
}

// An unset callback is skipped, since calling an empty std::function throws.
void UICanvasGrid::OnGridButtonPressed(int index) {
    if (onGridButtonPressed) onGridButtonPressed(index);
}

} // namespace ZUNT::VR::Morv
