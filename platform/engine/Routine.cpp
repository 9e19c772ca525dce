#include "platform/engine/Routine.h"

#include <exception>

#include "platform/engine/World.h"

namespace Engine {

using detail::RoutineState;
using detail::WaitKind;

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& s = *h.promise().state;
    s.done = true;
    s.wait = WaitKind::None;
    if (s.world) s.world->Routines().NoteEnded();
    // A parent awaiting this routine as its child continues right away.
    if (auto parent = s.parent.lock()) {
        if (!parent->cancelled && parent->wait == WaitKind::Child && parent->awaited.get() == &s) {
            parent->wait = WaitKind::None;
            parent->awaited.reset();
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
    if (!parentState->world) {
        child.destroy();
        return false;
    }
    return parentState->world->Routines().StartChild(parentState, child);
}

void RoutineHandle::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    h.promise().state->awaited = state.lock();
    detail::Suspend(h, WaitKind::Routine);
}

// --- scheduler -------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    // Taken out first: destroying a frame runs destructors that may stop or start routines.
    while (!routines.empty()) {
        auto all = std::move(routines);
        routines.clear();
        for (auto& s : all) {
            s->cancelled = true;
            if (Component* owner = s->owner.Get(); owner && owner->routineCount > 0) --owner->routineCount;
        }
        for (auto& s : all) {
            if (!s->handle) continue;
            auto h = s->handle;
            s->handle = nullptr;
            h.destroy();
        }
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
    auto state = h.promise().state;
    state->handle = h;
    state->world = &world;
    state->time = &world.time;
    state->owner = Ref<Component>(&owner);
    Track(state);
    Resume(*state);
    Sweep();
    return RoutineHandle(state);
}

bool RoutineScheduler::StartChild(const std::shared_ptr<RoutineState>& parent, std::coroutine_handle<Routine::promise_type> child) {
    auto state = child.promise().state;
    state->handle = child;
    state->world = &world;
    state->time = &world.time;
    state->owner = parent->owner;
    state->parent = parent;
    Track(state);
    Resume(*state);
    if (state->done || state->cancelled) return false;  // finished in its first step: the parent goes on
    parent->awaited = state;
    detail::Suspend(std::coroutine_handle<Routine::promise_type>::from_address(parent->handle.address()), WaitKind::Child);
    return true;
}

void RoutineScheduler::Track(const std::shared_ptr<RoutineState>& state) {
    routines.push_back(state);
    if (Component* owner = state->owner.Get()) ++owner->routineCount;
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
    if (auto parent = state.parent.lock())
        if (parent->wait == WaitKind::Child && parent->awaited.get() == &state) Cancel(*parent);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state) return;
    Cancel(*state);
    Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (owner.routineCount == 0) return;
    bool any = false;
    for (auto& s : routines) {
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
        // The states and frames live apart in memory: the state a little ahead is fetched into
        // the cache first, then, once it is there, the frame it resumes.
        if (i + 2 * PREFETCH_AHEAD < count) __builtin_prefetch(routines[i + 2 * PREFETCH_AHEAD].get());
        if (i + PREFETCH_AHEAD < count)
            if (void* frame = routines[i + PREFETCH_AHEAD]->handle.address()) __builtin_prefetch(frame);
        // Raw pointer: the vector may grow during a resume, but nothing is erased before Sweep.
        RoutineState* state = routines[i].get();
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
        if ((state->wait == WaitKind::Routine || state->wait == WaitKind::Child) && state->awaited &&
            state->awaited->cancelled) {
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
            if (state->awaited) state->awaited.reset();
            if (state->operation) state->operation.reset();
            if (state->predicate) state->predicate = nullptr;
            Resume(*state);
        }
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (depth > 0 || !dirty) return;
    dirty = false;
    // Destroying a frame runs destructors that might stop other routines; take the dead ones out first.
    std::vector<std::shared_ptr<RoutineState>> dead;
    std::erase_if(routines, [&dead](const std::shared_ptr<RoutineState>& s) {
        if (s->done || s->cancelled) {
            dead.push_back(s);
            return true;
        }
        return false;
    });
    for (auto& s : dead) {
        if (Component* owner = s->owner.Get(); owner && owner->routineCount > 0) --owner->routineCount;
        if (s->handle) {
            auto h = s->handle;
            s->handle = nullptr;
            h.destroy();
        }
    }
    if (dirty) Sweep();
}

} // namespace Engine
