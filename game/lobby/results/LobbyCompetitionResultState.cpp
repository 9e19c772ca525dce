/*
 * Writes a pending competition result into the player's data on entry, then picks the next lobby
 * state. With no result pending it goes straight to that choice.
 */
#include "game/lobby/results/LobbyCompetitionResultState.h"

#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyFishingResultManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void LobbyCompetitionResultState::Enter() {
    LobbyState::Enter();
    Engine::World* world = Engine::World::Current();
    if (!world) return;
    LobbyManager::Statics& statics = LobbyManager::Statics::Of(*world);
    if (const auto& result = statics.competitionResultData) {
        UserDataManager* userData = UserDataManager::Instance();
        userData->Player().AddCompetitionData(result->EventId(), result->GetRewordModelCount(), result->Score());
        // Saved only: the record reaches the server with the next push.
        userData->Save();
    }
    // Emptied so that a later entry does not add the same competition again. It must stay after
    // the last use of result, which is a reference to this very pointer.
    statics.competitionResultData = nullptr;
    using S = LobbyStateMachine::LobbyState;
    owner.ChangeState(LobbyFishingResultManager::Instance()->HasFishingResult() ? S::FishingResultAccounting
                                                                               : S::FishingMapSelect);
}

} // namespace ZUNT::VR::Morv
