#pragma once

#include <functional>
#include <string>

#include "platform/engine/MathTypes.h"

namespace Engine {

class SceneObject;
class TweenService;
class World;

/// How a move runs. The defaults are a one-second move that starts at once.
struct TweenOptions {
    float time = 1.0f;                  ///< seconds from start to target
    float delay = 0.0f;                 ///< seconds before the move starts
    std::string easeType = "easeOutExpo";  ///< a name Easing knows; unknown names move linearly
    bool ignoreTimeScale = false;       ///< run on unscaled time
    std::function<void()> onComplete;   ///< called once the object reaches the target
};

/// The value-animation service's front: moves of an object's local position.
/// A move captures its start position when it starts (after its delay) and
/// ends exactly on the target. Starting a move cancels the object's running
/// move without its completion callback; a delayed move does so when its
/// delay is over, so a delayed move can follow a running one. Moves advance
/// on the engine's animation hook, from the frame after they are made, and
/// pause while their object is inactive.
class Tween {
public:
    static TweenService& Of(World& world);

    /// Returns the move's id (0 when refused: no object or a non-finite target).
    static int MoveLocal(SceneObject* object, const Vector3& target, TweenOptions options = {});
    /// Ends every move of the object, running or waiting, without callbacks.
    static void Kill(SceneObject* object);
    /// True while the object has a running or waiting move.
    static bool IsMoving(SceneObject* object);
};

} // namespace Engine
