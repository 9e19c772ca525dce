/*
 * Holds the states of one fish as owned objects and offers them both as enum values and as typed
 * references. Callers switch by enum value, and the machine forwards the fish's ticks and commands
 * to the state that is current.
 */
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "framework/core/statemachine/StateMachine.h"
#include "game/fishing/fish/FishingFish.h"
#include "game/fishing/fish/FishingFishState.h"
#include "platform/rooms/RoomValue.h"

namespace ZUNT::VR::Morv {

class FishingFishStateMachine;
class FishingFishIdleState;
class FishingFishBattleState;
class FishingFishLandedState;
class FishingFishTargetBaitState;
class FishingFishHitState;
class FishingFishEscapeFromBaitState;

/// The six states of one fish copy.
class FishingFishStateMachine : public ZUNT::VR::StateMachine<FishingFishState, FishingFishStateMachine> {
public:
    enum class State : int { Idle = 0, Battle = 1, Landed = 2, TargetBait = 3, Hit = 4, EscapeFromBait = 5 };
    static const char* ToString(State state);

    explicit FishingFishStateMachine(FishingFish& fish);
    // Defined in the source file, since the state types are only forward-declared here and could
    // not be deleted by unique_ptr.
    ~FishingFishStateMachine() override;

    /// Leaves the current state (also when it is the same) and enters that one; an unknown value changes nothing.
    void ChangeState(State state);
    /// The current state's value; none before the first change.
    std::optional<State> Current() const;

    // False before the first state change, like the two other state tests.
    bool IsIdleSate() const;
    bool IsIdleState() const { return IsIdleSate(); }
    bool IsBattleState() const;
    bool IsLandedState() const;

    void Tick();
    void OnFishEventReceived(FishingFish::Command command, const Platform::RoomValue& parameters);
    void OnTeardown();

    FishingFish& Fish() const { return fish; }
    // These accessors return the state object whether or not it is current, so its fields may
    // still hold values from an earlier visit.
    FishingFishIdleState& Idle() const { return *idleState; }
    FishingFishBattleState& Battle() const { return *battleState; }
    FishingFishLandedState& Landed() const { return *landedState; }
    FishingFishTargetBaitState& TargetBait() const { return *targetBaitState; }
    FishingFishHitState& Hit() const { return *hitState; }
    FishingFishEscapeFromBaitState& EscapeFromBait() const { return *escapeFromBaitState; }

private:
    // Kept as a reference, so the fish must outlive its machine.
    FishingFish& fish;
    // Current and the state tests compare these addresses with the current state, so the objects
    // must not be replaced while the machine lives.
    std::unique_ptr<FishingFishIdleState> idleState;
    std::unique_ptr<FishingFishBattleState> battleState;
    std::unique_ptr<FishingFishLandedState> landedState;
    std::unique_ptr<FishingFishTargetBaitState> targetBaitState;
    std::unique_ptr<FishingFishHitState> hitState;
    std::unique_ptr<FishingFishEscapeFromBaitState> escapeFromBaitState;
};

} // namespace ZUNT::VR::Morv
