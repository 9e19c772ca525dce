#pragma once

#include <optional>

namespace ZUNT::VR::Morv {

/// The state machine every copy of a fishing player runs. It starts with no
/// state; the player enters its first state when it becomes ready and the
/// match moves every player to Idle when fishing starts. So far it keeps which
/// state that is; the states' own behaviour joins it state by state.
class FishingPlayerStateMachine {
public:
    enum class State : int {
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

    /// None before the first change.
    std::optional<State> CurrentState() const { return currentState; }
    /// Makes next current, also when it is current already; the new state misses the next frame step.
    void ChangeState(State next) {
        currentState = next;
        skipUpdate = true;
    }

    bool IsIdleState() const { return currentState == State::Idle; }
    bool IsWaitHitState() const {
        return currentState == State::WaitHit || currentState == State::TutorialWaitHit ||
               currentState == State::TutorialFirstWaitHit;
    }
    bool IsAwardingCeremonyState() const { return currentState == State::AwardingCeremony; }
    bool IsPrepareAwardingCeremonyState() const { return currentState == State::PrepareAwardingCeremony; }

    /// A state change happened since the player's last frame step.
    bool skipUpdate = false;

private:
    std::optional<State> currentState;
};

} // namespace ZUNT::VR::Morv
