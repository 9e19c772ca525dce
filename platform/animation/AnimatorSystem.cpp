#include "platform/animation/AnimatorSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/engine/World.h"

namespace Engine {

AnimatorSystem::AnimatorSystem(World& w) : world(w) {
    animationHook = world.AddFrameHook(FramePhase::Animation, [this] { AdvanceAll(); });
    ikHook = world.AddFrameHook(FramePhase::IK, [this] { RunIKPass(); });
}

AnimatorSystem::~AnimatorSystem() {
    world.RemoveFrameHook(animationHook);
    world.RemoveFrameHook(ikHook);
}

AnimatorSystem& AnimatorSystem::Of(World& world) { return world.Service<AnimatorSystem>(); }

void AnimatorSystem::Register(Animator* animator) {
    if (!animator) return;
    if (std::any_of(animators.begin(), animators.end(), [animator](const Ref<Animator>& r) { return r.Get() == animator; }))
        return;
    animators.emplace_back(animator);
}

void AnimatorSystem::Unregister(Animator* animator) {
    std::erase_if(animators, [animator](const Ref<Animator>& r) { return !r || r.Get() == animator; });
}

void AnimatorSystem::Compact() {
    std::erase_if(animators, [](const Ref<Animator>& r) { return !r; });
}

std::vector<Animator*> AnimatorSystem::Animators() const {
    std::vector<Animator*> out;
    for (const Ref<Animator>& r : animators)
        if (Animator* a = r.Get()) out.push_back(a);
    return out;
}

void AnimatorSystem::AdvanceAll() {
    Compact();
    // A copy: animators made during the pass start with the next frame.
    const std::vector<Ref<Animator>> snapshot = animators;
    for (const Ref<Animator>& ref : snapshot) {
        Animator* a = ref.Get();
        if (!a || !a->IsActiveAndEnabled() || !a->HasController()) continue;
        a->Update(a->updateMode == AnimatorUpdateMode::UnscaledTime ? world.time.unscaledDeltaTime : world.time.deltaTime);
    }
}

void AnimatorSystem::RunIKPass() {
    const std::vector<Ref<Animator>> snapshot = animators;
    for (const Ref<Animator>& ref : snapshot)
        if (Animator* a = ref.Get()) a->RunIKPass();
}

} // namespace Engine
