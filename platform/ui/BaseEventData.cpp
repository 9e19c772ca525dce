/*
 * Resolves the event system afresh on each call and routes selection and module queries through
 * it. Without one, the getters return null and selecting does nothing.
 */
#include "platform/ui/BaseEventData.h"

#include "platform/ui/EventSystem.h"

namespace Engine::UI {

BaseEventData::BaseEventData(EventSystem* system) : eventSystem(system) {}

EventSystem* BaseEventData::GetEventSystem() const {
    // The record's own system wins; the current one steps in whenever the reference yields null.
    if (EventSystem* system = eventSystem.Get()) return system;
    return EventSystem::Current();
}

BaseInputModule* BaseEventData::CurrentInputModule() const {
    EventSystem* system = GetEventSystem();
    return system ? system->CurrentInputModule() : nullptr;
}

SceneObject* BaseEventData::SelectedObject() const {
    EventSystem* system = GetEventSystem();
    return system ? system->CurrentSelectedGameObject() : nullptr;
}

void BaseEventData::SetSelectedObject(SceneObject* object) {
    if (EventSystem* system = GetEventSystem()) system->SetSelectedGameObject(object, *this);
}

} // namespace Engine::UI
