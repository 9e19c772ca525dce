/*
 * Handles the landing of the second lesson's teleport; pointing, failure and exit come from the
 * shared base. An accepted landing moves the player on this client, starts a white fade and sends
 * the drone to position 2, and the fade's second callback enters the third lesson's idle.
 */
#include "game/fishing/player/tutorial/FishingPlayerTutorialStep2TeleportState.h"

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

// Failure returns to TutorialStep2Idle; Exit reports TUTORIAL_TELEPORT_STEP_4.
FishingPlayerTutorialStep2TeleportState::FishingPlayerTutorialStep2TeleportState(FishingPlayerStateMachine& machine,
                                                                                 FishingPlayer& player)
    : FishingPlayerTutorialStepTeleportState(machine, player, PlayerState::TutorialStep2Idle,
                                             MorvConstants::TUTORIAL_TELEPORT_STEP_4) {}

void FishingPlayerTutorialStep2TeleportState::OnTeleported(const Engine::Vector3& position) {
    if (!TakeLanding()) return;
    player.PlayTeleportFreeSE();
    player.UpdatePositionOnlyPlayer(position);
    if (TutorialManager* tutorial = Support::Tutorial()) tutorial->HideMovementEffect();
    Support::WhiteFade(guard.Guard(*this, player,
                                   [] {
                                       // Navigator places run one ahead of teleport positions
                                       // here: place 2 belongs to the turn noticed in Step2Idle,
                                       // so this landing uses 3 while the drone goes to 2.
                                       Support::MoveNavigator(3);
                                       if (FishingNavigatorManager* guide = Support::Guide())
                                           guide->PlayTutorialSecondTeleportComplete();
                                       // The guide may already be gone, since Step2Idle hides it
                                       // once the turn is noticed; it can still be up if the
                                       // player teleported without turning.
                                       if (ControllerGuideManager* controllerGuide = Support::ControllerGuide();
                                           controllerGuide && controllerGuide->IsActive())
                                           controllerGuide->Hide({});
                                   }),
                       guard.Guard(*this, player, [this] { owner.ChangeState(PlayerState::TutorialStep3Idle); }));
    SendDroneOn(2, position);
}

} // namespace ZUNT::VR::Morv
