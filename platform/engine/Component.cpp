/*
 * Carries a component through creation, activation, deactivation and teardown, with flags that
 * turn a repeated request into a no-op. The Run methods check and set those flags and have the
 * world call the matching hook; SetEnabled goes through them too. Pass membership, routines and
 * hook calls are left to the world, which is reached through the owner, so these methods need an
 * owner to be set.
 */
#include "platform/engine/Component.h"

#include "platform/engine/World.h"

namespace Engine {

Transform& Component::GetTransform() const { return owner->GetTransform(); }
World& Component::GetWorld() const { return owner->GetWorld(); }
const std::string& Component::Name() const { return owner->Name(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // Before creation or on an inactive object just the flag changes; RunActivate reads it when it
    // is next called.
    if (tornDown || !created || !owner->ActiveInHierarchy()) return;
    if (value)
        RunActivate();
    else
        RunDeactivate();
}

void Component::Tick() {
    usesTick = false;
    GetWorld().Leave(*this, World::TICK_PASS);
}

void Component::LateTick() {
    usesLateTick = false;
    GetWorld().Leave(*this, World::LATE_TICK_PASS);
}

void Component::PhysicsTick() {
    usesPhysicsTick = false;
    GetWorld().Leave(*this, World::PHYSICS_TICK_PASS);
}

void Component::RunCreate() {
    if (created || tornDown) return;
    created = true;
    GetWorld().CallHook(*this, "OnCreate", &Component::OnCreate);
}

void Component::RunActivate() {
    if (activated || !enabled || tornDown || !owner->ActiveInHierarchy()) return;
    activated = true;
    // The world is told before the hook runs, and activated is already set, so a nested
    // RunActivate from the hook returns at once.
    GetWorld().ComponentActivated(*this);
    GetWorld().CallHook(*this, "OnActivated", &Component::OnActivated);
}

void Component::RunDeactivate() {
    if (!activated) return;
    activated = false;
    GetWorld().ComponentDeactivated(*this);
    GetWorld().CallHook(*this, "OnDeactivated", &Component::OnDeactivated);
}

void Component::RunTeardown() {
    if (tornDown) return;
    // Dropped first, as deactivation does; the dying component refuses new ones (see StartRoutine).
    GetWorld().Routines().StopAll(*this);
    RunDeactivate();
    if (created) GetWorld().CallHook(*this, "OnTeardown", &Component::OnTeardown);
    tornDown = true;
}

bool Component::IsActiveAndEnabled() const { return enabled && !tornDown && owner->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) { return GetWorld().Routines().Start(*this, std::move(routine)); }

void Component::StopRoutine(const RoutineHandle& handle) {
    if (auto state = handle.Lock()) GetWorld().Routines().Stop(state);
}

void Component::StopAllRoutines() { GetWorld().Routines().StopAll(*this); }

void Component::HandleMessage(std::string name, MessageHandler handler) {
    messageHandlers.emplace_back(std::move(name), std::move(handler));
}

bool Component::DeliverMessage(std::string_view name, const MessageArg& arg) {
    bool handled = false;
    // Walks by index because a handler may append to the list, which would invalidate iterators;
    // one added under the same name is reached in this same delivery.
    for (size_t i = 0; i < messageHandlers.size(); ++i) {
        if (messageHandlers[i].first != name) continue;
        auto handler = messageHandlers[i].second;  // copy: the handler may register more
        handler(arg);
        handled = true;
    }
    return handled;
}

} // namespace Engine
