/*
 * Logs a fish state's entry and exit, and gives the states null-safe access to the match manager
 * and the granted player.
 */
#include "game/fishing/fish/FishingFishState.h"

#include "framework/core/Debug.h"
#include "game/fishing/match/FishingManager.h"

namespace ZUNT::VR::Morv {

void FishingFishState::Enter() { DEBUG_LOG_INFO("fish id:{0}, enter {1}", fish.ViewId(), Name()); }

void FishingFishState::Exit() { DEBUG_LOG_INFO("fish id:{0}, exit {1}", fish.ViewId(), Name()); }

FishingManager* FishingFishState::Manager() {
    return FishingManager::HasInstance() ? FishingManager::Instance() : nullptr;
}

FishingPlayer* FishingFishState::TargetPlayer() const {
    FishingManager* manager = Manager();
    // Id 0 means that no player is granted, so it is never looked up.
    return manager && fish.TargetPlayerId() != 0 ? manager->GetPlayer(fish.TargetPlayerId()) : nullptr;
}

float FishingFishState::DeltaTime() const { return fish.GetWorld().time.deltaTime; }

} // namespace ZUNT::VR::Morv
