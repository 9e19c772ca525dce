#pragma once

#include <string_view>

#include "framework/core/statemachine/State.h"
#include "game/fishing/fish/FishingFish.h"
#include "platform/rooms/RoomValue.h"

namespace ZUNT::VR::Morv {

class FishingFishStateMachine;
class FishingManager;
class FishingPlayer;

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
    /// The match's manager; null outside a match.
    static FishingManager* Manager();
    /// The player the fish is granted to; null when none, or gone from the match.
    FishingPlayer* TargetPlayer() const;
    /// This frame's scaled seconds.
    float DeltaTime() const;

    FishingFish& fish;
};

} // namespace ZUNT::VR::Morv
