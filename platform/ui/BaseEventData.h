#pragma once

#include "platform/engine/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Engine::UI {

class EventSystem;
class BaseInputModule;

/// The record every UI event carries. Records are made by input modules and
/// reused from event to event; derive from PointerEventData (or this) to carry
/// more, and tell the kinds apart with dynamic_cast.
class BaseEventData {
public:
    /// A record made without an event system uses the current one of the current world.
    explicit BaseEventData(EventSystem* eventSystem);
    virtual ~BaseEventData() = default;
    BaseEventData(const BaseEventData&) = default;
    BaseEventData& operator=(const BaseEventData&) = default;

    EventSystem* GetEventSystem() const;
    BaseInputModule* CurrentInputModule() const;

    /// The event system's current selection.
    SceneObject* SelectedObject() const;
    /// Selects through the event system (deselect to the old object, select to the new).
    void SetSelectedObject(SceneObject* object);

    bool Used() const { return used; }
    /// Marks the event as handled.
    void Use() { used = true; }
    /// Makes the record ready for the next event.
    virtual void Reset() { used = false; }

private:
    Ref<EventSystem> eventSystem;
    bool used = false;
};

} // namespace Engine::UI
