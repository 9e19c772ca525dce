#include "game/fishing/FishingPlayerLockState.h"

#include "framework/interaction/ui/UIManager.h"
#include "game/fishing/FishingHookRig.h"
#include "game/fishing/FishingPlayerHands.h"
#include "game/fishing/FishingRod.h"
#include "game/guidance/FishingBGMManager.h"

namespace ZUNT::VR::Morv {

void FishingPlayerLockState::TidyTackle(FishingPlayer& player, bool readyRig) {
    if (auto* rod = dynamic_cast<FishingRod*>(player.Rod())) {
        rod->StopCastDetection();
        rod->StopInterruptDetection();
        rod->ResetRodBend();
    }
    if (auto* rig = dynamic_cast<FishingHookRig*>(player.HookRig()); rig && readyRig) {
        rig->ShowLure();
    }
    if (FishingPlayerEmptyHand* hand = player.EmptyHand()) {
        hand->ReleaseRod();
        hand->ReleaseReel();
    }
}

void FishingPlayerLockState::Enter() {
    FishingPlayerState::Enter();
    FishingBGMManager::Instance()->ChangeNormal();
    TidyTackle(player, true);
}

void FishingPlayerLockState::Exit() { FishingPlayerState::Exit(); }

void FishingPlayerPrepareCeremonyLockState::Enter() {
    FishingPlayerLockState::Enter();
    UIManager::Instance()->Disable();
}

void FishingPlayerPrepareCeremonyLockState::Exit() {
    FishingPlayerState::Exit();
    UIManager::Instance()->Enable();
}

} // namespace ZUNT::VR::Morv
