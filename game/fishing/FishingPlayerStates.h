#pragma once

// The player's states in their class tree. Each one here so far does what
// every state does (the entry and exit lines and the shared commands:
// ceremony, rod, bait and position); the fishing, menu, teleport, ceremony and
// tutorial behaviour of each is added in its own file as it is built, over the
// same base, so the machine and its callers stay as they are.

#include "game/fishing/FishingPlayerAwardingCeremonyState.h"
#include "game/fishing/FishingPlayerBattleState.h"
#include "game/fishing/FishingPlayerBaitSelectState.h"
#include "game/fishing/FishingPlayerCheckCaughtFishState.h"
#include "game/fishing/FishingPlayerEasyTeleportState.h"
#include "game/fishing/FishingPlayerGlobalMenuState.h"
#include "game/fishing/FishingPlayerHookedFishState.h"
#include "game/fishing/FishingPlayerLeaveState.h"
#include "game/fishing/FishingPlayerLockState.h"
#include "game/fishing/FishingPlayerRodSelectState.h"
#include "game/fishing/FishingPlayerState.h"
#include "game/fishing/FishingPlayerSwitchDefaultBaitState.h"
#include "game/fishing/FishingPlayerTeleportBaseState.h"
#include "game/fishing/FishingPlayerWaitHitState.h"

namespace ZUNT::VR::Morv {

#define MORV_PLAYER_STATE(Class, Base)                                                                 \
    class Class : public Base {                                                                        \
    public:                                                                                            \
        Class(FishingPlayerStateMachine& machine, FishingPlayer& player) : Base(machine, player) {}   \
        std::string_view Name() const override { return #Class; }                                      \
    };

} // namespace ZUNT::VR::Morv
// After the teleport base it derives from.
#include "game/fishing/FishingPlayerIdleState.h"
namespace ZUNT::VR::Morv {

// The tutorial's cast lesson by listening, which the tutorial never enters.
MORV_PLAYER_STATE(FishingPlayerTutorialListenCastState, FishingPlayerIdleState)

#undef MORV_PLAYER_STATE

} // namespace ZUNT::VR::Morv

#include "game/fishing/FishingPlayerTutorialBackToLobby.h"
#include "game/fishing/FishingPlayerTutorialBattleStates.h"
#include "game/fishing/FishingPlayerTutorialFishingIdleStates.h"
#include "game/fishing/FishingPlayerTutorialHookedFishState.h"
#include "game/fishing/FishingPlayerTutorialListenMoveState.h"
#include "game/fishing/FishingPlayerTutorialStepIdleStates.h"
#include "game/fishing/FishingPlayerTutorialStepTeleportStates.h"
#include "game/fishing/FishingPlayerTutorialWaitHitStates.h"
