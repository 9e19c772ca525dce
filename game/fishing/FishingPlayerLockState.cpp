/*
 * On entry these states set the music back to normal and make the empty hand let go of rod and
 * reel; the ceremony variant also keeps the UI switched off until it ends.
 */
#include "game/fishing/FishingPlayerLockState.h"

#include "framework/interaction/ui/UIManager.h"
#include "game/fishing/FishingPlayerHands.h"
#include "game/guidance/FishingBGMManager.h"

namespace ZUNT::VR::Morv {

void FishingPlayerLockState::TidyTackle(FishingPlayer& player) {
    if (FishingPlayerEmptyHand* hand = player.EmptyHand()) {
        hand->ReleaseRod();
        hand->ReleaseReel();
    }
}

void FishingPlayerLockState::Enter() {
    FishingPlayerState::Enter();
    FishingBGMManager::Instance()->ChangeNormal();
    TidyTackle(player);
}

void FishingPlayerLockState::Exit() { FishingPlayerState::Exit(); }

void FishingPlayerPrepareCeremonyLockState::Enter() {
    FishingPlayerLockState::Enter();
    UIManager::Instance()->Disable();
}

// Undoes the Disable in Enter; without it the UI would stay off after the state.
void FishingPlayerPrepareCeremonyLockState::Exit() {
    FishingPlayerState::Exit();
    UIManager::Instance()->Enable();
}

} // namespace ZUNT::VR::Morv
