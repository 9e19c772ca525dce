#pragma once

#include <vector>

#include "platform/engine/Ref.h"

namespace Engine {

class World;
class Animator;

/// The world's animators. Advances every active, enabled animator once per
/// frame in the Animation phase (in the order they were created) and runs
/// their IK pass in the IK phase.
class AnimatorSystem {
public:
    explicit AnimatorSystem(World& world);
    ~AnimatorSystem();
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    static AnimatorSystem& Of(World& world);

    void Register(Animator* animator);
    void Unregister(Animator* animator);
    /// The live animators, in registration order.
    std::vector<Animator*> Animators() const;

private:
    void AdvanceAll();
    void RunIKPass();
    void Compact();

    World& world;
    std::vector<Ref<Animator>> animators;
    int animationHook = 0;
    int ikHook = 0;
};

} // namespace Engine
