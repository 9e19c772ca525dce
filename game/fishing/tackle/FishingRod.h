#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "game/fishing/player/FishingPlayer.h"
#include "game/foundation/masterdata/MasterRodAbilityCollection.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Engine {
class Animator;
class Rigidbody;
class SceneObject;
class Transform;
class World;
} // namespace Engine

namespace ZUNT::VR {
class MotionController;
class SoundEventContainer;
} // namespace ZUNT::VR

namespace ZUNT::VR::Morv {

class BendVectorially;

/// The rod a player holds, on every client. It shows the model of the player's
/// rod, gives the tip the float and the line hang from, answers the rod's
/// abilities, and bends every frame: an inertial sway while idle, toward the
/// fish while fighting. On the owner's client it turns the controller's motion
/// into the three gestures of fishing (cast, strike, interrupt), each a routine
/// that calls back once when its gesture is seen.
///
/// The gestures read the right controller's world acceleration, which carries
/// the reaction to gravity, (0, 9.8, 0) at rest; adding GRAVITY removes it.
class FishingRod : public FishingPlayerPart {
public:
    enum class State : int { Idle = 0, Battle = 1 };

    static constexpr Engine::Vector3 GRAVITY{0.0f, -9.8f, 0.0f};
    /// Seconds between strike samples.
    static constexpr float HOOKING_TIME_LIMIT = 0.1f;
    /// Smallest rise of the rod root between strike samples.
    static constexpr float HOOKING_MINIMUM_DISTANCE = 0.1f;
    static constexpr float HOOKING_DISTANCE = 0.15f;
    static constexpr float HOOKING_ANGLE = 60.0f;
    /// The strike's upward jolt: vertical acceleration beyond gravity.
    static constexpr float HOOKING_ACCELERATION = 8.0f;
    static constexpr int HOOKING_ACCELERATION_SAMPLES = 10;
    /// The interrupt's sideways jerk: squared acceleration beyond gravity.
    static constexpr float INTERRUPT_POWER_THRESHOLD = 200.0f;
    static constexpr int INTERRUPT_HISTORY_FRAMES = 10;
    /// Seconds after arming before a swing counts, and for a release after a run-up.
    static constexpr float CAST_GRACE_TIME = 0.5f;
    static constexpr float CAST_RELEASE_TIME = 0.5f;
    static constexpr const char* TIP_ANCHOR_NAME = "AnchorRodTop";

    using CastCallback = std::function<void(const Engine::Vector3& force)>;
    using GestureCallback = std::function<void()>;

    // --- template data ------------------------------------------------------------------
    State state = State::Idle;
    Engine::Ref<Engine::Transform> lureAnchor;
    Engine::Ref<BendVectorially> bendVectoricallyForBattle;
    Engine::Ref<BendVectorially> bendVectoricallyForIdle;
    /// Its world motion drives the idle sway and the interrupt gesture.
    Engine::Ref<Engine::Transform> headTransform;
    Engine::Ref<SoundEventContainer> soundEventContainer;

    // --- cast tunables and state ---------------------------------------------------------
    /// The cast force before scaling: swing direction times the strongest acceleration seen.
    Engine::Vector3 castMaxAccelerometor{0.0f};
    float castRunupAccelerationThreshold = 150.0f;
    float castPowerFactor = 10.0f;
    float castTipForceFriction = 0.95f;
    float castHistoryTime = 0.3f;
    float castAngle = 60.0f;
    float tipAngleDiff = 0.0f;
    Engine::Vector3 tipForce{0.0f};
    float tipAngularVelocity = 0.0f;
    Engine::Vector3 tipVelocity{0.0f};
    Engine::Vector3 preTipPosition{0.0f};
    float baseAngularVelocity = 0.0f;
    std::deque<Engine::Vector3> tipPositionHistory;
    std::deque<double> timeHistory;

    // --- idle bend tunables and state -----------------------------------------------------
    float bendFrictionFactor = 0.95f;
    float bendSmoothingFactor = 1.0f;
    float softness = 0.1f;
    Engine::Vector3 bendTargetPosition{0.0f};
    Engine::Vector3 headPrePosition{0.0f};
    Engine::Vector3 bendForce{0.0f};
    float currentHAngle = 0.0f;
    float currentVAngle = 0.0f;

    /// The player's rod; null before it has registered.
    static FishingRod* Of(const FishingPlayer& player) { return dynamic_cast<FishingRod*>(player.Rod()); }

    // --- model ------------------------------------------------------------------------------
    /// Shows the rod of that id; nothing when it already shows it.
    void Change(int id);
    void Show();
    void Hide();
    void ChangeState(State newState);

    // --- gestures (owner's client) ------------------------------------------------------------
    void StartCastDetection(CastCallback callback);
    void StopCastDetection();
    /// A strike routine already running is not stopped: callers stop the previous one first.
    void StartHookDetection(GestureCallback callback);
    /// Stops the last started strike routine; the handle stays.
    void StopHookDetection();
    void StartInterruptDetection(Engine::Transform* target, Engine::Transform* center, GestureCallback callback);
    void StopInterruptDetection();
    bool IsCastDetecting() const { return castRoutine.IsRunning(); }
    bool IsHookDetecting() const { return hookingRoutine.IsRunning(); }
    bool IsInterruptDetecting() const { return interruptRoutine.IsRunning(); }

    // --- bend ---------------------------------------------------------------------------------
    void ResetRodBend();
    /// Points the battle bend at the target (the fish's mouth) this frame.
    void UpdateRodBendBattle(const Engine::Vector3& target);

    // --- abilities ----------------------------------------------------------------------------
    /// The records of the rod's ability ids, in order; unknown ids are skipped.
    std::vector<std::shared_ptr<const MasterRodAbility>> GetAbilityList() const;
    /// The first ability of that type; null when the rod has none.
    std::shared_ptr<const MasterRodAbility> GetAbility(AbilityType type) const;

    // --- accessors ----------------------------------------------------------------------------
    Engine::Transform* Tip() const { return tip.Get(); }
    Engine::Transform* LureAnchor() const { return lureAnchor.Get(); }
    Engine::Rigidbody* CacheRigidBody() const { return cacheRigidBody.Get(); }
    const std::shared_ptr<const MasterRod>& MasterData() const { return masterRod; }
    Engine::SceneObject* View() const { return view.Get(); }
    Engine::Animator* ModelAnimator() const { return animator.Get(); }

    // --- sounds -------------------------------------------------------------------------------
    void PlayCastShortSound();
    void PlayCastMiddleSound();
    void PlayCastLongSound();
    void PlayInterruptSuccessSound();
    void PlayInterruptFailedSound();
    void PlayReelingSound();
    void StopReelingSound();

    void OnNetworkInstantiate(const Platform::RoomMessageInfo& info) override;

protected:
    void OnCreate() override;
    void Tick() override;

private:
    /// The right controller's world acceleration; zero without one or without an accelerometer.
    Engine::Vector3 ControllerAcceleration() const;
    bool ControllerSupportsAcceleration() const;
    Engine::Vector3 RootPosition() const;
    Engine::Vector3 TipPosition() const;
    void UpdateTipHistory();
    bool CheckCastRunup();
    bool CheckCastStamp();
    void ResetCast();
    void UpdateRodBendIdle();
    void PostSound(const char* name);

    static Engine::Routine CastRoutine(Engine::Ref<FishingRod> self, CastCallback callback);
    static Engine::Routine HookRoutine(Engine::Ref<FishingRod> self, GestureCallback callback);
    static Engine::Routine InterruptRoutine(Engine::Ref<FishingRod> self, Engine::Ref<Engine::Transform> target,
                                            Engine::Ref<Engine::Transform> center, GestureCallback callback);

    Engine::RoutineHandle castRoutine;
    Engine::Ref<Engine::Rigidbody> cacheRigidBody;
    Engine::RoutineHandle hookingRoutine;
    Engine::RoutineHandle interruptRoutine;
    std::shared_ptr<const MasterRod> masterRod;
    Engine::Ref<Engine::SceneObject> view;
    Engine::Ref<Engine::Transform> tip;
    Engine::Ref<Engine::Animator> animator;
};

} // namespace ZUNT::VR::Morv
