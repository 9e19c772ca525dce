#pragma once

// The player's states in their class tree. Each one here so far does what
// every state does (the entry and exit lines and the shared commands:
// ceremony, rod, bait and position); the fishing, menu, teleport, ceremony and
// tutorial behaviour of each is added in its own file as it is built, over the
// same base, so the machine and its callers stay as they are.

#include "game/fishing/FishingPlayerState.h"
#include "game/fishing/FishingPlayerWaitHitState.h"

namespace ZUNT::VR::Morv {

#define MORV_PLAYER_STATE(Class, Base)                                                                 \
    class Class : public Base {                                                                        \
    public:                                                                                            \
        Class(FishingPlayerStateMachine& machine, FishingPlayer& player) : Base(machine, player) {}   \
        std::string_view Name() const override { return #Class; }                                      \
    };

/// The base of the states that can teleport and snap-turn.
class FishingPlayerTeleportBaseState : public FishingPlayerState {
public:
    using FishingPlayerState::FishingPlayerState;
    std::string_view Name() const override { return "FishingPlayerTeleportBaseState"; }
};

} // namespace ZUNT::VR::Morv
#include "game/fishing/FishingPlayerIdleState.h"
namespace ZUNT::VR::Morv {
MORV_PLAYER_STATE(FishingPlayerEasyTeleportState, FishingPlayerTeleportBaseState)
MORV_PLAYER_STATE(FishingPlayerBattleState, FishingPlayerState)
MORV_PLAYER_STATE(FishingPlayerHookedFishState, FishingPlayerState)
MORV_PLAYER_STATE(FishingPlayerLockState, FishingPlayerState)
MORV_PLAYER_STATE(FishingPlayerAwardingCeremonyState, FishingPlayerState)
MORV_PLAYER_STATE(FishingPlayerRodSelectState, FishingPlayerState)
MORV_PLAYER_STATE(FishingPlayerBaitSelectState, FishingPlayerState)
MORV_PLAYER_STATE(FishingPlayerSwitchDefaultBaitState, FishingPlayerState)
MORV_PLAYER_STATE(FishingPlayerCheckCaughtFishState, FishingPlayerState)
MORV_PLAYER_STATE(FishingPlayerLeaveState, FishingPlayerState)
MORV_PLAYER_STATE(FishingPlayerGlobalMenuState, FishingPlayerState)
MORV_PLAYER_STATE(FishingPlayerPrepareCeremonyLockState, FishingPlayerLockState)

// Tutorial states.
MORV_PLAYER_STATE(FishingPlayerTutorialIdleState, FishingPlayerIdleState)
MORV_PLAYER_STATE(FishingPlayerTutorialListenCastState, FishingPlayerIdleState)
MORV_PLAYER_STATE(FishingPlayerTutorialStep1IdleState, FishingPlayerIdleState)
MORV_PLAYER_STATE(FishingPlayerTutorialStep2IdleState, FishingPlayerIdleState)
MORV_PLAYER_STATE(FishingPlayerTutorialStep3IdleState, FishingPlayerIdleState)
MORV_PLAYER_STATE(FishingPlayerTutorialStep1TeleportState, FishingPlayerTeleportBaseState)
MORV_PLAYER_STATE(FishingPlayerTutorialStep2TeleportState, FishingPlayerTeleportBaseState)
MORV_PLAYER_STATE(FishingPlayerTutorialStep3TeleportState, FishingPlayerTeleportBaseState)
MORV_PLAYER_STATE(FishingPlayerTutorialWaitHitState, FishingPlayerWaitHitState)
MORV_PLAYER_STATE(FishingPlayerTutorialFirstWaitHitState, FishingPlayerWaitHitState)
MORV_PLAYER_STATE(FishingPlayerTutorialBattleState, FishingPlayerBattleState)
MORV_PLAYER_STATE(FishingPlayerTutorialFirstBattleState, FishingPlayerBattleState)
MORV_PLAYER_STATE(FishingPlayerTutorialHookedFishState, FishingPlayerHookedFishState)
MORV_PLAYER_STATE(FishingPlayerTutorialListenMoveState, FishingPlayerState)
MORV_PLAYER_STATE(FishingPlayerTutorialBackToLobby, FishingPlayerState)

/// The tutorial's first cast: the first cast of the lesson, which the guide walks through.
class FishingPlayerTutorialFirstCastState : public FishingPlayerIdleState {
public:
    FishingPlayerTutorialFirstCastState(FishingPlayerStateMachine& machine, FishingPlayer& player)
        : FishingPlayerIdleState(machine, player) {}
    std::string_view Name() const override { return "FishingPlayerTutorialFirstCastState"; }
    bool isFirst = true;
};

#undef MORV_PLAYER_STATE

} // namespace ZUNT::VR::Morv
