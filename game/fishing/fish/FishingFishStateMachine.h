#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "framework/core/statemachine/StateMachine.h"
#include "game/fishing/fish/FishingFish.h"
#include "platform/rooms/RoomValue.h"

namespace ZUNT::VR::Morv {

class FishingFishStateMachine;
class FishingFishIdleState;
class FishingFishBattleState;
class FishingFishLandedState;
class FishingFishTargetBaitState;
class FishingFishHitState;
class FishingFishEscapeFromBaitState;

/// One state of a fish copy's machine. Which copies pass through a state is
/// the state's own business: the bait states run on the granted client only,
/// Idle, Battle and Landed on every copy.
class FishingFishState : public ZUNT::VR::State<FishingFishStateMachine> {
public:
    FishingFishState(FishingFishStateMachine& machine, FishingFish& fish) : State(machine), fish(fish) {}

    /// Every state calls the base first: it logs the entry.
    void Enter() override;
    /// Every state calls the base first: it logs the exit.
    void Exit() override;
    /// One fish step while current, after the fish's own timers.
    virtual void Tick() {}
    /// A command the fish has applied: the whole parameter list, the command at 0.
    virtual void OnFishEventReceived(FishingFish::Command /*command*/, const Platform::RoomValue& /*parameters*/) {}
    /// The fish is being destroyed.
    virtual void OnTeardown() {}

    /// The class name, as the entry and exit lines give it.
    virtual std::string_view Name() const = 0;

    FishingFish& Fish() const { return fish; }

protected:
    FishingFish& fish;
};

/// The six states of one fish copy.
class FishingFishStateMachine : public ZUNT::VR::StateMachine<FishingFishState, FishingFishStateMachine> {
public:
    enum class State : int { Idle = 0, Battle = 1, Landed = 2, TargetBait = 3, Hit = 4, EscapeFromBait = 5 };
    static const char* ToString(State state);

    explicit FishingFishStateMachine(FishingFish& fish);
    ~FishingFishStateMachine() override;

    /// Leaves the current state (also when it is the same) and enters that one; an unknown value changes nothing.
    void ChangeState(State state);
    /// The current state's value; none before the first change.
    std::optional<State> Current() const;

    bool IsIdleSate() const;
    bool IsIdleState() const { return IsIdleSate(); }
    bool IsBattleState() const;
    bool IsLandedState() const;

    void Tick();
    void OnFishEventReceived(FishingFish::Command command, const Platform::RoomValue& parameters);
    void OnTeardown();

    FishingFish& Fish() const { return fish; }
    FishingFishIdleState& Idle() const { return *idleState; }
    FishingFishBattleState& Battle() const { return *battleState; }
    FishingFishLandedState& Landed() const { return *landedState; }
    FishingFishTargetBaitState& TargetBait() const { return *targetBaitState; }
    FishingFishHitState& Hit() const { return *hitState; }
    FishingFishEscapeFromBaitState& EscapeFromBait() const { return *escapeFromBaitState; }

private:
    FishingFish& fish;
    std::unique_ptr<FishingFishIdleState> idleState;
    std::unique_ptr<FishingFishBattleState> battleState;
    std::unique_ptr<FishingFishLandedState> landedState;
    std::unique_ptr<FishingFishTargetBaitState> targetBaitState;
    std::unique_ptr<FishingFishHitState> hitState;
    std::unique_ptr<FishingFishEscapeFromBaitState> escapeFromBaitState;
};

} // namespace ZUNT::VR::Morv
