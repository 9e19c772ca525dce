#include "platform/engine/SceneObject.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace Engine {

SceneObject::SceneObject(World& w, std::string n) : world(&w), name(std::move(n)), transform(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int value) { layer = std::clamp(value, 0, 31); }

void SceneObject::SetLayerRecursively(int value) {
    VisitHierarchy(true, [value](const SceneObject& o) {
        const_cast<SceneObject&>(o).SetLayer(value);
        return true;
    });
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    const bool parentActive = transform.Parent() ? transform.Parent()->Owner().activeInHierarchy : true;
    RefreshActivation(parentActive);
}

void SceneObject::RefreshActivation(bool parentActive) {
    // First the whole subtree takes its new state, then the hooks run in
    // hierarchy order: a parent's OnCreate already sees its children active.
    std::vector<SceneObject*> changed;
    CollectActivationChanges(parentActive, changed);
    if (changed.empty()) return;
    const bool now = changed.front()->activeInHierarchy;
    for (SceneObject* object : changed) {
        // A hook may have flipped this object back meanwhile; its own change ran its hooks.
        if (object->activeInHierarchy == now && !object->buried) object->RunActivationHooks(now);
    }
}

void SceneObject::CollectActivationChanges(bool parentActive, std::vector<SceneObject*>& changed) {
    const bool now = parentActive && activeSelf;
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    changed.push_back(this);
    for (Transform* child : transform.Children()) child->Owner().CollectActivationChanges(now, changed);
}

void SceneObject::RunActivationHooks(bool now) {
    // Index loops: a hook may add components; those added here are handled by their own AddComponent.
    for (size_t i = 0; i < components.size() && activeInHierarchy == now; ++i) {
        Component& c = *components[i];
        if (now) {
            c.RunCreate();
            c.RunActivate();
        } else {
            world->routines.StopAll(c);
            c.RunDeactivate();
        }
    }
}

void SceneObject::Attach(std::unique_ptr<Component> owned) {
    Component* c = owned.get();
    c->owner = this;
    components.push_back(std::move(owned));
    world->Register(c);
    if (!activeInHierarchy) return;
    c->RunCreate();
    c->RunActivate();
}

bool SceneObject::SendMessage(std::string_view message, const MessageArg& arg) {
    bool handled = false;
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (c.tornDown) continue;
        handled |= c.DeliverMessage(message, arg);
    }
    return handled;
}

SceneObject* SceneObject::GetChild(int index) const {
    Transform* t = transform.GetChild(index);
    return t ? &t->Owner() : nullptr;
}

SceneObject* SceneObject::Find(std::string_view path) const {
    Transform* t = transform.Find(path);
    return t ? &t->Owner() : nullptr;
}

} // namespace Engine
