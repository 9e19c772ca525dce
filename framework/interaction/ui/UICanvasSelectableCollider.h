#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Selectable.h"

namespace ZUNT::VR {

/// The box on a canvas control's child, on the UICanvasHoverableObject
/// layer, through which a hand touches (hovers over) the control. The control
/// switches it on while it allows hovering.
class UICanvasSelectableCollider : public Engine::Component {
public:
    /// The control this box belongs to (set in the control's template).
    Engine::Ref<Engine::UI::Selectable> targetSelectable;
    /// The box on this object (sized in the template); found at creation when not set.
    Engine::Ref<Engine::BoxCollider> selectableCollider;

    Engine::UI::Selectable* TargetSelectable() const { return targetSelectable.Get(); }

    void Enable();
    void Disable();

protected:
    void OnCreate() override;
};

} // namespace ZUNT::VR
