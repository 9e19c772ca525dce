/*
 * Couples a state machine, which decides what the drone does, with the motion, holding, hand and
 * effect calls its states use. Those calls act on this client's copy only, while a command goes
 * out through SendDroneEvent to each client and reaches the current state as a number plus the
 * whole array. Motion calls take a duration and an optional callback. The catch state passes no
 * callback and instead waits out the same durations in its own routines.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "game/fishing/player/FishingPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/rooms/RoomValue.h"

namespace Engine {
class World;
}

namespace ZUNT::VR {
class SoundEventContainer;
}

namespace ZUNT::VR::Morv {

class FishingDroneStateMachine;
class NetworkedEffectContainer;

/// A player's drone: hovers by the seat, catches each landed fish, shows it and
/// stows it in the seat's cooler box. One per player, owned by the player's
/// client; its one RPC is "RPC_DroneEvent" [command, arguments...].
class FishingDrone : public FishingPlayerPart {
public:
    // The number itself travels as element 0 of the event array and is compared as an int on
    // arrival, so clients must agree on these values.
    enum class Command : std::int32_t { StashFish = 0 };
    using Callback = std::function<void()>;

    static constexpr std::string_view RPC_DRONE_EVENT = "RPC_DroneEvent";
    // Hashed once during static initialisation; being inline, the one value is shared by each
    // source file that includes the header.
    static inline const int HASH_PARAM_DRONE_HAND_BOOL = Engine::Animator::StringToHash("DroneHand");
    static inline const int HASH_PARAM_DRONE_HAND_CLOSE_TRIGGER = Engine::Animator::StringToHash("TriggerDroneHandClose");
    /// Degrees per second the hand spins while scanning.
    static constexpr float ARM_ROTATION_SPEED = 100.0f;

    // --- template data -----------------------------------------------------------
    Engine::Ref<NetworkedEffectContainer> effectContainer;
    Engine::Ref<ZUNT::VR::SoundEventContainer> soundEventContainer;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Transform> uiAnchor;
    Engine::Ref<Engine::Transform> handAnchor;

    FishingDrone();
    // Defined out of line because the unique_ptr below needs the complete FishingDroneStateMachine
    // to delete it, and this header only forward-declares that type.
    ~FishingDrone() override;

    Engine::Transform* UIAnchor() const { return uiAnchor.Get(); }
    // Dereferences without a null check, so call it only while stateMachine is set.
    FishingDroneStateMachine& StateMachine() { return *stateMachine; }
    bool IsIdleState() const;
    bool IsCatchFishState() const;
    const Engine::Vector3& DefaultPosition() const { return defaultPosition; }
    Engine::Transform* HoldingTransform() const { return holdingTransform.Get(); }
    bool IsRotatingHand() const { return rotatingHand; }

    // --- motion and holding (this copy) -------------------------------------------------
    void Move(const Engine::Vector3& targetPosition, float duration, Callback onFinished = {});
    void Rotate(const Engine::Quaternion& targetRotation, float duration, Callback onFinished = {});
    // The catch state's Exit starts this with 0.5 s and does not wait, so the drone can still be
    // travelling after that state has ended.
    void ReturnToDefaultTransform(float duration, Callback onFinished = {});
    void MoveToDefaultPosition(float duration, Callback onFinished = {});
    void RotateToDefaultRotation(float duration, Callback onFinished = {});
    void SetDefaultPosition(const Engine::Vector3& position, const Engine::Quaternion& rotation);
    void HoldObject(Engine::Transform& transform, const Engine::Vector3& offset);
    // Must cope with nothing being held: a finished stash calls it once itself and again through
    // the state's Exit.
    void ReleaseObject();
    // Only raises the flag, so the spin has no duration of its own and lasts until
    // StopHandRotation. At ARM_ROTATION_SPEED a full turn takes 3.6 seconds.
    void StartHandRotation() { rotatingHand = true; }
    void StopHandRotation() { rotatingHand = false; }
    void ShowHand();
    void HideHand();
    void Grab();

    // --- effects and sounds ----------------------------------------------------------------
    void PlayScanLightEffect();
    void StopScanLightEffect();
    void PlayUILightEffect();
    void StopUILightEffect();
    void PlaySpotLightEffect();
    void StopSpotLightEffect();
    virtual void PlayMoveDroneSound();
    virtual void StopMoveDroneSound();
    void StopScanFishSound();

    // --- states and commands --------------------------------------------------------------
    void ChangeCatchFishState();
    void ChangeIdleState();
    /// Sends [command, args...] to every client, this one included.
    void SendDroneEvent(Command cmd, const Platform::RoomValue& args = Platform::RoomValue::array());
    void RPC_DroneEvent(const Platform::RoomValue& parameters, const Platform::RoomMessageInfo& info);

    void OnNetworkInstantiate(const Platform::RoomMessageInfo& info) override;

    /// The drone's template under "Prefabs/Player/" and its effects'.
    static void RegisterTemplate(Engine::World& world);

protected:
    void OnCreate() override;
    void Tick() override;
    void OnTeardown() override;

private:
    // Target and callback are taken by value because a coroutine outlives the call that starts it;
    // a reference parameter could dangle after the first suspension.
    Engine::Routine MoveRoutine(Engine::Vector3 target, float duration, Callback onFinished);
    Engine::Routine RotateRoutine(Engine::Quaternion target, float duration, Callback onFinished);
    void PostSound(std::string_view name);

    std::unique_ptr<FishingDroneStateMachine> stateMachine;
    Engine::Vector3 defaultPosition{0.0f};
    Engine::Quaternion defaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Ref<Engine::Transform> holdingTransform;
    Engine::Vector3 holdingOffset{0.0f};
    // Movement and rotation have separate handles, since callers start both together, as when the
    // drone flies to its hover while turning to the player.
    Engine::RoutineHandle moveRoutine;
    Engine::RoutineHandle rotateRoutine;
    bool rotatingHand = false;
};

} // namespace ZUNT::VR::Morv
