#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Message.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Engine {

class SceneObject;
class Transform;
class World;
class Collider;
class Routine;
class RoutineHandle;

/// A behaviour attached to a scene object. The hooks run in the frame order
/// documented in World.h. Tick, LateTick and PhysicsTick run only while the
/// component is enabled and its object active in the hierarchy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& Owner() const { return *owner; }
    SceneObject* GetSceneObject() const { return owner; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const std::string& Name() const;

    bool IsEnabled() const { return enabled; }
    /// Enabling or disabling calls OnActivated / OnDeactivated while the object is active.
    void SetEnabled(bool value);
    /// Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // --- routines -----------------------------------------------------
    /// Starts a routine on this component: its first step runs now, up to its first wait.
    /// Refused (with an error) while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // --- messages -----------------------------------------------------
    using MessageHandler = std::function<void(const MessageArg&)>;
    /// Lets SendMessage(name) reach this component.
    void HandleMessage(std::string name, MessageHandler handler);
    bool DeliverMessage(std::string_view name, const MessageArg& arg);

protected:
    // --- lifecycle hooks ------------------------------------------------
    virtual void OnCreate() {}
    virtual void OnActivated() {}
    virtual void OnFirstFrame() {}
    virtual void OnDeactivated() {}
    virtual void OnTeardown() {}

private:
    // --- per-frame hooks ------------------------------------------------
    // Override them anywhere (an override may be protected or public). The
    // base versions take the component out of that pass for good, so a pass
    // never checks anything after a hook; they are private so that no override
    // can call them by mistake and silently stop its own ticking.
    virtual void Tick();
    virtual void LateTick();
    virtual void PhysicsTick();
    // --- physics contacts (delivered by the physics module) -------------
    // Private for the same reason: the base versions tell the physics module
    // that the component has no use for that contact, so it is skipped from
    // then on instead of being called with every contact of its object.
    virtual void OnTriggerEnter(Collider&) { usesTriggerEnter = false; }
    virtual void OnTriggerStay(Collider&) { usesTriggerStay = false; }
    virtual void OnTriggerExit(Collider&) { usesTriggerExit = false; }

    friend class SceneObject;
    friend class World;
    friend class ComponentAccess;
    friend class RoutineScheduler;

    // --- lifecycle steps, each guarded here alone -----------------------------
    /// OnCreate, the first time only; never after teardown.
    void RunCreate();
    /// OnActivated, when enabled on an active object and not activated yet.
    void RunActivate();
    /// OnDeactivated, when activated.
    void RunDeactivate();
    /// Drops the component's routines, then OnDeactivated (when activated) and
    /// OnTeardown (when created); once.
    void RunTeardown();

    SceneObject* owner = nullptr;
    bool enabled = true;
    bool created = false;      // OnCreate has run
    bool activated = false;    // OnActivated ran without a matching OnDeactivated
    bool started = false;      // OnFirstFrame has run
    bool tornDown = false;
    bool usesTick = true;
    bool usesLateTick = true;
    bool usesPhysicsTick = true;
    bool usesTriggerEnter = true;
    bool usesTriggerStay = true;
    bool usesTriggerExit = true;
    // Where the component sits in the world's pass lists (World::Pass): -1 when not a
    // member; joining is set while it waits to come in at the start of the next pass.
    int32_t passSlot[4] = {-1, -1, -1, -1};
    bool passJoining[4] = {false, false, false, false};
    uint32_t routineCount = 0;  // routines running on it, so that stopping none costs nothing
    std::vector<std::pair<std::string, MessageHandler>> messageHandlers;
};

/// Lets platform modules (the physics module's trigger contacts) call the protected hooks.
class ComponentAccess {
public:
    static void TriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
    static void TriggerStay(Component& c, Collider& other) { c.OnTriggerStay(other); }
    static void TriggerExit(Component& c, Collider& other) { c.OnTriggerExit(other); }
    static bool TornDown(const Component& c) { return c.tornDown; }
    /// False once the component showed it has no handler for that contact.
    static bool UsesTriggerEnter(const Component& c) { return c.usesTriggerEnter; }
    static bool UsesTriggerStay(const Component& c) { return c.usesTriggerStay; }
    static bool UsesTriggerExit(const Component& c) { return c.usesTriggerExit; }
};

} // namespace Engine
