#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/foundation/records/FishInfo.h"
#include "game/foundation/room/NetworkedObject.h"
#include "platform/engine/Curve.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/rooms/RoomValue.h"
#include "platform/rooms/RpcSignature.h"

namespace Engine {
class Animator;
class SceneObject;
class Transform;
class World;
} // namespace Engine

namespace ZUNT::VR {
class EffectComponent;
class EffectContainer;
class SoundEventContainer;
} // namespace ZUNT::VR

namespace ZUNT::VR::Morv {

class FishingFishGraphAgent;
class FishingFishStateMachine;
class FishingPlayer;
class NetworkedEffectContainer;
struct MasterBait;
struct MasterFish;
struct MasterFishActivity;

/// One fish of a match: a room object the master client creates with the
/// fish's record as creation data; every client of the room builds its copy
/// from that record. The copy shows the fish as a shadow under the water and
/// keeps the fish model hidden until it is landed.
///
/// The fish's owner decides (how long to stay, swim or dash, when it bites);
/// at first the master client, from a grant on the client of the player whose
/// bait it swims to, and the master again when it is set free. Decisions reach
/// every copy as commands of "RPC_FishEvent", which each copy (the sender's
/// too) applies; the wait and activity timers stream from the owner at each
/// send tick, so that a new owner goes on where the last one stopped.
class FishingFish : public NetworkedObject {
public:
    static constexpr float STAY_SPEED_FACTOR = 0.001f;
    static constexpr float MOVE_SPEED_FACTOR = 1.0f;
    static constexpr float ESCAPE_SPEED_FACTOR = 2.0f;
    /// Base speed of a fish of model type Unknown swimming to a bait.
    static constexpr float UNKNOWN_TARGET_SPEED = 0.5f;
    /// The activity timer of the Target activity, which in practice never runs out.
    static constexpr float TARGET_ACTIVITY_TIME = 10000.0f;
    /// The normalising distance of the speed curve while swimming to a bait.
    static constexpr float TARGETING_CURVE_DISTANCE = 1.5f;

    static constexpr std::string_view RPC_FISH_EVENT = "RPC_FishEvent";

    enum class ActivityState : std::int32_t { Stay = 0, Move = 1, Escape = 2, Battle = 3, Target = 4 };
    static const char* ToString(ActivityState activity);

    /// The commands of "RPC_FishEvent", element 0 of its parameter array.
    enum class Command : std::int32_t {
        Wait = 0,
        Interrupt = 1,
        ChangeActivity = 2,
        TurnRight = 3,
        TurnLeft = 4,
        TargetBaitRequest = 5,
        TargetBaitSuccess = 6,
        TargetBaitFailed = 7,
        Hit = 8,
        Escape = 9,
        ResetTarget = 10,
    };
    static constexpr int COMMAND_COUNT = 11;
    static const char* ToString(Command command);

    // --- animator parameters (ids taken once, at construction) -------------------------
    const int HASH_PARAM_PICHIPICHI_BOOL;
    const int HASH_PARAM_TURN_LEFT_TRIGGER;
    const int HASH_PARAM_TURN_RIGHT_TRIGGER;
    const int HASH_PARAM_SCAPE_TRIGGER;
    const int HASH_PARAM_SWIM_BOOL;

    // --- scene data (the fish template) ------------------------------------------------
    Engine::Ref<NetworkedEffectContainer> networkedEffectContainer;
    Engine::Ref<EffectContainer> effectContainer;
    Engine::Ref<SoundEventContainer> soundEventContainer;
    /// Kept on the water straight above the fish while it fights.
    Engine::Ref<Engine::Transform> waterSurfaceTransform;
    /// Parent of the fish model: moved along the landing jump, held by the drone.
    Engine::Ref<Engine::Transform> bodyAnchor;
    Engine::Ref<FishingFishGraphAgent> graphAgent;
    /// Speed factor while swimming to a bait, over the distance to it (0 to 1, normalised).
    Engine::AnimationCurve targetingSpeedCurve;

    FishingFish();
    ~FishingFish() override;

    // --- creation data -------------------------------------------------------------------
    /// The record as it crosses the network: [fishId, areaId, lengthScale, weightScale, areaName].
    static Platform::RoomValue CreationData(const FishInfo& info);
    /// The record from its network form; none (reported) for anything else.
    static std::optional<FishInfo> ReadCreationData(const Platform::RoomValue& data);

    // --- read accessors ------------------------------------------------------------------
    /// The fish's view id; the match finds fish by it.
    int Id() const { return ViewId(); }
    /// The fish's record; none when its creation data was not a fish.
    const std::optional<FishInfo>& Info() const { return fishInfo; }
    const std::shared_ptr<const MasterFish>& MasterData() const { return masterData; }
    const std::shared_ptr<const MasterFishActivity>& ActivityData() const { return activityData; }
    Engine::Transform* BodyAnchor() const { return bodyAnchor.Get(); }
    Engine::Transform* MouthTransform() const { return mouth.Get(); }
    Engine::Transform* ShadowMouthTransform() const { return shadowMouth.Get(); }
    Engine::SceneObject* Surface() const { return surface.Get(); }
    Engine::SceneObject* Shadow() const { return shadow.Get(); }
    Engine::Animator* ShadowAnimator() const { return shadowAnim.Get(); }
    Engine::Animator* SurfaceAnimator() const { return anim.Get(); }
    float SurfaceScale() const { return surfaceScale; }
    float Speed() const { return speed; }
    float WaitTime() const { return waitTime; }
    float ActivityTime() const { return activityTime; }
    ActivityState Activity() const { return activityState; }
    FishingFishGraphAgent* Agent() const { return graphAgent.Get(); }
    FishingFishStateMachine& StateMachine() const { return *stateMachine; }
    int TargetPlayerId() const { return targetPlayerId; }
    void SetTargetPlayerId(int playerId) { targetPlayerId = playerId; }

    // --- life cycle ----------------------------------------------------------------------
    void OnNetworkInstantiate(const Platform::RoomMessageInfo& info) override;
    void OnNetworkSerializeView(Platform::ViewStream& stream, const Platform::RoomMessageInfo& info) override;
    /// Builds the copy from its record: models, scales, the match's list, and on the owner the start node.
    void Initialize(const FishInfo& info);

    // --- states --------------------------------------------------------------------------
    /// Frees the fish (target cleared; after a fight the master takes it back) and re-enters Idle.
    void ChangeIdleState();
    void ChangeBattleState(int playerId);
    void ChangeTargetBaitState(int playerId);
    void ChangeLandedState();
    bool IsIdleState() const;
    bool IsBattleState() const;
    bool IsLandedState() const;

    // --- activity and motion -------------------------------------------------------------
    /// Owner only: a weighted pick of the next activity, sent to all.
    void NextActivity();
    void ChangeStayActivity();
    void ChangeMoveActivity();
    void ChangeEscapeActivity();
    void ChangeBattleActivity();
    void ChangeTargetActivity();
    /// Applies an activity on this copy (the ChangeActivity command).
    void ApplyActivity(ActivityState activity);
    void SetSpeedFactor(float factor);
    /// Ends a forced wait at once; the owner tells every copy.
    void ResetWaitTime();
    void SwitchBattleMode(const Engine::Vector3& position, float battleOuterRadius, float battleInnerRadius);
    void UpdateWaterSurfacePosition();
    void DisableAgent();
    /// The end of the landing jump while Landed; the zero vector otherwise.
    Engine::Vector3 GetLandedJumpTargetPosition() const;

    // --- bait and ownership --------------------------------------------------------------
    /// Whether the fish takes that bait (shape, length, rarity, water, species).
    bool IsTargetableBait(const MasterBait& bait) const;
    /// Asks the room service for the fish on behalf of the local client's player, unless it has it.
    void RequestOwnerShip(const FishingPlayer& player);

    // --- remote call ---------------------------------------------------------------------
    void SendFishEvent(Command cmd, const Platform::RoomValue& args = Platform::RoomValue::array());
    void SendFishEventOnlyMaster(Command cmd, const Platform::RoomValue& args = Platform::RoomValue::array());
    /// A fight command for the fish's owner (an interrupt): it reaches every copy and the owner's acts on it.
    void SendFishEventToOwner(Command cmd, const Platform::RoomValue& args = Platform::RoomValue::array());
    /// A received call, already checked against the commands' argument kinds: dropped with one
    /// warning unless it came from the client that sends that command.
    void RPC_FishEvent(const Platform::RoomValue& parameters, const Platform::RoomMessageInfo& info);
    /// Applies a command on this copy, then hands it (the whole list) to the current state.
    void OnFishEventReceived(Command command, const Platform::RoomValue& parameters);
    static Platform::RpcSignature FishEventSignature();

    // --- display (this copy) -------------------------------------------------------------
    void EnableShadow();
    void DisableShadow();
    void HideOnlyShadow();
    void HideShadow();
    void PlayShadowIdleAnimation();
    void PlayShadowSwimAnimation();
    void PlayShadowScapeAnimation();
    void PlayTurnLeftShadowAnimation();
    void PlayTurnRightShadowAnimation();
    void SetShadowAnimationSpeed(float value);
    void PlayPichipichiAnimation();
    void StopPichipichiAnimation();
    /// The bite shows through the hook rig; the shadow does nothing of its own.
    void PlayShadowBaitAnimation() {}

    // --- effects -------------------------------------------------------------------------
    void PlayJumpEffect();
    void StopJumpEffect();
    void PlayHookedSplashEffect();
    void StopHookedSplashEffect();
    void PlayHookedSplashBigEffect();
    void StopHookedSplashBigEffect();
    void PlayInterruptSuccessEffect();
    void PlayInterruptFailedEffect();
    void PlayPullSplashEffect();
    void StopPullSplashEffect();
    void PlayTargetableNoticeEffect();
    void StopTargetableNoticeEffect();
    void StopTargetableNoticeEffectImmediately();
    bool IsPlayingTargetableNoticeEffect() const;

    /// The fish's template, "Prefabs/Fish/Fish", and its effects.
    static void RegisterTemplate(Engine::World& world);

protected:
    void OnCreate() override;
    void Tick() override;
    void OnTeardown() override;

private:
    /// The notice effect of the container, found once (every waiting frame asks for it).
    EffectComponent* TargetableNotice();
    Engine::Ref<EffectComponent> targetableNotice;
    /// The notice was played and not stopped since.
    bool noticeStarted = false;
    /// Who may send the command, as this copy sees the room; the reason when not the sender.
    std::optional<std::string> RejectSender(Command command, const Platform::RoomValue& parameters,
                                            const Platform::RoomMessageInfo& info) const;
    void ApplyWait(float seconds);
    /// The factor of the Battle activity: the species' battle factor, times the fighter's rod bonus.
    float BattleSpeedFactor() const;
    bool IsMasterClient() const;
    void PlayNetworkedEffect(std::string_view name);
    void StopNetworkedEffect(std::string_view name);
    void StopNetworkedEffectImmediately(std::string_view name);

    std::optional<FishInfo> fishInfo;
    std::shared_ptr<const MasterFish> masterData;
    std::shared_ptr<const MasterFishActivity> activityData;
    Engine::Ref<Engine::SceneObject> surface;
    Engine::Ref<Engine::Transform> mouth;
    Engine::Ref<Engine::SceneObject> shadow;
    Engine::Ref<Engine::Transform> shadowMouth;
    Engine::Ref<Engine::Transform> shadowBody;
    Engine::Ref<Engine::Animator> anim;
    Engine::Ref<Engine::Animator> shadowAnim;
    std::unique_ptr<FishingFishStateMachine> stateMachine;
    ActivityState activityState = ActivityState::Move;
    float activityTime = 0.0f;
    int targetPlayerId = 0;
    float speed = 0.0f;
    float surfaceScale = 1.0f;
    float waitTime = 0.0f;
    bool initialized = false;
};

} // namespace ZUNT::VR::Morv
