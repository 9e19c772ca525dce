#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/BaseEventData.h"
#include "platform/ui/RaycastResult.h"

namespace Engine {
class World;
class SceneObject;
} // namespace Engine

namespace Engine::UI {

class BaseInputModule;
class PointerEventData;

/// The UI event system of a world: it holds the current selection and, once
/// a frame in its Tick, lets the current input module process input. The
/// input modules are the BaseInputModule components on its own object; the
/// first one that is supported and wants to be active becomes current, else
/// the first supported one.
///
/// Each world has one current event system: the earliest enabled one still
/// enabled (scene loads replace it with the new scene's). Others stay idle.
class EventSystem : public Component {
public:
    /// The current event system of the current world, or null.
    static EventSystem* Current();
    static EventSystem* Current(World& world);
    /// Makes an enabled event system the current one of its world.
    static void SetCurrent(EventSystem* eventSystem);

    /// Whether input modules should send move, submit and cancel events.
    bool sendNavigationEvents = true;
    /// Pointer travel, in screen units, before a drag begins.
    int pixelDragThreshold = 10;

    SceneObject* CurrentSelectedGameObject() const { return currentSelected.Get(); }
    /// The object to select first; kept for input modules that want it.
    SceneObject* FirstSelectedGameObject() const { return firstSelected.Get(); }
    void SetFirstSelectedGameObject(SceneObject* object) { firstSelected = object; }
    /// True while a selection change is sending its deselect and select events.
    bool AlreadySelecting() const { return selecting; }

    /// Makes selected (or nothing) the selection: deselect goes to the old
    /// object while it is still current, then select to the new one once it is.
    /// Selecting the current object again does nothing; a selection change
    /// asked for from inside another one's events is refused with an error.
    void SetSelectedGameObject(SceneObject* selected, BaseEventData& eventData);
    /// The same with a base event record.
    void SetSelectedGameObject(SceneObject* selected);

    BaseInputModule* CurrentInputModule() const { return currentModule.Get(); }
    /// Collects the input modules on this object again and picks the current one.
    void UpdateModules();

    /// Asks every active raycaster of the world and sorts the hits, best first:
    /// by the raycasters' priorities, then sorting layer and order, then depth
    /// (same raycaster), then distance, then index.
    void RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    /// Whether the current module's pointer is over a UI object.
    bool IsPointerOverGameObject(int pointerId = 0) const;

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void Tick() override;

private:
    void ChangeEventModule(BaseInputModule* module);
    /// The object's active input modules, into out (its room reused).
    void ActiveModules(std::vector<BaseInputModule*>& out) const;

    Ref<SceneObject> currentSelected;
    Ref<SceneObject> firstSelected;
    Ref<BaseInputModule> currentModule;
    bool selecting = false;
    std::vector<BaseInputModule*> tickModules;    // kept for their capacity
    std::vector<BaseInputModule*> choiceModules;
};

} // namespace Engine::UI
