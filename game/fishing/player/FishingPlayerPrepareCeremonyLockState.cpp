/*
 * Wraps the ordinary lock in a UI switch: the UI goes off after the lock has tidied the tackle,
 * and on again at exit.
 */
#include "game/fishing/player/FishingPlayerPrepareCeremonyLockState.h"

#include "framework/interaction/ui/UIManager.h"
#include "game/fishing/fish/FishingFish.h"
#include "game/fishing/player/FishingPlayerEmptyHand.h"
#include "game/fishing/tackle/FishingHookRig.h"
#include "game/fishing/tackle/FishingLine.h"
#include "game/fishing/tackle/FishingRod.h"
#include "game/guidance/music/FishingBGMManager.h"

namespace ZUNT::VR::Morv {

void FishingPlayerPrepareCeremonyLockState::Enter() {
    FishingPlayerLockState::Enter();
    UIManager::Instance()->Disable();
}

void FishingPlayerPrepareCeremonyLockState::Exit() {
    // Bypasses FishingPlayerLockState::Exit, which only forwards here; work added there would not
    // run for this state.
    FishingPlayerState::Exit();
    UIManager::Instance()->Enable();
}

} // namespace ZUNT::VR::Morv
