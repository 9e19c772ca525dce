#pragma once

#include <functional>
#include <memory>

#include "game/fishing/player/FishingPlayer.h"
#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Collider;
class ConfigurableJoint;
class LineRenderer;
class Rigidbody;
class SceneObject;
class Transform;
} // namespace Engine

namespace ZUNT::VR {
class SoundEventContainer;
}

namespace ZUNT::VR::Morv {

class FishingBait;
class FishingFloat;
class FishingHook;
class FishingRod;
class NetworkedEffectContainer;

/// The end of a player's line: float, hook and bait as one networked object on
/// every client. It hangs from the rod tip under physics, flies a ballistic arc
/// when a cast is thrown, tells whether it came down on water, drifts while the
/// player waits, and carries the bite's and the fight's effects and sounds.
///
/// Only the owner's copy flies it, on the engine's fixed physics step (a body
/// of its own, so the same throw lands on the same spot at any frame rate),
/// and only the owner's float and hook swing from the rod on their joints.
/// The other copies take no part in their physics: they put the lure in
/// throwing position and follow the owner's rig, float and hook through the
/// template's transform synchronisation, the rig's own state updates and the
/// reeling updates.
class FishingHookRig : public FishingPlayerPart {
public:
    enum class LureState : int { Idle = 0, Casted = 1, Drift = 2 };
    using CastFinished = std::function<void(bool success)>;

    /// Flight velocity = cast force / this.
    static constexpr float CAST_FORCE_TO_VELOCITY = 50.0f;
    static constexpr float FLIGHT_GRAVITY = -9.8f;
    /// How far down from just above the water the landing test looks for a water surface.
    static constexpr float WATER_RAY_LENGTH = 10000.0f;
    static constexpr float MAX_DRIFT_LEAN = 30.0f;

    // --- template data -----------------------------------------------------------------------
    Engine::Ref<FishingHook> fishingHook;
    Engine::Ref<FishingFloat> fishingFloat;
    Engine::Ref<FishingBait> fishingBait;
    Engine::Ref<Engine::Rigidbody> floatRigidbody;
    Engine::Ref<Engine::Rigidbody> hookRigidbody;
    Engine::Ref<Engine::ConfigurableJoint> floatJoint;
    Engine::Ref<Engine::ConfigurableJoint> hookJoint;
    Engine::Ref<Engine::LineRenderer> floatToHookLineRenderer;
    Engine::Ref<Engine::Transform> floatLineConnectAnchor;
    Engine::Ref<Engine::Transform> hookLineConnectAnchor;
    Engine::Ref<Engine::Transform> floatTopAnchor;
    Engine::Ref<Engine::Transform> fishTargetAnchor;
    Engine::Ref<NetworkedEffectContainer> effectContainer;
    Engine::Ref<Engine::Transform> hormingTransform;
    Engine::Ref<Engine::Transform> waterSurfaceAnchor;
    Engine::Ref<SoundEventContainer> soundEventContainer;
    Engine::Ref<Engine::Transform> view;
    /// The rig's own body: kinematic except in flight, when the simulation carries it.
    Engine::Ref<Engine::Rigidbody> flightBody;
    /// The rig's trigger, which tells the owner's flight it touched a cast-prohibited area.
    Engine::Ref<Engine::Collider> castTrigger;
    Engine::Vector3 modelRigLocalPosition{0.0f};

    // --- state -----------------------------------------------------------------------------------
    LureState state = LureState::Idle;
    /// Flight velocity at the throw (the body carries it from there).
    Engine::Vector3 velocity{0.0f};
    int waterSurfaceLayerMask = 0;
    Engine::Ref<Engine::Transform> targetTransform;
    Engine::Vector3 prePosition{0.0f};
    Engine::Vector3 force{0.0f};

    /// The player's hook rig; null before it has registered.
    static FishingHookRig* Of(const FishingPlayer& player) { return dynamic_cast<FishingHookRig*>(player.HookRig()); }

    // --- tackle ----------------------------------------------------------------------------------
    void ChangeHook(int rodId);
    void ChangeBait(int baitId);
    void UpdateRigAnchor();

    // --- visibility ----------------------------------------------------------------------------
    void Show();
    void Hide();
    void ShowLure();
    void HideLure();
    void ShowHook();
    void HideHook();

    // --- hanging and throwing --------------------------------------------------------------------
    void JointRod();
    void UnjointRod();
    void SetCastedRigPosition();
    void ChangeState(LureState newState);
    void ChangeIdleState();
    void ChangeDriftState() { state = LureState::Drift; }
    void SetTargetTransform(Engine::Transform* target) { targetTransform = target; }
    /// Owner's copy: throws the rig from position with the rod's cast force; onFinished tells whether it landed on water.
    void Cast(const Engine::Vector3& position, const Engine::Vector3& force, CastFinished onFinished);
    /// The lure comes back to the rod with its splash.
    void Catch();
    void CastFailed();
    void CorrectPositionOnWater();
    bool IsFlying() const { return state == LureState::Casted; }
    /// This copy's bodies, joints and trigger take part in its world's physics: the owner's only.
    bool IsSimulatedHere() const { return simulatedHere; }

    // --- bobbing -----------------------------------------------------------------------------------
    void Sink();
    void Float();
    void ResetModelPosition();

    // --- accessors ---------------------------------------------------------------------------------
    Engine::Transform* FloatTopAnchor() const { return floatTopAnchor.Get(); }
    Engine::Transform* FishTargetTransform() const { return fishTargetAnchor.Get(); }
    std::shared_ptr<const MasterBait> BaitMasterData() const;
    FishingHook* Hook() const { return fishingHook.Get(); }
    FishingBait* Bait() const { return fishingBait.Get(); }
    FishingFloat* FloatHolder() const { return fishingFloat.Get(); }

    // --- effects (owner's copy) --------------------------------------------------------------------
    void PlayCastEffect();
    void StopCastEffect();
    void PlaySplashDownEffect();
    void StopSplashDownEffect();
    void PlayFloatingEffect();
    void StopFloatingEffect();
    void PlayHitEffect();
    void PlayFishHitEffect();
    void StopFishHitEffectImmediately();
    void PlayFishBigHitEffect();
    void StopFishBigHitEffectImmediately();
    void PlayCatchEffect();
    void PlayLoseEffect();
    void PlayPerfectEffect();
    void PlayGreatEffect();
    void PlayGoodEffect();
    void PlayBadEffect();
    void PlayCriticalEffect();
    void PlayGetEffect();
    void PlayPullEffect();
    void StopPullEffect();
    void PlayBattleTargetEffect();
    void StopBattleTargetEffect();
    void PlayBattleSplashEffect();
    void StopBattleSplashEffect();

    // --- sounds --------------------------------------------------------------------------------------
    void PlayCastMissSound();
    void PlayFishReadySound();
    void PlaySplashSound();
    void StopSplashSound();
    void PlayPullOkSound();
    void StopPullOkSound();

    void OnNetworkInstantiate(const Platform::RoomMessageInfo& info) override;
    /// After the rig's own pose: whether the owner's lure hangs from its rod and, when it
    /// does, the world poses of its swinging float and hook, which the other copies take.
    void OnNetworkSerializeView(Platform::ViewStream& stream, const Platform::RoomMessageInfo& info) override;

protected:
    void OnCreate() override;
    void Tick() override;
    void PhysicsTick() override;
    void OnTeardown() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    FishingRod* Rod() const;
    void CheckCollisionWaterSurface();
    void Finish(bool success);
    void StopFlight();
    void PlayEffect(const char* name);
    void StopEffect(const char* name);
    void StopEffectImmediately(const char* name);
    void PostSound(const char* name);
    static void SetLocked(Engine::ConfigurableJoint& joint, bool locked);
    /// Puts the rig's bodies, joints and trigger in this world's physics, or takes them out.
    void SimulateHere(bool here);

    CastFinished onCastFinished;
    bool simulatedHere = true;
};

} // namespace ZUNT::VR::Morv
