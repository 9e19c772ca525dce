/*
 * Runs the first lesson's teleport from pointing to landing. Enter starts the cues, Tick swaps the
 * controller guide when the selection turns valid or invalid, and OnTeleported accepts one landing
 * and starts a white fade. The fade's second callback moves on to the second lesson's idle, and
 * both callbacks go through the base class's guard, which is given this state and the player.
 */
#include "game/fishing/player/tutorial/FishingPlayerTutorialStep1TeleportState.h"

#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/teleport/FishingTeleportManager.h"
#include "game/foundation/MorvConstants.h"
#include "game/guidance/controller/ControllerGuideManager.h"
#include "game/foundation/ui/ControllerTooltipManager.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/tutorial/TutorialManager.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

namespace Support = FishingPlayerTutorialSupport;
using PlayerState = FishingPlayerStateMachine::State;

// A failed teleport goes back to TutorialStep1Idle; TUTORIAL_TELEPORT_STEP_3 is the step Exit
// reports.
FishingPlayerTutorialStep1TeleportState::FishingPlayerTutorialStep1TeleportState(FishingPlayerStateMachine& machine,
                                                                                 FishingPlayer& player)
    : FishingPlayerTutorialStepTeleportState(machine, player, PlayerState::TutorialStep1Idle,
                                             MorvConstants::TUTORIAL_TELEPORT_STEP_3) {}

void FishingPlayerTutorialStep1TeleportState::Enter() {
    FishingPlayerTutorialStepTeleportState::Enter();
    // False matches the Step1_1 guide the idle left showing, so the first valid frame of a new
    // entry counts as a change.
    selecting = false;
    if (!player.IsMine()) return;
    if (FishingNavigatorManager* guide = Support::Guide()) guide->PlayTutorialTeleportPointing();
    ControllerTooltipManager::Instance()->SetTooltip("FishingEasyTeleport");
}

void FishingPlayerTutorialStep1TeleportState::Tick() {
    FishingPlayerTutorialStepTeleportState::Tick();
    if (!player.IsMine()) return;
    FishingTeleportManager* teleport = FishingTeleportManager::Instance();
    const bool valid = teleport && teleport->IsValidSelection();
    // Only a change acts: for valid = false, true, true, false after Enter, the second frame shows
    // Step1_2, the third does nothing and the fourth brings Step1_1 back.
    if (valid == selecting) return;
    selecting = valid;
    TutorialManager* tutorial = Support::Tutorial();
    Engine::Transform* anchor = tutorial ? tutorial->GetTeleportGuideTransform(0) : nullptr;
    if (valid) {
        if (FishingNavigatorManager* guide = Support::Guide()) guide->PlayTutorialTeleportEnd();
        Support::ShowControllerGuide("TutorialTeleportStep1_2", anchor);
    } else {
        Support::ShowControllerGuide("TutorialTeleportStep1_1", anchor);
    }
}

void FishingPlayerTutorialStep1TeleportState::OnTeleported(const Engine::Vector3& position) {
    if (!TakeLanding()) return;
    // Seen here only: the lessons' landings are no one else's business.
    player.PlayTeleportFreeSE();
    player.UpdatePositionOnlyPlayer(position);
    Support::HideControllerGuide();
    if (TutorialManager* tutorial = Support::Tutorial()) tutorial->HideMovementEffect();
    Support::WhiteFade(guard.Guard(*this, player,
                                   [] {
                                       Support::MoveNavigator(1);
                                       if (FishingNavigatorManager* guide = Support::Guide())
                                           guide->PlayTutorialTeleportComplete();
                                   }),
                       guard.Guard(*this, player, [this] {
                           TutorialManager* tutorial = Support::Tutorial();
                           // Shown here because Step2Idle has no Enter of its own to show it; a
                           // null anchor is passed when there is no tutorial manager.
                           Support::ShowControllerGuide("TutorialTeleportStep2_1",
                                                        tutorial ? tutorial->GetTeleportGuideTransform(1) : nullptr);
                           owner.ChangeState(PlayerState::TutorialStep2Idle);
                       }));
    SendDroneOn(1, position);
}

} // namespace ZUNT::VR::Morv
