#pragma once

// The six states of a fish copy: Idle (about, watching for a bait), TargetBait
// (swimming to a granted bait), Hit (biting, waiting to be struck),
// EscapeFromBait (fleeing a missed or refused bite), Battle and Landed.

#include "game/fishing/fish/FishingFishStateMachine.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace ZUNT::VR::Morv {

class FishingPlayer;

/// Swimming about. On every copy it runs the approach test for the client's own
/// player and the handshake with the master client (one fish per player).
class FishingFishIdleState : public FishingFishState {
public:
    static constexpr float TARGET_DISTANCE = 2.0f;
    static constexpr float UNKNOWN_TARGET_DISTANCE = 0.5f;

    /// This client's part in the handshake, for its own player.
    enum class State : int { None = 0, RequestingTargetBait = 1, RequestingOwnership = 2 };

    using FishingFishState::FishingFishState;
    std::string_view Name() const override { return "FishingFishIdleState"; }
    void Enter() override;
    void Tick() override;
    void OnFishEventReceived(FishingFish::Command command, const Platform::RoomValue& parameters) override;

    State SubState() const { return state; }
    float TargetDistance() const { return targetDistance; }

private:
    State state = State::None;
    float targetDistance = TARGET_DISTANCE;
};

/// Swimming to the granted player's bait, on that player's client (the fish's owner by then).
class FishingFishTargetBaitState : public FishingFishState {
public:
    /// The bait may drift this far from where it was when the fish set off.
    static constexpr float TARGET_DISTANCE_LIMIT = 2.0f;
    /// Squared horizontal distance at which the mouth is on the bait.
    static constexpr float BITE_SQR_DISTANCE = 0.001f;

    using FishingFishState::FishingFishState;
    std::string_view Name() const override { return "FishingFishTargetBaitState"; }
    void Enter() override;
    void Tick() override;
    /// The agent gave up following (an off-limits area is in the way).
    void OnCanceledFollowing();

private:
    Engine::Vector3 initialTargetPosition{0.0f};
    Engine::Vector3 preFishPosition{0.0f};
};

/// Biting: holds still on the bait for the hit time, on the owner's copy.
class FishingFishHitState : public FishingFishState {
public:
    using FishingFishState::FishingFishState;
    std::string_view Name() const override { return "FishingFishHitState"; }
    void Enter() override;
    void Exit() override;
    void Tick() override;

    /// Seconds left to strike.
    float HitTime() const { return hitTime; }
    /// The species', the bait's and the rod's HitTime ability's seconds for that player.
    static float ComputeHitTime(const FishingFish& fish, const FishingPlayer* player);

private:
    float hitTime = 0.0f;
};

/// Fleeing after a missed or refused bite; ignores that player for a while.
class FishingFishEscapeFromBaitState : public FishingFishState {
public:
    static constexpr float IGNORE_TIME = 5.0f;

    using FishingFishState::FishingFishState;
    std::string_view Name() const override { return "FishingFishEscapeFromBaitState"; }
    void Enter() override;
    void Exit() override;
    void Tick() override;

private:
    float elapsedTime = 0.0f;
};

/// Fighting a player, on every copy.
class FishingFishBattleState : public FishingFishState {
public:
    using FishingFishState::FishingFishState;
    std::string_view Name() const override { return "FishingFishBattleState"; }
    void Enter() override;
    void Tick() override;
    void OnFishEventReceived(FishingFish::Command command, const Platform::RoomValue& parameters) override;
    /// The fish turns to an inner node of the fight circle (the owner's agent decides).
    void Interrupt();
};

/// Jumping out of the water towards the player who landed it, on every copy.
class FishingFishLandedState : public FishingFishState {
public:
    static constexpr float JUMPING_TIME = 2.0f;
    /// The jump ends this far from the player's head, horizontally, and this far below it.
    static constexpr float JUMP_END_DISTANCE = 2.0f;
    static constexpr float JUMP_END_DROP = 0.8f;
    /// The arc's control point rises a whole number of units from this range (upper bound included).
    static constexpr int JUMP_HEIGHT_MIN = 10;
    static constexpr int JUMP_HEIGHT_MAX = 14;

    using FishingFishState::FishingFishState;
    std::string_view Name() const override { return "FishingFishLandedState"; }
    void Enter() override;

    const Engine::Vector3& JumpTargetPosition() const { return jumpTargetPosition; }
    FishingPlayer* Player() const { return player.Get(); }

private:
    Engine::Routine JumpRoutine();

    Engine::Ref<FishingPlayer> player;
    Engine::Vector3 jumpTargetPosition{0.0f};
};

} // namespace ZUNT::VR::Morv
