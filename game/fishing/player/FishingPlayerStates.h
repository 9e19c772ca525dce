#pragma once

// The player's states in their class tree. Each one here so far does what
// every state does (the entry and exit lines and the shared commands:
// ceremony, rod, bait and position); the fishing, menu, teleport, ceremony and
// tutorial behaviour of each is added in its own file as it is built, over the
// same base, so the machine and its callers stay as they are.

#include "game/fishing/player/FishingPlayerAwardingCeremonyState.h"
#include "game/fishing/player/FishingPlayerBattleState.h"
#include "game/fishing/player/FishingPlayerBaitSelectState.h"
#include "game/fishing/player/FishingPlayerCheckCaughtFishState.h"
#include "game/fishing/player/FishingPlayerEasyTeleportState.h"
#include "game/fishing/player/FishingPlayerGlobalMenuState.h"
#include "game/fishing/player/FishingPlayerHookedFishState.h"
#include "game/fishing/player/FishingPlayerLeaveState.h"
#include "game/fishing/player/FishingPlayerLockState.h"
#include "game/fishing/player/FishingPlayerRodSelectState.h"
#include "game/fishing/player/FishingPlayerState.h"
#include "game/fishing/player/FishingPlayerSwitchDefaultBaitState.h"
#include "game/fishing/player/FishingPlayerTeleportBaseState.h"
#include "game/fishing/player/FishingPlayerWaitHitState.h"

namespace ZUNT::VR::Morv {

#define MORV_PLAYER_STATE(Class, Base)                                                                 \
    class Class : public Base {                                                                        \
    public:                                                                                            \
        Class(FishingPlayerStateMachine& machine, FishingPlayer& player) : Base(machine, player) {}   \
        std::string_view Name() const override { return #Class; }                                      \
    };

} // namespace ZUNT::VR::Morv
// After the teleport base it derives from.
#include "game/fishing/player/FishingPlayerIdleState.h"
namespace ZUNT::VR::Morv {

// The tutorial's cast lesson by listening, which the tutorial never enters.
MORV_PLAYER_STATE(FishingPlayerTutorialListenCastState, FishingPlayerIdleState)

#undef MORV_PLAYER_STATE

} // namespace ZUNT::VR::Morv

#include "game/fishing/player/tutorial/FishingPlayerTutorialBackToLobby.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialBattleStates.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialFishingIdleStates.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialHookedFishState.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialListenMoveState.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialStepIdleStates.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialStepTeleportStates.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialWaitHitStates.h"
