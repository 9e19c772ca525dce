/*
 * Keeps a list of position moves and advances them from a frame hook. MoveLocal validates and
 * appends; cancelling and killing only set an ended flag, and Update later erases flagged entries.
 * Update also collects completion callbacks and runs them after the list is settled, so they can
 * start or kill moves freely.
 */
#include "platform/tween/TweenService.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/engine/World.h"

namespace Engine {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Negative, infinite and NaN durations all become 0, meaning no delay or an immediate finish.
float Seconds(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; }

} // namespace

TweenService::TweenService(World& w) : world(w) {
    hookId = world.AddFrameHook(FramePhase::Animation, [this] { Update(); });
}

// The hook's lambda holds this, so it must not outlive the service.
TweenService::~TweenService() { world.RemoveFrameHook(hookId); }

int TweenService::MoveLocal(SceneObject& object, const Vector3& target, TweenOptions options) {
    if (!Finite(target)) {
        world.console.LogError("Tween move of " + object.Name() + " refused: the target is not a finite position");
        return 0;
    }
    Easing::Function ease = Easing::Find(options.easeType);
    // Update calls the curve without a null test, so one must be set here.
    if (!ease) {
        world.console.LogWarning("Unknown ease type '" + options.easeType + "' for " + object.Name() + "; moving linearly");
        ease = Easing::Find("linear");
    }
    Move move;
    move.id = nextId++;
    move.object = &object;
    move.to = target;
    move.time = Seconds(options.time);
    move.delay = Seconds(options.delay);
    move.ease = ease;
    move.ignoreTimeScale = options.ignoreTimeScale;
    // A move made on frame 10 first advances on frame 11, even if this frame's pass is still to
    // come.
    move.firstFrame = world.time.frameCount + 1;
    move.onComplete = std::move(options.onComplete);
    if (move.delay <= 0.0f) {
        // Ids start at 1, so 0 spares no running move. The new move is not in the list yet and
        // cannot cancel itself.
        CancelRunning(object, 0);
        move.started = true;
        move.from = object.GetTransform().LocalPosition();
    }
    moves.push_back(std::move(move));
    return moves.back().id;
}

void TweenService::CancelRunning(const SceneObject& object, int keep) {
    // Waiting moves are left alone; they take over when their own delay ends. Flagging rather than
    // erasing keeps Update's loop valid when it calls this.
    for (Move& move : moves)
        if (move.started && !move.ended && move.id != keep && move.object.Get() == &object) move.ended = true;
}

void TweenService::Kill(const SceneObject& object) {
    for (Move& move : moves)
        if (move.object.Get() == &object) move.ended = true;
}

bool TweenService::Kill(int id) {
    for (Move& move : moves)
        if (move.id == id && !move.ended) {
            move.ended = true;
            return true;
        }
    return false;
}

bool TweenService::IsMoving(const SceneObject& object) const {
    return std::any_of(moves.begin(), moves.end(),
                       [&object](const Move& m) { return !m.ended && m.object.Get() == &object; });
}

int TweenService::Count() const {
    return static_cast<int>(std::count_if(moves.begin(), moves.end(), [](const Move& m) { return !m.ended && m.object; }));
}

void TweenService::Update() {
    std::vector<std::function<void()>> finished;
    // Moves made during this pass (by a completion callback) wait for the next frame anyway.
    const size_t count = moves.size();
    for (size_t i = 0; i < count; ++i) {
        Move& move = moves[i];
        SceneObject* object = move.object.Get();
        if (move.ended || !object) {
            move.ended = true;
            continue;
        }
        // Neither delay nor run time accumulates while the object is inactive.
        if (world.time.frameCount < move.firstFrame || !object->ActiveInHierarchy()) continue;
        const float dt = move.ignoreTimeScale ? world.time.unscaledDeltaTime : world.time.deltaTime;
        if (!move.started) {
            move.waited += dt;
            if (move.waited < move.delay) continue;
            // The delay is over: take over from any running move, from where the object is now.
            CancelRunning(*object, move.id);
            move.started = true;
            move.from = object->GetTransform().LocalPosition();
            // Time past the delay counts towards the move: with a delay of 0.5 and 0.52 waited, it
            // starts 0.02 seconds in.
            move.elapsed = move.waited - move.delay;
        } else {
            move.elapsed += dt;
        }
        // A zero duration finishes at once and avoids dividing by zero.
        const float progress = move.time > 0.0f ? std::min(move.elapsed / move.time, 1.0f) : 1.0f;
        if (progress >= 1.0f) {
            object->GetTransform().SetLocalPosition(move.to);
            move.ended = true;
            // Held back because a callback that starts a move could reallocate the list and
            // invalidate the move reference.
            if (move.onComplete) finished.push_back(std::move(move.onComplete));
            continue;
        }
        const float weight = move.ease(progress);
        object->GetTransform().SetLocalPosition(move.from + (move.to - move.from) * weight);
    }
    std::erase_if(moves, [](const Move& m) { return m.ended; });
    for (auto& callback : finished) {
        // Each callback has its own guard, so one that throws does not stop the rest.
        try {
            callback();
        } catch (const std::exception& e) {
            world.console.LogError(std::string("Tween completion callback failed: ") + e.what());
        } catch (...) {
            world.console.LogError("Tween completion callback failed");
        }
    }
}

} // namespace Engine
