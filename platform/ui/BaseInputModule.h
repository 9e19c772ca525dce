#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/AxisEventData.h"
#include "platform/ui/BaseEventData.h"
#include "platform/ui/RaycastResult.h"

namespace Engine::UI {

class EventSystem;
class PointerEventData;

/// Base of the components that turn input into UI events. The event system on
/// the same object calls UpdateModule of every module and Process of the
/// current one once a frame.
class BaseInputModule : public Component {
public:
    /// One frame of input: send the events.
    virtual void Process() = 0;
    /// Every frame, current or not, before the event system picks the current module.
    virtual void UpdateModule() {}
    /// Whether the module can run on this platform.
    virtual bool IsModuleSupported() const { return true; }
    /// Whether the module wants to become the current one.
    virtual bool ShouldActivateModule() const { return IsActiveAndEnabled(); }
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}
    virtual bool IsPointerOverGameObject(int /*pointerId*/) const { return false; }

    /// The event system on this object (else the world's current one); may be null.
    EventSystem* GetEventSystem() const;

    /// The first result that has an object, or an empty result.
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& results);
    /// The nearest object that is both a or above it and b or above it, or null.
    static SceneObject* FindCommonRoot(SceneObject* a, SceneObject* b);

protected:
    /// Looks up the event system; a derived module's OnCreate calls this first.
    void OnCreate() override;

    /// The module's base event record, reset for a new event.
    BaseEventData& GetBaseEventData();
    /// The module's axis event record, filled for a move by (x, y).
    AxisEventData& GetAxisEventData(float x, float y, float moveDeadZone = 0.5f);
    /// Sends pointer exit to the objects the pointer left and pointer enter to
    /// those it now enters, each chain up to (not including) the common root,
    /// and keeps the event's pointerEnter and hovered list.
    void HandlePointerExitAndEnter(PointerEventData& eventData, SceneObject* newEnterTarget);

    /// Scratch list of ray-cast results, for a module's own casts.
    std::vector<RaycastResult> raycastResultCache;

private:
    mutable Ref<EventSystem> eventSystem;
    std::unique_ptr<BaseEventData> baseEventData;
    std::unique_ptr<AxisEventData> axisEventData;
};

} // namespace Engine::UI
