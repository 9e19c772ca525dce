#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"

namespace ZUNT::VR {

class UI3DSelectable;

/// Sits on a 3D control's "PointCollider" or "HoverCollider" child and leads a
/// ray or hand hit back to the control.
class UI3DSelectableCollider : public Engine::Component {
public:
    // --- scene data -----------------------------------------------------------
    Engine::Ref<UI3DSelectable> targetSelectable;
    /// The physics collider on this object.
    Engine::Ref<Engine::Collider> selectableCollider;

    /// Builds a control's collider child of that name: a trigger box of that size
    /// on the layer, leading hits back to target (which may also be set later).
    static UI3DSelectableCollider* CreateChild(Engine::SceneObject& control, const char* name, int layer,
                                               const Engine::Vector3& size, UI3DSelectable* target = nullptr);

    UI3DSelectable* TargetSelectable() const { return targetSelectable.Get(); }
    void SetTargetSelectable(UI3DSelectable* selectable);

    /// Sphere: both the radius; box: its size along local x and y; any other
    /// shape: its world bounds along x and y. Zero without a collider.
    void GetColliderDimensions(float& width, float& height) const;

    void Enable();
    void Disable();

protected:
    /// Hits must never push anything: the collider only answers queries.
    void OnFirstFrame() override;
};

} // namespace ZUNT::VR
