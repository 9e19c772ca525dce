/*
 * Drives the animators of one world from two frame hooks, one advancing them and one running their
 * IK pass. Register and Unregister change the roster that both hooks walk.
 */
#include "platform/animation/AnimatorSystem.h"

#include "platform/animation/Animator.h"
#include "platform/engine/World.h"

namespace Engine {

AnimatorSystem::AnimatorSystem(World& w) : world(w) {
    animationHook = world.AddFrameHook(FramePhase::Animation, [this] { AdvanceAll(); });
    ikHook = world.AddFrameHook(FramePhase::IK, [this] { RunIKPass(); });
}

AnimatorSystem::~AnimatorSystem() {
    // The hooks capture this, so they must be gone before the object is; otherwise the world would
    // call into a destroyed system.
    world.RemoveFrameHook(animationHook);
    world.RemoveFrameHook(ikHook);
}

AnimatorSystem& AnimatorSystem::Of(World& world) { return world.Service<AnimatorSystem>(); }

void AnimatorSystem::Register(Animator* animator) { animators.Join(animator); }

void AnimatorSystem::Unregister(Animator* animator) { animators.Leave(animator); }

std::vector<Animator*> AnimatorSystem::Animators() const { return animators.Members(); }

void AnimatorSystem::AdvanceAll() {
    // Animators activated during the pass start with the next frame.
    animators.ForEach([this](Animator& a) {
        // Tested at each animator's turn, so one switched off earlier in the pass is skipped.
        if (!a.IsActiveAndEnabled() || !a.HasController()) return;
        a.Update(a.updateMode == AnimatorUpdateMode::UnscaledTime ? world.time.unscaledDeltaTime : world.time.deltaTime);
    });
}

void AnimatorSystem::RunIKPass() {
    animators.ForEach([](Animator& a) { a.RunIKPass(); });
}

} // namespace Engine
