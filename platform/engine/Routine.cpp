#include "platform/engine/Routine.h"

#include <exception>

#include "platform/engine/World.h"

namespace Engine {

using detail::RoutineState;
using detail::WaitKind;

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& s = h.promise().state;
    s.done = true;
    s.wait = WaitKind::None;
    if (s.world) s.world->Routines().NoteEnded();
    // A parent awaiting this routine as its child continues right away.
    if (RoutineState* parent = s.parent) {
        if (!parent->cancelled && parent->wait == WaitKind::Child && parent->awaited == &s) {
            parent->wait = WaitKind::None;
            parent->awaited = nullptr;
            return parent->handle;
        }
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Console::Current().LogError("Routine stopped by an exception: " + what);
}

bool Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    auto& parentState = parent.promise().state;
    auto child = Release();
    if (!parentState.world) {
        child.destroy();
        return false;
    }
    return parentState.world->Routines().StartChild(parentState, child);
}

void RoutineHandle::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    auto& s = h.promise().state;
    s.awaited = Lock();
    s.awaitedDropped = false;
    detail::Suspend(h, WaitKind::Routine);
}

// --- scheduler -------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    // Taken out first: destroying a frame runs destructors that may stop or start routines.
    while (!routines.empty()) {
        std::vector<RoutineState*> all = std::move(routines);
        routines.clear();
        for (RoutineState* s : all) s->cancelled = true;
        Release(all);
        DestroyFrames(all);
    }
    dirty = false;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    // A dying component or object (its teardown hooks are running) gets none: they would outlive it.
    const SceneObject& object = *owner.GetSceneObject();
    if (!object.ActiveInHierarchy() || owner.IsDestroyRequested() || object.IsDestroyRequested()) {
        world.console.LogError("Routine '" + owner.Name() + "' couldn't be started because the object is inactive");
        h.destroy();
        return {};
    }
    RoutineState& state = h.promise().state;
    state.handle = h;
    state.world = &world;
    state.time = &world.time;
    state.owner = Ref<Component>(&owner);
    Track(state);
    // Taken before the first step: the routine may end in it and its frame go in the sweep.
    RoutineHandle handle(slots, state.slot, slots->slots[state.slot].generation);
    Resume(state);
    Sweep();
    return handle;
}

bool RoutineScheduler::StartChild(RoutineState& parent, std::coroutine_handle<Routine::promise_type> child) {
    RoutineState& state = child.promise().state;
    state.handle = child;
    state.world = &world;
    state.time = &world.time;
    state.owner = parent.owner;
    state.parent = &parent;
    Track(state);
    Resume(state);
    if (state.done || state.cancelled) return false;  // finished in its first step: the parent goes on
    parent.awaited = &state;
    parent.awaitedDropped = false;
    detail::Suspend(std::coroutine_handle<Routine::promise_type>::from_address(parent.handle.address()), WaitKind::Child);
    return true;
}

void RoutineScheduler::Track(RoutineState& state) {
    auto& table = *slots;
    if (table.unused.empty()) {
        state.slot = static_cast<uint32_t>(table.slots.size());
        table.slots.emplace_back();
    } else {
        state.slot = table.unused.back();
        table.unused.pop_back();
    }
    table.slots[state.slot].state = &state;
    routines.push_back(&state);
    if (Component* owner = state.owner.Get()) ++owner->routineCount;
}

void RoutineScheduler::Resume(RoutineState& state) {
    ++depth;
    state.wait = WaitKind::None;
    state.handle.resume();
    --depth;
}

void RoutineScheduler::Cancel(RoutineState& state) {
    if (state.cancelled || state.done) return;
    state.cancelled = true;
    dirty = true;
    // A child goes with its parent, and a parent waiting on a child goes with it.
    if (state.wait == WaitKind::Child && state.awaited) Cancel(*state.awaited);
    if (RoutineState* parent = state.parent)
        if (parent->wait == WaitKind::Child && parent->awaited == &state) Cancel(*parent);
}

void RoutineScheduler::Stop(RoutineState* state) {
    if (!state) return;
    Cancel(*state);
    Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (owner.routineCount == 0) return;
    bool any = false;
    for (RoutineState* s : routines) {
        if (s->owner.Get() == &owner) {
            Cancel(*s);
            any = true;
        }
    }
    if (any) Sweep();
}

bool RoutineScheduler::Ready(RoutineState& s) const {
    const auto& t = world.time;
    switch (s.wait) {
    case WaitKind::None:
        return true;
    case WaitKind::NextFrame:
        return t.frameCount > s.suspendFrame;
    case WaitKind::ScaledSeconds:
        return t.frameCount > s.suspendFrame && t.time >= s.until;
    case WaitKind::UnscaledSeconds:
        return t.frameCount > s.suspendFrame && t.unscaledTime >= s.until;
    case WaitKind::Until:
        return s.predicate();
    case WaitKind::While:
        return !s.predicate();
    case WaitKind::Child:
    case WaitKind::Routine:
        return !s.awaited || s.awaited->done;
    case WaitKind::Async:
        return !s.operation || s.operation->IsDone();
    }
    return true;
}

void RoutineScheduler::Update() {
    const size_t count = routines.size();  // routines started during the pass wait for the next
    const int64_t frame = world.time.frameCount;
    for (size_t i = 0; i < count && i < routines.size(); ++i) {
        // The frame a little ahead is fetched into the cache while this one runs: the line of its
        // resume address and state (the promise follows the frame's two function pointers) and
        // the line after the promise, where the compilers keep the frame's suspend point.
        if (i + PREFETCH_AHEAD < count) {
            const char* ahead = reinterpret_cast<const char*>(routines[i + PREFETCH_AHEAD]);
            __builtin_prefetch(ahead - 2 * sizeof(void*));
            __builtin_prefetch(ahead + sizeof(RoutineState));
        }
        // Read afresh each time: the list may grow during a resume, but nothing is erased before Sweep.
        RoutineState* state = routines[i];
        if (state->done || state->cancelled) continue;
        // The commonest wait first, without the general check. Its owner need not be looked at:
        // deactivating or tearing down a component stops its routines then and there.
        if (state->wait == WaitKind::NextFrame) {
            if (frame > state->suspendFrame) Resume(*state);
            continue;
        }
        Component* owner = state->owner.Get();
        if (!owner || !owner->GetSceneObject()->ActiveInHierarchy()) {
            Cancel(*state);
            continue;
        }
        if ((state->wait == WaitKind::Routine || state->wait == WaitKind::Child) &&
            (state->awaitedDropped || (state->awaited && state->awaited->cancelled))) {
            Cancel(*state);  // a waiter on a dropped routine is dropped with it
            continue;
        }
        if (state->wait == WaitKind::Child && state->awaited && !state->awaited->done) continue;
        // A condition may stop routines (even this one): no frame is destroyed, nor the
        // list compacted, until the pass is over.
        ++depth;
        const bool ready = Ready(*state);
        --depth;
        if (ready && !state->cancelled && !state->done) {
            state->awaited = nullptr;
            if (state->operation) state->operation.reset();
            if (state->predicate) state->predicate = nullptr;
            Resume(*state);
        }
    }
    Sweep();
}

void RoutineScheduler::Release(std::vector<RoutineState*>& dead) {
    auto& table = *slots;
    for (RoutineState* s : dead) {
        auto& slot = table.slots[s->slot];
        slot.state = nullptr;
        ++slot.generation;
        table.unused.push_back(s->slot);
        if (Component* owner = s->owner.Get(); owner && owner->routineCount > 0) --owner->routineCount;
    }
    // The routines that stay forget the ones going: a waiter on a dropped routine is dropped
    // in its next look, a waiter on an ended one goes on.
    for (RoutineState* s : routines) {
        if (RoutineState* a = s->awaited; a && (a->done || a->cancelled)) {
            if (a->cancelled) s->awaitedDropped = true;
            s->awaited = nullptr;
        }
        if (RoutineState* p = s->parent; p && (p->done || p->cancelled)) s->parent = nullptr;
    }
}

void RoutineScheduler::DestroyFrames(const std::vector<RoutineState*>& dead) {
    for (RoutineState* s : dead) {
        auto h = s->handle;
        s->handle = nullptr;
        if (h) h.destroy();
    }
}

void RoutineScheduler::Sweep() {
    if (depth > 0 || !dirty) return;
    dirty = false;
    // Destroying a frame runs destructors that might stop other routines; take the dead ones out first.
    std::vector<RoutineState*> dead = std::move(scratchDead);
    dead.clear();
    std::erase_if(routines, [&dead](RoutineState* s) {
        if (s->done || s->cancelled) {
            dead.push_back(s);
            return true;
        }
        return false;
    });
    Release(dead);
    DestroyFrames(dead);
    dead.clear();
    if (scratchDead.capacity() < dead.capacity()) scratchDead = std::move(dead);
    if (dirty) Sweep();
}

} // namespace Engine
