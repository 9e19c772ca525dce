#pragma once

#include <vector>

#include "platform/engine/ActiveRoster.h"

namespace Engine {

class World;
class Animator;

/// The world's active, enabled animators. Advances each once per frame in the
/// Animation phase (in the order they were created) and runs their IK pass in
/// the IK phase. An animator joins when it is activated and leaves when it is
/// deactivated, so disabled ones and those on inactive objects cost nothing.
class AnimatorSystem {
public:
    explicit AnimatorSystem(World& world);
    ~AnimatorSystem();
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    static AnimatorSystem& Of(World& world);

    void Register(Animator* animator);
    void Unregister(Animator* animator);
    /// The active, enabled animators, in creation order.
    std::vector<Animator*> Animators() const;

private:
    void AdvanceAll();
    void RunIKPass();

    World& world;
    ActiveRoster<Animator> animators;
    int animationHook = 0;
    int ikHook = 0;
};

} // namespace Engine
