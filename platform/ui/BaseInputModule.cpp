/*
 * Supplies input modules with reusable event records and turns a change of hovered object into
 * exit and enter events. The hover state lives in the pointer record: pointerEnter is the deepest
 * object, hovered the list of objects that were sent an enter.
 */
#include "platform/ui/BaseInputModule.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/PointerEventData.h"

namespace Engine::UI {

void BaseInputModule::OnCreate() {
    eventSystem = GetComponent<EventSystem>();
}

EventSystem* BaseInputModule::GetEventSystem() const {
    // Looks again if OnCreate found no event system on the object.
    if (!eventSystem) eventSystem = GetComponent<EventSystem>();
    if (EventSystem* own = eventSystem.Get()) return own;
    return EventSystem::Current(GetWorld());
}

BaseEventData& BaseInputModule::GetBaseEventData() {
    EventSystem* system = GetEventSystem();
    // The record is shared between calls, so the next call resets what an earlier caller still
    // holds. It is rebuilt only when the event system changes.
    if (!baseEventData || baseEventData->GetEventSystem() != system)
        baseEventData = std::make_unique<BaseEventData>(system);
    baseEventData->Reset();
    return *baseEventData;
}

AxisEventData& BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone) {
    EventSystem* system = GetEventSystem();
    if (!axisEventData || axisEventData->GetEventSystem() != system)
        axisEventData = std::make_unique<AxisEventData>(system);
    axisEventData->Reset();
    axisEventData->moveVector = Vector2(x, y);
    axisEventData->moveDir = AxisEventData::DetermineMoveDirection(x, y, moveDeadZone);
    return *axisEventData;
}

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& results) {
    // The first entry with an object wins, so the order of the results decides.
    for (const RaycastResult& r : results)
        if (r.GameObject()) return r;
    return {};
}

SceneObject* BaseInputModule::FindCommonRoot(SceneObject* a, SceneObject* b) {
    // Either object can itself be the root, as when one is the other's ancestor; null if either is
    // null.
    for (SceneObject* x = a; x; x = x->Parent())
        for (SceneObject* y = b; y; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& eventData, SceneObject* newEnterTarget) {
    SceneObject* oldEnter = eventData.pointerEnter.Get();
    // Leaving everything: exit every hovered object.
    if (!newEnterTarget || !oldEnter) {
        // Iterates over a copy, since a handler may change the record's list.
        const std::vector<Ref<SceneObject>> hovered = eventData.hovered;
        for (const Ref<SceneObject>& h : hovered)
            ExecuteEvents::Execute<ExecuteEvents::PointerExit>(h.Get(), eventData);
        eventData.hovered.clear();
        if (!newEnterTarget) {
            eventData.pointerEnter = nullptr;
            return;
        }
    }
    if (oldEnter == newEnterTarget && oldEnter) return;

    // Objects from the common root upwards stay hovered and get no event: moving between two
    // children of one panel exits the first and enters the second, and the panel hears nothing.
    SceneObject* commonRoot = FindCommonRoot(oldEnter, newEnterTarget);
    if (oldEnter) {
        for (SceneObject* o = oldEnter; o && o != commonRoot; o = o->Parent()) {
            ExecuteEvents::Execute<ExecuteEvents::PointerExit>(o, eventData);
            std::erase_if(eventData.hovered, [o](const Ref<SceneObject>& h) { return !h || h.Get() == o; });
        }
    }
    // Set between the two passes, so exit handlers still read the old target and enter handlers
    // the new one.
    eventData.pointerEnter = newEnterTarget;
    for (SceneObject* o = newEnterTarget; o && o != commonRoot; o = o->Parent()) {
        ExecuteEvents::Execute<ExecuteEvents::PointerEnter>(o, eventData);
        eventData.hovered.emplace_back(o);
    }
}

} // namespace Engine::UI
