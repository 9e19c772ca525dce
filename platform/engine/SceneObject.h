#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Message.h"
#include "platform/engine/Transform.h"

namespace Engine {

class World;
struct Scene;

/// One object of a scene: a name, an own active flag, a layer, a transform and
/// ordered components. Owned by the world; created with World::CreateObject and
/// removed with World::Destroy.
class SceneObject : public Object {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    World& GetWorld() const { return *world; }
    Scene* GetScene() const { return scene; }

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }

    /// Layer 0..31; values outside are clamped.
    int Layer() const { return layer; }
    void SetLayer(int value);
    /// Sets the layer of this object and all its descendants.
    void SetLayerRecursively(int value);

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    /// Activation runs OnCreate/OnActivated (deactivation OnDeactivated) of every
    /// component below in hierarchy order; deactivation also drops their routines.
    void SetActive(bool value);

    // --- components --------------------------------------------------------
    /// Adds a component; on an active object its OnCreate then OnActivated run now.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->tornDown) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->tornDown) out.push_back(t);
        return out;
    }
    /// This object first, then descendants depth-first; inactive objects skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&found](const SceneObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachComponentInChildren<T>(includeInactive, [&out](T& t) { out.push_back(&t); });
        return out;
    }
    /// Calls visit with each component of that kind GetComponentsInChildren would list, in its
    /// order, with nothing gathered; visit must not add or remove objects or components.
    template <class T, class F>
    void ForEachComponentInChildren(bool includeInactive, F&& visit) const {
        VisitHierarchy(includeInactive, [&visit](const SceneObject& o) {
            for (auto& c : o.components)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->tornDown) visit(*t);
            return true;
        });
    }
    /// This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform; t; t = t->Parent())
            if (T* c = t->Owner().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // --- messages -----------------------------------------------------------
    /// Calls every handler of that name on this object's components; false when none handled it.
    bool SendMessage(std::string_view message, const MessageArg& arg = {});

    // --- hierarchy shortcuts -----------------------------------------------
    SceneObject* Parent() const { return transform.Parent() ? &transform.Parent()->Owner() : nullptr; }
    int ChildCount() const { return transform.ChildCount(); }
    SceneObject* GetChild(int index) const;
    /// A descendant by name or path "a/b/c".
    SceneObject* Find(std::string_view path) const;

    /// Depth-first visit, this object first; the visitor returns false to stop.
    template <class F>
    bool VisitHierarchy(bool includeInactive, F&& visitor) const {
        if (!includeInactive && !activeInHierarchy) return true;
        if (!visitor(*this)) return false;
        for (Transform* child : transform.Children())
            if (!child->Owner().VisitHierarchy(includeInactive, visitor)) return false;
        return true;
    }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    /// Brings components in line with the object's active-in-hierarchy state.
    void RefreshActivation(bool parentActive);
    void CollectActivationChanges(bool parentActive, std::vector<SceneObject*>& changed);
    void RunActivationHooks(bool now);

    World* world;
    Scene* scene = nullptr;
    std::string name;
    Transform transform;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool buried = false;  // torn down; freed at the end of the frame
    std::vector<std::unique_ptr<Component>> components;
};

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

} // namespace Engine
