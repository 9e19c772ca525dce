#pragma once

#include <functional>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

namespace Engine {

class SceneObject;
class World;

/// The moves of one world (Tween::Of(world)); runs on FramePhase::Animation.
class TweenService {
public:
    explicit TweenService(World& world);
    ~TweenService();
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    int MoveLocal(SceneObject& object, const Vector3& target, TweenOptions options);
    void Kill(const SceneObject& object);
    /// Ends one move without its callback; false when it had already ended.
    bool Kill(int id);
    bool IsMoving(const SceneObject& object) const;
    /// Moves running or waiting.
    int Count() const;

private:
    struct Move {
        int id;
        Ref<SceneObject> object;
        Vector3 from{0.0f};
        Vector3 to{0.0f};
        float time;
        float delay;
        float waited = 0.0f;
        float elapsed = 0.0f;
        Easing::Function ease;
        bool ignoreTimeScale;
        bool started = false;
        bool ended = false;
        int64_t firstFrame;
        std::function<void()> onComplete;
    };

    void Update();
    /// Cancels the object's running moves except the one given.
    void CancelRunning(const SceneObject& object, int keep);

    World& world;
    int hookId = 0;
    int nextId = 1;
    std::vector<Move> moves;
};

} // namespace Engine
