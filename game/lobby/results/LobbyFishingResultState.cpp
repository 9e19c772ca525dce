/*
 * Walks the player through the result screens as a chain of callbacks. Enter fixes the order in
 * stateQueue, and after the guide's speech the tally is shown. When a screen ends, its OnFinish
 * method hides it and calls GoToNextState, which takes the next entry and passes the following
 * OnFinish method to that screen. The figures come from LobbyFishingResultManager, which has to
 * exist and hold the match's results before Enter. The End entry changes the lobby's state and so
 * closes the chain.
 */
#include "game/lobby/results/LobbyFishingResultState.h"

#include "platform/engine/World.h"
#include <string>

#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/lobby/LobbyFishingResultManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyNavigatorManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/LobbyUIManager.h"

namespace ZUNT::VR::Morv {

namespace {

const LobbyFishingResultManager& Result() { return *LobbyFishingResultManager::Instance(); }

// Null when there is no navigator; the screens then run without speech, so callers test the
// result.
LobbyNavigatorManager* Guide() { return LobbyNavigatorManager::HasInstance() ? LobbyNavigatorManager::Instance() : nullptr; }

} // namespace

std::function<void()> LobbyFishingResultState::Then(void (LobbyFishingResultState::*next)()) {
    // The state is captured as a plain pointer, so the lobby manager is tested first and a late
    // callback does nothing once the lobby has gone.
    return [this, alive = lobbyManager, next] {
        if (alive) (this->*next)();
    };
}

void LobbyFishingResultState::Enter() {
    LobbyState::Enter();
    // Both are built before the guide speaks, because without a guide the tally is shown within
    // this same call.
    BuildUserLevelUnlockInfoList();
    BuildState();
    if (LobbyNavigatorManager* guide = Guide())
        guide->PlayFishingResultStartNavigate(Then(&LobbyFishingResultState::OnStartNavigateFinish));
    else
        OnStartNavigateFinish();
}

void LobbyFishingResultState::BuildUserLevelUnlockInfoList() {
    // Built once on entry, so the level table and the unlock screen work from the same list.
    userLevelUnlockInfoList = PlayerLevelUtils::GetUnlcokInfoList(Result().NewLevel(), Result().NewFishGradeCount());
}

// Better grades at an unchanged level give UpdateGrade, LevelUp, End. A rise from level 3 to 4
// with no new fish and no better grade gives LevelUp, LevelUpTrophy, Unlock, End. With nothing to
// show, End stands alone and the tally leads straight to the map selection.
std::deque<LobbyFishingResultState::FishingResultState> LobbyFishingResultState::BuildQueue(bool hasNewFish,
                                                                                           bool hasUpdateFishGrade,
                                                                                           int oldLevel, int newLevel) {
    std::deque<FishingResultState> queue;
    if (hasNewFish) queue.push_back(FishingResultState::NewFish);
    if (hasUpdateFishGrade) queue.push_back(FishingResultState::UpdateGrade);
    // Better grades bring up the level table even without a new level; the certificate and the
    // unlocks need a real rise.
    if (hasUpdateFishGrade || oldLevel < newLevel) queue.push_back(FishingResultState::LevelUp);
    if (oldLevel < newLevel) {
        queue.push_back(FishingResultState::LevelUpTrophy);
        queue.push_back(FishingResultState::Unlock);
    }
    queue.push_back(FishingResultState::End);
    return queue;
}

void LobbyFishingResultState::BuildState() {
    const LobbyFishingResultManager& result = Result();
    stateQueue = BuildQueue(result.HasNewFish(), result.HasUpdateFishGrade(), result.OldLevel(), result.NewLevel());
}

void LobbyFishingResultState::OnStartNavigateFinish() {
    const LobbyFishingResultManager& result = Result();
    LobbyUIManager::Instance()->ShowFishingResultAccounting(result.OldFishingPoint(), result.FishingResultFishInfoList(),
                                                            result.FishingResultNewFishInfoList(),
                                                            Then(&LobbyFishingResultState::OnFinishAccounting));
}

void LobbyFishingResultState::GoToNextState() {
    // An empty queue can only come from a state entered some other way: it ends like End.
    const FishingResultState next = stateQueue.empty() ? FishingResultState::End : stateQueue.front();
    // The entry is removed before its screen is shown, so a screen that ends at once finds the
    // following entry at the front and is not shown twice.
    if (!stateQueue.empty()) stateQueue.pop_front();
    const LobbyFishingResultManager& result = Result();
    LobbyUIManager& ui = *LobbyUIManager::Instance();
    LobbyNavigatorManager* guide = Guide();
    switch (next) {
        // BuildQueue doesn't queue this value, as Enter starts the tally itself; if it is queued
        // by other means, the tally is shown again.
        case FishingResultState::Accounting:
            OnStartNavigateFinish();
            break;
        case FishingResultState::NewFish:
            if (guide) guide->PlayNewFishBookNavigate();
            // The whole list is passed on, not just the new species;
            // LobbyFishingResultNewFish::SetData picks out the entries marked isNew.
            ui.ShowFishingResultNewFish(result.FishingResultNewFishInfoList(), result.NewFishBookCount(), result.OldFishBookCount(),
                                        Then(&LobbyFishingResultState::OnFinishedNewFish));
            break;
        case FishingResultState::UpdateGrade:
            if (guide) guide->PlayUpdateFishBookNavigate();
            ui.ShowFishingResultUpdateFishGrade(result.FishingResultNewFishInfoList(), result.NewFishGradeCount(),
                                                result.OldFishGradeCount(), Then(&LobbyFishingResultState::OnFinishedUpdateFishGrade));
            break;
        case FishingResultState::LevelUp:
            ui.ShowFishingResultLevelUp(result.NewLevel(), result.OldLevel(), userLevelUnlockInfoList,
                                        Then(&LobbyFishingResultState::OnFinishLevelUp));
            break;
        case FishingResultState::LevelUpTrophy: {
            if (guide) guide->PlayCongratulateLevelUpNavigate();
            // A level missing from the master data gives an empty name, and the certificate is
            // still shown so that the chain goes on.
            const auto level = MasterPlayerLevelCollection::Get(result.NewLevel());
            ui.ShowFishingResultLevelUpCertificate(Then(&LobbyFishingResultState::OnFinishLevelUpTrophy),
                                                   level ? level->name.ToString() : std::string(), result.NewFishGradeCount());
            break;
        }
        case FishingResultState::Unlock:
            ui.ShowFishingResultUnlock(result.NewLevel(), result.OldLevel(), userLevelUnlockInfoList,
                                       Then(&LobbyFishingResultState::OnFinishUnlock));
            break;
        case FishingResultState::End:
            // No callback is passed here: the change of state ends the sequence.
            owner.ChangeState(LobbyStateMachine::LobbyState::FishingMapSelect);
            break;
    }
}

void LobbyFishingResultState::OnFinishAccounting() {
    LobbyUIManager::Instance()->HideFishingResultAccounting();
    GoToNextState();
}

// What follows depends on the catch: the grade screen, the level table or, with neither queued,
// End.
void LobbyFishingResultState::OnFinishedNewFish() {
    LobbyUIManager::Instance()->HideFishingResultNewFish();
    GoToNextState();
}

void LobbyFishingResultState::OnFinishedUpdateFishGrade() {
    LobbyUIManager::Instance()->HideFishingResultUpdateFishGrade();
    GoToNextState();
}

void LobbyFishingResultState::OnFinishLevelUp() {
    LobbyUIManager::Instance()->HideFishingResultLevelUp();
    GoToNextState();
}

// BuildQueue puts Unlock right after the certificate, so the unlock screen comes next even if it
// turns out to have no rewards.
void LobbyFishingResultState::OnFinishLevelUpTrophy() {
    LobbyUIManager::Instance()->HideFishingResultLevelUpCertificate();
    GoToNextState();
}

// In a queue from BuildQueue only End is left by now, so this leads to the map selection.
void LobbyFishingResultState::OnFinishUnlock() {
    LobbyUIManager::Instance()->HideFishingResultUnlock();
    GoToNextState();
}

} // namespace ZUNT::VR::Morv
