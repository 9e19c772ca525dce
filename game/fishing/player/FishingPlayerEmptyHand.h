#pragma once

#include <vector>

#include "game/foundation/records/AvatarSettingsData.h"
#include "game/fishing/player/FishingPlayer.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Engine {
class Animator;
class Renderer;
class Transform;
}

namespace ZUNT::VR::Morv {

class FishingPlayer;
class TransformFollower;

/// The free hand that works the reel. It has no tracked device: it follows the
/// head while idle and the rod hand while holding the rod, blending between
/// the two over 0.3 s whenever its animator changes between those poses. The
/// blend runs on every client, so each shows the same hand.
class FishingPlayerEmptyHand : public FishingPlayerPart {
public:
    static constexpr float SWITCH_DURATION = 0.3f;

    const int HASH_PARAM_HOLD_ROD_BOOL;
    const int HASH_PARAM_HOLD_REEL_BOOL;
    const int HASH_PARAM_ROLE_REEL_TRIGGER;

    // --- scene data -------------------------------------------------------------------
    Engine::Ref<Engine::Transform> view;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<TransformFollower> idleStateFollower;
    Engine::Ref<TransformFollower> rodHoldStateFollower;
    Engine::Ref<Engine::Renderer> handRenderer;

    // --- state ------------------------------------------------------------------------
    Engine::RoutineHandle switchTransformFollowerRoutine;
    bool tinted = false;

    FishingPlayerEmptyHand();

    void HoldRod();
    void ReleaseRod();
    void HoldReel();
    void ReleaseReel();
    /// One reel turn.
    void RollReel();
    void ReturnIdle();
    void SetIdleStateFollowTransform(Engine::Transform* transform);
    void SetRodHoldStateFollowTransform(Engine::Transform* transform);
    /// Blends to following the head.
    void OnEnterIdleState();
    /// Blends to following the rod hand.
    void OnEnterRodHoldState();
    /// Hands itself to the animator's follow-switch behaviours.
    void RegisterToAnimatorBehaviours();
    void Tint(const std::vector<Color32>& tintColors);
    /// A blend is under way.
    bool IsSwitching() const;

    void OnNetworkInstantiate(const Platform::RoomMessageInfo& info) override;

protected:
    void OnActivated() override;

private:
    void StartSwitch(TransformFollower* target, TransformFollower* other);
    static Engine::Routine SwitchTransformFollowerRoutine(Engine::Ref<FishingPlayerEmptyHand> hand,
                                                          Engine::Ref<TransformFollower> target, float duration);
};

/// A behaviour on a state of the free hand's animator that tells the hand which pose it entered.
class FishingPlayerLeftHandStateMachineBehaviour : public Engine::StateMachineBehaviour {
public:
    Engine::Ref<FishingPlayerEmptyHand> leftHand;
    void Register(FishingPlayerEmptyHand& hand) { leftHand = &hand; }
};

/// On the idle pose (and its sub-machine): the hand follows the head.
class FishingPlayerLeftHandIdleBehaviour : public FishingPlayerLeftHandStateMachineBehaviour {
public:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateMachineEnter(Engine::Animator& animator, int stateMachinePathHash) override;
};

/// On the rod-hold pose: the hand follows the rod hand.
class FishingPlayerLeftHandRodHoldBehaviour : public FishingPlayerLeftHandStateMachineBehaviour {
public:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace ZUNT::VR::Morv
