#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"

namespace Engine {

class Component;
class World;

namespace detail {

enum class WaitKind : uint8_t { None, NextFrame, ScaledSeconds, UnscaledSeconds, Until, While, Child, Routine, Async };

/// Book-keeping of one running routine. It lives in the coroutine's own frame (the
/// promise), so a resume touches one allocation; the fields a frame's pass reads come first.
struct RoutineState {
    WaitKind wait = WaitKind::None;
    bool done = false;
    bool cancelled = false;
    bool awaitedDropped = false;  // the routine waited on was dropped before it was looked at
    uint32_t slot = 0;            // the scheduler's slot table entry handles go through
    long long suspendFrame = 0;
    std::coroutine_handle<> handle;
    World* world = nullptr;
    const Time* time = nullptr;  // the world's clock, read by every wait
    double until = 0.0;
    // Child or Routine waits. Cleared by the scheduler before the awaited routine's frame goes.
    RoutineState* awaited = nullptr;
    RoutineState* parent = nullptr;  // a routine awaiting this one as its child (cleared likewise)
    Ref<Component> owner;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;  // Async waits
};

/// Where handles find a routine: one entry per running routine, reused under a new
/// generation once the routine's frame is gone. Shared with the handles so that a
/// handle outliving its world reads as ended.
struct RoutineSlots {
    struct Slot {
        RoutineState* state = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots;
    std::vector<uint32_t> unused;

    RoutineState* Find(uint32_t index, uint32_t generation) const {
        return index < slots.size() && slots[index].generation == generation ? slots[index].state : nullptr;
    }
};

} // namespace detail

/// A routine: a coroutine run by the world one step per frame. Write one as a
/// member or free function returning Routine, taking parameters by value, and
/// wait with co_await NextFrame(), WaitForSeconds(s), WaitForSecondsRealtime(s),
/// WaitUntil(f), WaitWhile(f), another Routine, a RoutineHandle or an AsyncOperation.
/// Never capture locals by reference in a coroutine lambda.
class Routine {
public:
    struct promise_type {
        detail::RoutineState state;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    /// Hands the coroutine over to the scheduler (used by StartRoutine).
    std::coroutine_handle<promise_type> Release() {
        auto h = handle;
        handle = nullptr;
        return h;
    }

    // Awaiting a Routine runs it as a child on the same component and waits for its end.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
    std::coroutine_handle<promise_type> handle;
};

/// Refers to a started routine; awaiting it waits until it ends (or is dropped).
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::weak_ptr<const detail::RoutineSlots> slots, uint32_t index, uint32_t generation)
        : slots(std::move(slots)), index(index), generation(generation) {}
    bool IsRunning() const {
        const detail::RoutineState* s = Lock();
        return s && !s->done && !s->cancelled;
    }
    /// Whether the routine is still held by the scheduler (running, or ended and not yet swept).
    explicit operator bool() const { return Lock() != nullptr; }
    /// The routine's state while the scheduler holds it, else null. Good until the next frame's pass.
    detail::RoutineState* Lock() const {
        auto table = slots.lock();
        return table ? table->Find(index, generation) : nullptr;
    }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}

private:
    std::weak_ptr<const detail::RoutineSlots> slots;
    uint32_t index = 0;
    uint32_t generation = 0;
};

// --- waits --------------------------------------------------------------------

namespace detail {
inline void Suspend(std::coroutine_handle<Routine::promise_type> h, WaitKind kind) {
    auto& s = h.promise().state;
    s.wait = kind;
    s.suspendFrame = s.time ? s.time->frameCount : 0;
}
inline double ScaledTime(const RoutineState& s) { return s.time ? s.time->time : 0.0; }
inline double UnscaledTime(const RoutineState& s) { return s.time ? s.time->unscaledTime : 0.0; }
} // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { detail::Suspend(h, detail::WaitKind::NextFrame); }
    void await_resume() const noexcept {}
};

/// Waits seconds of scaled time (at least one frame).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        auto& s = h.promise().state;
        s.until = detail::ScaledTime(s) + seconds;
        detail::Suspend(h, detail::WaitKind::ScaledSeconds);
    }
    void await_resume() const noexcept {}
};

/// Waits seconds of unscaled time (at least one frame); runs while time is paused.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        auto& s = h.promise().state;
        s.until = detail::UnscaledTime(s) + seconds;
        detail::Suspend(h, detail::WaitKind::UnscaledSeconds);
    }
    void await_resume() const noexcept {}
};

/// Continues at once when the condition already holds, otherwise in the first frame it does.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        h.promise().state.predicate = condition;
        detail::Suspend(h, detail::WaitKind::Until);
    }
    void await_resume() const noexcept {}
};

/// Continues at once when the condition is already false, otherwise in the first frame it is.
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const { return !condition(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        h.promise().state.predicate = condition;
        detail::Suspend(h, detail::WaitKind::While);
    }
    void await_resume() const noexcept {}
};

/// Awaiting an operation waits until it is done.
struct WaitForOperation {
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const noexcept { return !operation || operation->IsDone(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        h.promise().state.operation = operation;
        detail::Suspend(h, detail::WaitKind::Async);
    }
    void await_resume() const noexcept {}
};

template <class Op>
    requires std::is_base_of_v<AsyncOperation, Op>
WaitForOperation operator co_await(std::shared_ptr<Op> op) {
    return WaitForOperation{std::move(op)};
}

/// The world's routine scheduler.
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world(world) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    /// Starts a routine as the child of a running one (shares its owner).
    bool StartChild(detail::RoutineState& parent, std::coroutine_handle<Routine::promise_type> child);
    void Stop(detail::RoutineState* state);
    void StopAll(const Component& owner);
    /// Resumes every routine whose wait is over; runs once per frame.
    void Update();
    size_t Count() const { return routines.size(); }
    /// A routine reached its end: the next sweep takes it out.
    void NoteEnded() { dirty = true; }
    /// Drops every routine, destroying its frame (the world does this at shutdown).
    void Clear();

private:
    void Resume(detail::RoutineState& state);
    void Sweep();
    bool Ready(detail::RoutineState& state) const;
    void Cancel(detail::RoutineState& state);
    /// Adds a routine to the list and the slot table, counted on its owner.
    void Track(detail::RoutineState& state);
    /// Takes the routines that ended or were dropped out of the list, the slot table and
    /// every other routine's pointers, before their frames are destroyed.
    void Release(std::vector<detail::RoutineState*>& dead);
    static void DestroyFrames(const std::vector<detail::RoutineState*>& dead);

    /// How far ahead Update fetches the routines it is about to resume.
    static constexpr size_t PREFETCH_AHEAD = 8;

    World& world;
    std::vector<detail::RoutineState*> routines;  // in their frames; the pass walks this flat list
    std::shared_ptr<detail::RoutineSlots> slots = std::make_shared<detail::RoutineSlots>();
    std::vector<detail::RoutineState*> scratchDead;
    int depth = 0;  // >0 while a routine is executing: frames are destroyed only when none is
    bool dirty = false;  // a routine ended or was dropped since the last sweep
};

} // namespace Engine
