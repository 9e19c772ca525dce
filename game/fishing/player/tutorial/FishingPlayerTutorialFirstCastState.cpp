#include "game/fishing/player/tutorial/FishingPlayerTutorialFirstCastState.h"

#include "game/fishing/player/FishingPlayerEmptyHand.h"
#include "game/fishing/tackle/FishingHookRig.h"
#include "game/fishing/tackle/FishingLine.h"
#include "game/fishing/tackle/FishingRod.h"
#include "game/fishing/teleport/FishingTeleportManager.h"
#include "game/foundation/MorvConstants.h"
#include "game/guidance/music/FishingBGMManager.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/tutorial/TutorialManager.h"

namespace ZUNT::VR::Morv {

namespace Support = FishingPlayerTutorialSupport;
using PlayerState = FishingPlayerStateMachine::State;

// --- the tutorial's idle ------------------------------------------------------------------------------

// --- the first cast -------------------------------------------------------------------------------------

void FishingPlayerTutorialFirstCastState::Enter() {
    FishingPlayerTeleportBaseState::Enter();
    guard.Begin();
    casted = false;
    disableInput = true;
    if (player.IsMine()) {
        FishingTeleportManager::Instance()->DisablePointSelect();
        Support::FishingHands();
    }
    ResetTackle();
    if (!player.IsMine()) return;
    if (FishingBGMManager::HasInstance()) FishingBGMManager::Instance()->ChangeNormal();

    if (!isFirst) {
        // Back after a strike without a fish: straight to casting.
        ArmCast();
        ShowCastGuide();
        return;
    }
    isFirst = false;
    TutorialManager::UpdateTutorialStep(MorvConstants::TUTORIAL_FISHING_STEP_1);
    // The guide calls back once in any case, so the cast is armed even when the lesson is not heard.
    Support::Callback told = guard.Guard(*this, player, [this] {
        ArmCast();
        ShowCastGuide();
        if (FishingNavigatorManager* guide = Support::Guide()) guide->PlayTellCastTechniqueStep2({});
    });
    if (FishingNavigatorManager* guide = Support::Guide()) guide->PlayTellCastTechniqueStep1(told);
    else told();
}

void FishingPlayerTutorialFirstCastState::Tick() {
    // No menu, no leaving, no teleport: the lesson is the cast.
}

void FishingPlayerTutorialFirstCastState::ChangeWaitHitState() {
    if (player.IsMine())
        if (FishingNavigatorManager* guide = Support::Guide()) guide->PlayTutorialSuccessCast();
    owner.ChangeState(PlayerState::TutorialFirstWaitHit);
}

void FishingPlayerTutorialFirstCastState::CastFailed() {
    // The lesson stays: the lure back at the rod tip and the swing watched for again.
    casted = false;
    ResetTackle();
    if (player.IsMine()) ArmCast();
}

void FishingPlayerTutorialFirstCastState::ResetTackle() {
    FishingHookRig* rig = FishingHookRig::Of(player);
    if (FishingLine* line = player.Line()) {
        line->ChangeState(FishingLine::State::Idle);
        line->SetTargetTransform(rig ? rig->FloatTopAnchor() : nullptr);
    }
    if (rig) {
        rig->SetTargetTransform(rig->FloatTopAnchor());
        rig->ShowLure();
        rig->ChangeState(FishingHookRig::LureState::Idle);
        rig->JointRod();
        rig->ShowHook();
    }
    if (FishingPlayerEmptyHand* hand = player.EmptyHand()) {
        hand->ReleaseRod();
        hand->ReleaseReel();
    }
}

void FishingPlayerTutorialFirstCastState::ArmCast() {
    FishingRod* rod = FishingRod::Of(player);
    if (!rod) return;
    // The rod's routine may outlive this copy of the player at the end of a match.
    rod->StartCastDetection([this, alive = Engine::Ref<FishingPlayer>(&player)](const Engine::Vector3& force) {
        if (alive) OnCastDetected(force);
    });
}

void FishingPlayerTutorialFirstCastState::ShowCastGuide() {
    if (TutorialManager* tutorial = Support::Tutorial())
        Support::ShowControllerGuide("TutorialCast", tutorial->GetFishingTutorialAnchor());
}

} // namespace ZUNT::VR::Morv
