#include "game/fishing/player/FishingPlayerLockState.h"

#include "framework/interaction/ui/UIManager.h"
#include "game/fishing/fish/FishingFish.h"
#include "game/fishing/player/FishingPlayerEmptyHand.h"
#include "game/fishing/tackle/FishingHookRig.h"
#include "game/fishing/tackle/FishingLine.h"
#include "game/fishing/tackle/FishingRod.h"
#include "game/guidance/music/FishingBGMManager.h"

namespace ZUNT::VR::Morv {

void FishingPlayerLockState::TidyTackle(FishingPlayer& player, bool readyRig) {
    FishingRod* rod = FishingRod::Of(player);
    FishingHookRig* rig = FishingHookRig::Of(player);
    // The line hangs from the tip to the float again, wherever the lure was.
    if (FishingLine* line = player.Line()) {
        line->ChangeState(FishingLine::State::Idle);
        line->SetTargetTransform(rig ? rig->FloatTopAnchor() : nullptr);
    }
    if (rig) rig->SetTargetTransform(rig->FloatTopAnchor());

    if (rod) rod->StopHookDetection();
    if (rig) {
        rig->StopSplashDownEffect();
        rig->StopFloatingEffect();
        rig->ResetModelPosition();
        if (readyRig) {
            rig->ShowLure();
            // Only a lure that is out comes back onto the rod. Re-joining an idle rig snaps its
            // float and hook back onto a rod that may still be on its way to the hand (the lock
            // at ready), and the hook is then left hanging above the float.
            if (rig->state != FishingHookRig::LureState::Idle) rig->ChangeState(FishingHookRig::LureState::Idle);
        }
        rig->StopBattleTargetEffect();
    }
    if (FishingPlayerEmptyHand* hand = player.EmptyHand()) {
        hand->ReleaseRod();
        hand->ReleaseReel();
    }
    if (rod) rod->ResetRodBend();
    if (rig) rig->StopPullEffect();
    if (rod) rod->StopInterruptDetection();

    // A fish on the line swims off as if the line had broken.
    if (FishingFish* fish = player.TargetFish()) {
        fish->StopPullSplashEffect();
        fish->ChangeIdleState();
    }
    // The cast, strike and interrupt watches among them.
    if (rod) rod->StopAllRoutines();
}

void FishingPlayerLockState::Enter() {
    FishingPlayerState::Enter();
    FishingBGMManager::Instance()->ChangeNormal();
    TidyTackle(player, true);
}

void FishingPlayerLockState::Exit() { FishingPlayerState::Exit(); }

} // namespace ZUNT::VR::Morv
