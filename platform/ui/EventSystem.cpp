/*
 * Keeps the enabled event systems of each world in a per-world list whose front entry is current,
 * and drives the input modules of that one system. A tick first updates every active module, then
 * chooses the current module, then lets it process input. Modules in turn use the selection and
 * RaycastAll here. Calls into modules during a tick or a module switch are guarded, so one that
 * throws is logged and the frame goes on.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/World.h"
#include "platform/ui/BaseInputModule.h"
#include "platform/ui/BaseRaycaster.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/PointerEventData.h"

namespace Engine::UI {

namespace {

/// The enabled event systems of one world, oldest first; the first is current.
struct EventSystems {
    std::vector<Ref<EventSystem>> list;
    void Prune() {
        // Drops systems that are gone or no longer active, so the front of the list can be used
        // without another check.
        std::erase_if(list, [](const Ref<EventSystem>& e) { return !e || !e->IsActiveAndEnabled(); });
    }
};

/// Runs one step of a module, reporting a failure instead of letting it escape the frame.
template <class F> void Guarded(const BaseInputModule& module, const char* step, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        module.GetWorld().console.LogError(std::string("Input module '") + module.Name() + "' failed in " +
                                           step + ": " + e.what());
    } catch (...) {
        module.GetWorld().console.LogError(std::string("Input module '") + module.Name() + "' failed in " +
                                           step);
    }
}

// Each test decides only when the two values differ, and otherwise the next one is tried. Larger
// values win, except for distance and index, where the smaller one does. Raycaster priorities are
// compared only when both hits have a raycaster and these differ.
bool BetterHit(const RaycastResult& a, const RaycastResult& b) {
    const BaseRaycaster* ma = a.module.Get();
    const BaseRaycaster* mb = b.module.Get();
    if (ma != mb && ma && mb) {
        if (ma->SortOrderPriority() != mb->SortOrderPriority())
            return ma->SortOrderPriority() > mb->SortOrderPriority();
        if (ma->RenderOrderPriority() != mb->RenderOrderPriority())
            return ma->RenderOrderPriority() > mb->RenderOrderPriority();
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Depth counts only within one raycaster. Hits of two raycasters with equal priorities, layer
    // and order go straight to distance, so one at 1.5 beats one at 2.0 whatever their depths.
    if (ma == mb && a.depth != b.depth) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

} // namespace

EventSystem* EventSystem::Current() {
    World* world = World::Current();
    return world ? Current(*world) : nullptr;
}

EventSystem* EventSystem::Current(World& world) {
    EventSystems& systems = world.Value<EventSystems>();
    systems.Prune();
    return systems.list.empty() ? nullptr : systems.list.front().Get();
}

void EventSystem::SetCurrent(EventSystem* eventSystem) {
    if (!eventSystem || !eventSystem->IsActiveAndEnabled()) return;
    EventSystems& systems = eventSystem->GetWorld().Value<EventSystems>();
    // Taking out the old entry first keeps the system in the list once: with A, B in the list,
    // making B current gives B, A.
    std::erase_if(systems.list, [eventSystem](const Ref<EventSystem>& e) { return e.Get() == eventSystem; });
    systems.list.insert(systems.list.begin(), Ref<EventSystem>(eventSystem));
}

void EventSystem::OnActivated() {
    // Joining at the back leaves an already enabled system current.
    GetWorld().Value<EventSystems>().list.emplace_back(this);
}

void EventSystem::OnDeactivated() {
    if (BaseInputModule* module = currentModule.Get())
        Guarded(*module, "DeactivateModule", [module] { module->DeactivateModule(); });
    currentModule = nullptr;
    EventSystems& systems = GetWorld().Value<EventSystems>();
    std::erase_if(systems.list, [this](const Ref<EventSystem>& e) { return e.Get() == this; });
}

void EventSystem::SetSelectedGameObject(SceneObject* selected, BaseEventData& eventData) {
    // This test comes before the one for an unchanged selection, so a handler that selects even
    // the current object again gets the error.
    if (selecting) {
        GetWorld().console.LogError("Attempting to select " +
                                    (selected ? selected->Name() : std::string("nothing")) +
                                    " while already selecting an object.");
        return;
    }
    if (selected == currentSelected.Get()) return;
    selecting = true;
    ExecuteEvents::Execute<ExecuteEvents::Deselect>(currentSelected.Get(), eventData);
    currentSelected = selected;
    ExecuteEvents::Execute<ExecuteEvents::Select>(currentSelected.Get(), eventData);
    selecting = false;
}

void EventSystem::SetSelectedGameObject(SceneObject* selected) {
    BaseEventData eventData(this);
    SetSelectedGameObject(selected, eventData);
}

void EventSystem::ActiveModules(std::vector<BaseInputModule*>& out) const {
    out.clear();
    for (const auto& c : Owner().Components())
        if (auto* m = dynamic_cast<BaseInputModule*>(c.get()); m && !ComponentAccess::TornDown(*c) && m->IsActiveAndEnabled())
            out.push_back(m);
}

void EventSystem::ChangeEventModule(BaseInputModule* module) {
    // Choosing the same module again must not send it another deactivate and activate.
    if (currentModule.Get() == module) return;
    if (BaseInputModule* old = currentModule.Get())
        Guarded(*old, "DeactivateModule", [old] { old->DeactivateModule(); });
    // Set before the call below, so ActivateModule already sees itself as the current module.
    currentModule = module;
    if (module) Guarded(*module, "ActivateModule", [module] { module->ActivateModule(); });
}

void EventSystem::UpdateModules() {
    // A list separate from the one Tick loops over, so a module that calls this from its
    // UpdateModule does not change that list under the loop.
    std::vector<BaseInputModule*>& modules = choiceModules;
    ActiveModules(modules);
    // A current module that is no longer active is let go first; otherwise the early return
    // further down would keep it.
    if (BaseInputModule* current = currentModule.Get();
        current && std::find(modules.begin(), modules.end(), current) == modules.end())
        ChangeEventModule(nullptr);

    for (BaseInputModule* m : modules) {
        // Stays false when the module throws, which passes it over for this choice.
        bool wanted = false;
        Guarded(*m, "ShouldActivateModule",
                [&] { wanted = m->IsModuleSupported() && m->ShouldActivateModule(); });
        // Component order decides: an earlier module that wants to be active takes over from a
        // later one that is current.
        if (wanted) {
            ChangeEventModule(m);
            return;
        }
    }
    // When no module asks to be active, the current one stays.
    if (currentModule) return;
    for (BaseInputModule* m : modules) {
        bool supported = false;
        Guarded(*m, "IsModuleSupported", [&] { supported = m->IsModuleSupported(); });
        if (supported) {
            ChangeEventModule(m);
            return;
        }
    }
}

void EventSystem::Tick() {
    if (Current(GetWorld()) != this) return;
    ActiveModules(tickModules);
    for (BaseInputModule* m : tickModules) Guarded(*m, "UpdateModule", [m] { m->UpdateModule(); });
    UpdateModules();
    // Read only now, because the choice above may have replaced or cleared it.
    if (BaseInputModule* module = currentModule.Get())
        Guarded(*module, "Process", [module] { module->Process(); });
}

void EventSystem::RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    for (BaseRaycaster* raycaster : GetWorld().FindObjectsOfType<BaseRaycaster>()) {
        if (!raycaster->IsActiveAndEnabled()) continue;
        raycaster->Raycast(eventData, results);
    }
    // Raycasters append in turn, and the stable sort keeps that order for hits that tie on
    // everything.
    std::stable_sort(results.begin(), results.end(), BetterHit);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const BaseInputModule* module = currentModule.Get();
    return module && module->IsPointerOverGameObject(pointerId);
}

} // namespace Engine::UI
