/*
 * Chooses the lobby's opening screen from what the last match left behind, where the first
 * condition that holds wins and returns.
 */
#include "game/lobby/LobbyInitialState.h"

#include "game/lobby/LobbyFishingResultManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void LobbyInitialState::Enter() {
    LobbyState::Enter();
    using S = LobbyStateMachine::LobbyState;
    Engine::World* world = Engine::World::Current();
    if (!world) return;
    LobbyManager::Statics& statics = LobbyManager::Statics::Of(*world);
    if (statics.competitionResultData) {
        owner.ChangeState(S::CompetitionResult);
        return;
    }
    if (LobbyFishingResultManager::Instance()->HasFishingResult()) {
        owner.ChangeState(S::FishingResultAccounting);
        return;
    }
    // The remembered menu is used before the line below resets it. A visit that shows a result
    // returns earlier and so keeps the remembered menu for a later visit.
    owner.ChangeState(statics.DefaultMenuState);
    statics.DefaultMenuState = S::FishingMapSelect;
}

} // namespace ZUNT::VR::Morv
