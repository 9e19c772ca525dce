#pragma once

#include <array>
#include <memory>
#include <optional>

#include "framework/core/statemachine/StateMachine.h"
#include "game/fishing/player/FishingPlayerState.h"

namespace ZUNT::VR::Morv {

class FishingPlayerIdleState;
class FishingPlayerWaitHitState;
class FishingPlayerBattleState;
class FishingPlayerHookedFishState;
class FishingPlayerSwitchDefaultBaitState;
class FishingPlayerAwardingCeremonyState;
class FishingPlayerLockState;
class FishingPlayerRodSelectState;
class FishingPlayerBaitSelectState;
class FishingPlayerCheckCaughtFishState;
class FishingPlayerEasyTeleportState;
class FishingPlayerLeaveState;
class FishingPlayerGlobalMenuState;
class FishingPlayerPrepareCeremonyLockState;
class FishingPlayerTutorialListenMoveState;
class FishingPlayerTutorialListenCastState;
class FishingPlayerTutorialIdleState;
class FishingPlayerTutorialWaitHitState;
class FishingPlayerTutorialBattleState;
class FishingPlayerTutorialHookedFishState;
class FishingPlayerTutorialStep1IdleState;
class FishingPlayerTutorialStep1TeleportState;
class FishingPlayerTutorialStep2IdleState;
class FishingPlayerTutorialStep2TeleportState;
class FishingPlayerTutorialStep3IdleState;
class FishingPlayerTutorialStep3TeleportState;
class FishingPlayerTutorialFirstCastState;
class FishingPlayerTutorialFirstWaitHitState;
class FishingPlayerTutorialFirstBattleState;
class FishingPlayerTutorialBackToLobby;

/// One player copy's machine: one object per state, made up front, switched by
/// value. It also keeps the skip flag: a change since the player's last step
/// makes that step skip the current state's Tick, so a state entered from
/// outside its predecessor's Tick (a command, a window callback, a routine)
/// starts ticking one frame later.
class FishingPlayerStateMachine : public ZUNT::VR::StateMachine<FishingPlayerState, FishingPlayerStateMachine> {
public:
    enum class State {
        Idle = 0,
        WaitHit = 1,
        Battle = 2,
        HookedFish = 3,
        SwitchDefaultBait = 4,
        AwardingCeremony = 5,
        Lock = 6,
        RodSelect = 7,
        BaitSelect = 8,
        CheckCaughtFish = 9,
        FreeTeleport = 10,
        EasyTeleport = 11,
        Leave = 12,
        GlobalMenu = 13,
        TutorialListenMove = 14,
        TutorialIdle = 15,
        TutorialListenCast = 16,
        TutorialWaitHit = 17,
        TutorialBattle = 18,
        TutorialHookedFish = 19,
        TutorialListenTraining = 20,
        TutorialStep1Idle = 21,
        TutorialStep1Teleport = 22,
        TutorialStep2Idle = 23,
        TutorialStep2Teleport = 24,
        TutorialStep3Idle = 25,
        TutorialStep3Teleport = 26,
        TutorialFirstCast = 27,
        TutorialFirstWaitHit = 28,
        TutorialFirstBattle = 29,
        TutorialBackToLobby = 30,
        PrepareAwardingCeremony = 31,
    };
    static constexpr int STATE_COUNT = 32;
    static const char* ToString(State state);

    /// Makes every state object for the player; no state is entered.
    explicit FishingPlayerStateMachine(FishingPlayer& player);
    ~FishingPlayerStateMachine() override;
    FishingPlayerStateMachine(const FishingPlayerStateMachine&) = delete;
    FishingPlayerStateMachine& operator=(const FishingPlayerStateMachine&) = delete;

    /// Sets the skip flag, then exits the current state and enters the state of
    /// that value. Values without a state object (FreeTeleport,
    /// TutorialListenTraining, anything outside the enumeration) change nothing
    /// but the flag. Changing to the current state exits and enters it again.
    void ChangeState(State state);

    /// The state object of a value; null for values without one.
    FishingPlayerState* GetState(State state) const;
    /// The value of the current state; none before the first change.
    std::optional<State> CurrentStateValue() const;

    /// The player's step: the current state's Tick unless a change happened
    /// since the last step; the flag is cleared either way.
    void Step();
    bool SkipUpdate() const { return skipUpdate; }

    bool IsWaitHitState() const;
    bool IsAwardingCeremonyState() const;
    bool IsPrepareAwardingCeremonyState() const;
    bool IsIdleState() const;

    /// Every state's OnTeardown, for the player's end.
    void Teardown();

    // The state objects, by name.
    FishingPlayerIdleState* idleState = nullptr;
    FishingPlayerWaitHitState* waitHitState = nullptr;
    FishingPlayerBattleState* battleState = nullptr;
    FishingPlayerHookedFishState* hookedFishState = nullptr;
    FishingPlayerSwitchDefaultBaitState* switchDefaultBaitState = nullptr;
    FishingPlayerAwardingCeremonyState* awardingCeremonyState = nullptr;
    FishingPlayerLockState* lockState = nullptr;
    FishingPlayerRodSelectState* rodSelectState = nullptr;
    FishingPlayerBaitSelectState* baitSelectState = nullptr;
    FishingPlayerCheckCaughtFishState* checkCaughtFishState = nullptr;
    FishingPlayerEasyTeleportState* easyTeleportState = nullptr;
    FishingPlayerLeaveState* leaveState = nullptr;
    FishingPlayerGlobalMenuState* globalMenuState = nullptr;
    FishingPlayerPrepareCeremonyLockState* prepareCeremonyState = nullptr;
    FishingPlayerTutorialListenMoveState* tutorialListenMove = nullptr;
    FishingPlayerTutorialListenCastState* tutorialListenCast = nullptr;
    FishingPlayerTutorialIdleState* tutorialIdleState = nullptr;
    FishingPlayerTutorialWaitHitState* tutorialWaitHitState = nullptr;
    FishingPlayerTutorialBattleState* tutorialBattleState = nullptr;
    FishingPlayerTutorialHookedFishState* tutorialHookedFishState = nullptr;
    FishingPlayerTutorialStep1IdleState* tutorialStep1IdleState = nullptr;
    FishingPlayerTutorialStep1TeleportState* tutorialStep1TeleportState = nullptr;
    FishingPlayerTutorialStep2IdleState* tutorialStep2IdleState = nullptr;
    FishingPlayerTutorialStep2TeleportState* tutorialStep2TeleportState = nullptr;
    FishingPlayerTutorialStep3IdleState* tutorialStep3IdleState = nullptr;
    FishingPlayerTutorialStep3TeleportState* tutorialStep3TeleportState = nullptr;
    FishingPlayerTutorialFirstCastState* tutorialFirstCastState = nullptr;
    FishingPlayerTutorialFirstWaitHitState* tutorialFirstWaitHitState = nullptr;
    FishingPlayerTutorialFirstBattleState* tutorialFirstBattleState = nullptr;
    FishingPlayerTutorialBackToLobby* tutorialBackToLobby = nullptr;

private:
    template <class T>
    T* Make(State value, T*& slot);

    FishingPlayer& player;
    /// Owns every state object; indexed by value (null where a value has none).
    std::array<std::unique_ptr<FishingPlayerState>, STATE_COUNT> states;
    bool skipUpdate = false;
};

} // namespace ZUNT::VR::Morv
