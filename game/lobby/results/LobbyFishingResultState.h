#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "game/foundation/PlayerLevelUtils.h"
#include "game/lobby/LobbyState.h"

namespace ZUNT::VR::Morv {

/// The result screens of the last match: the cooler-box tally first, then
/// only the screens the catch calls for, in a fixed order (new species,
/// better grades, the level table, the certificate and the unlocks of a
/// level-up), each started by the end of the one before, then the map
/// selection. It only shows the figures the accounting prepared.
class LobbyFishingResultState : public LobbyState {
public:
    enum class FishingResultState { Accounting = 0, NewFish = 1, UpdateGrade = 2, LevelUp = 3, LevelUpTrophy = 4, Unlock = 5, End = 6 };

    using LobbyState::LobbyState;

    /// The screens still to show after the tally.
    std::deque<FishingResultState> stateQueue;
    /// The level table as the accounting left it.
    std::vector<UserLevelUnlockInfo> userLevelUnlockInfoList;

    /// The level table, the queue, then the guide's opening word, after which the tally shows.
    void Enter() override;
    void BuildUserLevelUnlockInfoList();
    void BuildState();
    /// The screens after the tally for these figures, End last.
    static std::deque<FishingResultState> BuildQueue(bool hasNewFish, bool hasUpdateFishGrade, int oldLevel, int newLevel);
    void OnStartNavigateFinish();
    /// Takes the next screen from the queue and shows it.
    void GoToNextState();

    // Each hides its own screen, then shows the next one.
    void OnFinishAccounting();
    void OnFinishedNewFish();
    void OnFinishedUpdateFishGrade();
    void OnFinishLevelUp();
    void OnFinishLevelUpTrophy();
    void OnFinishUnlock();

private:
    /// A screen's end, reaching this state only while the lobby is still there.
    std::function<void()> Then(void (LobbyFishingResultState::*next)());
};

} // namespace ZUNT::VR::Morv
