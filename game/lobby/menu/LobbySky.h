#pragma once

#include "framework/core/scene/SingletonComponent.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

/// The lobby's sky, whose clouds race once the player is sent off to fish.
class LobbySky : public SingletonComponent<LobbySky> {
public:
    static constexpr float NORMAL_SPEED = 1.0f;
    static constexpr float HIGH_SPEED = 5.0f;

    // --- scene data -------------------------------------------------------------
    Engine::Ref<Engine::Animator> skyAnimation;

    void AnimationNormalSpeed();
    void AnimationHighSpeed();
};

} // namespace ZUNT::VR::Morv
