#pragma once

#include <string_view>

#include "framework/core/statemachine/State.h"
#include "game/fishing/player/FishingPlayer.h"
#include "platform/rooms/RoomValue.h"

namespace ZUNT::VR::Morv {

class FishingPlayerStateMachine;

/// One state of a fishing player's machine. Every copy of a player runs its
/// states; what only the owner's copy may do (input, timers, windows) a state
/// decides itself with the player's IsMine.
class FishingPlayerState : public ZUNT::VR::State<FishingPlayerStateMachine> {
public:
    FishingPlayerState(FishingPlayerStateMachine& machine, FishingPlayer& player) : State(machine), player(player) {}

    /// Every state calls the base first: it logs the entry.
    void Enter() override;
    /// Every state calls the base first: it logs the exit.
    void Exit() override;
    /// One player step while current (not on the frame the state was entered from outside a step).
    virtual void Tick() {}
    /// A received "RPC_FishingEvent": the whole parameter array, the command at 0.
    /// The base handles the commands every state shares; states that handle more call it first.
    virtual void OnFishEventReceived(FishingPlayer::Command command, const Platform::RoomValue& parameters);
    virtual void OnTeardown() {}

    /// The class name, as the entry and exit lines give it.
    virtual std::string_view Name() const = 0;

    FishingPlayer& Player() const { return player; }

protected:
    /// The confirm button went down this frame (false while there is no input).
    static bool ConfirmPressed();
    /// The award ceremony has begun: it takes the player over from the fight and catch states.
    static bool InCeremony();

    FishingPlayer& player;
};

} // namespace ZUNT::VR::Morv
