#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/AxisEventData.h"
#include "platform/ui/BaseEventData.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/PointerEventData.h"

namespace ZUNT::VR {

class UI3DSelectableCollider;

/// When a controller press submits a control: at once (Press), or as a
/// pointer-down with the release submitting it (Release).
enum class UIMotionControllerSubmitControl { Press = 0, Release = 1 };

/// A 3D object floating in the scene made a control of the UI event system:
/// the laser selects it through its "PointCollider" child, the hand by
/// touching its "HoverCollider" child, and navigation moves along explicit
/// neighbours. The owning 3D group switches the colliders with its input.
class UI3DSelectable : public Engine::Component,
                       public Engine::UI::ISelectHandler,
                       public Engine::UI::IDeselectHandler,
                       public Engine::UI::IMoveHandler,
                       public Engine::UI::IPointerDownHandler,
                       public Engine::UI::IPointerUpHandler,
                       public Engine::UI::ISubmitHandler {
public:
    static constexpr const char* POINT_COLLIDER_NAME = "PointCollider";
    static constexpr const char* HOVER_COLLIDER_NAME = "HoverCollider";

    // --- scene data -----------------------------------------------------------
    UIMotionControllerSubmitControl motionControllerSubmitOn = UIMotionControllerSubmitControl::Press;
    bool allowPointing = false;
    bool allowHovering = false;
    /// Found at creation on the named children.
    Engine::Ref<UI3DSelectableCollider> pointCollider;
    Engine::Ref<UI3DSelectableCollider> hoverCollider;
    Engine::Ref<Engine::SceneObject> navigateUpObject;
    Engine::Ref<Engine::SceneObject> navigateDownObject;
    Engine::Ref<Engine::SceneObject> navigateLeftObject;
    Engine::Ref<Engine::SceneObject> navigateRightObject;

    Engine::Transform* CacheTransform();
    UIMotionControllerSubmitControl MotionControllerSubmitOn() const { return motionControllerSubmitOn; }
    bool AllowPointing() const { return allowPointing; }
    bool AllowHovering() const { return allowHovering; }
    bool CollidersEnabled() const { return collidersEnabled; }

    /// Selects the explicit neighbour in the event's direction; no neighbour, no change.
    void Navigate(Engine::UI::AxisEventData& eventData);

    /// Active and enabled, and its colliders are on (its group takes input).
    virtual bool IsActive() const;
    virtual void GetHoverColliderDimensions(float& width, float& height) const;
    virtual void GetPointColliderDimensions(float& width, float& height) const;
    /// Called by the owning 3D group only, with its interactable state.
    virtual void EnableColliders();
    virtual void DisableColliders();

    // --- events (empty here; subclasses override and call the base) -----------
    void OnSelect(Engine::UI::BaseEventData& eventData) override;
    void OnDeselect(Engine::UI::BaseEventData& eventData) override;
    void OnMove(Engine::UI::AxisEventData& eventData) override;
    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
    void OnSubmit(Engine::UI::BaseEventData& eventData) override;

protected:
    void OnCreate() override;
    /// Creation work of subclasses, after the colliders were found.
    virtual void OnAwake() {}

private:
    Engine::Ref<UI3DSelectableCollider> FindSelectableCollider(const char* childName, bool allowed);

    Engine::Transform* cacheTransform = nullptr;
    bool collidersEnabled = false;
};

} // namespace ZUNT::VR
