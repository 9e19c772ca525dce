/*
 * Follows a tutorial landing with a spoken countdown and picks the next state. Both steps read the
 * player's caught list: Enter to choose the remark, ChangeIdleState to choose between more fishing
 * and the way back to the lobby.
 */
#include "game/fishing/player/tutorial/FishingPlayerTutorialHookedFishState.h"

#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialSupport.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/tutorial/TutorialManager.h"

namespace ZUNT::VR::Morv {

namespace {

// A player without a list counts as having caught nothing.
int CaughtCount(const FishingPlayer& player) {
    const auto& caught = player.CaughtFishInfoList();
    return caught ? static_cast<int>(caught->size()) : 0;
}

} // namespace

void FishingPlayerTutorialHookedFishState::Enter() {
    FishingPlayerHookedFishState::Enter();
    if (!player.IsMine()) return;
    FishingNavigatorManager* guide = FishingPlayerTutorialSupport::Guide();
    if (!guide) return;
    // The catch is already in the list: one, two, then the last.
    switch (CaughtCount(player)) {
        case 1: guide->PlayTutorialCaughtFishLastTwo({}); break;
        case 2: guide->PlayTutorialCaughtFishLastOne({}); break;
        case TutorialManager::NEED_CAUGHT_FISH_COUNT: guide->PlayTutorialGoToFishingResult({}); break;
        default: break;
    }
}

void FishingPlayerTutorialHookedFishState::ChangeIdleState() {
    // With at least the needed count the tutorial moves on, so a surplus fish cannot send the
    // player back to fishing.
    owner.ChangeState(CaughtCount(player) >= TutorialManager::NEED_CAUGHT_FISH_COUNT
                          ? FishingPlayerStateMachine::State::TutorialBackToLobby
                          : FishingPlayerStateMachine::State::TutorialIdle);
}

} // namespace ZUNT::VR::Morv
