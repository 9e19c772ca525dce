#include "game/fishing/player/tutorial/FishingPlayerTutorialStepIdleState.h"

#include "game/fishing/tackle/FishingRod.h"
#include "game/fishing/teleport/FishingTeleportManager.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/tutorial/TutorialManager.h"

namespace ZUNT::VR::Morv {

namespace Support = FishingPlayerTutorialSupport;

// --- every lesson's idle ---------------------------------------------------------------------------

void FishingPlayerTutorialStepIdleState::Enter() {
    // The rod back in hand first: the idle's entry starts its watch, which a hidden rod cannot run.
    if (player.IsMine()) Support::FishingHands();
    FishingPlayerIdleState::Enter();
    guard.Begin();
    // No casting in a teleport lesson, and only snap turns until confirm is held.
    if (FishingRod* rod = FishingRod::Of(player)) rod->StopCastDetection();
    if (player.IsMine()) FishingTeleportManager::Instance()->DisablePointSelect();
}

void FishingPlayerTutorialStepIdleState::Tick() {
    // Not the idle's buttons: no menu, no leaving, no casting in a teleport lesson.
    if (!player.IsMine()) return;
    StartTeleportOnHold();
}

bool FishingPlayerTutorialStepIdleState::StartTeleportOnHold() {
    if (!Support::ConfirmHeld()) return false;
    owner.ChangeState(teleportState);
    return true;
}

void FishingPlayerTutorialStepIdleState::OnRotated(const Engine::Vector3& position) {
    if (!player.IsMine()) return;
    player.PlayTeleportSpinSE();
    player.UpdatePositionOnlyPlayer(position);
}

void FishingPlayerTutorialStepIdleState::OnTeleported(const Engine::Vector3& position) {
    if (!player.IsMine()) return;
    player.PlayTeleportFreeSE();
    player.UpdatePositionOnlyPlayer(position);
}

// --- the first lesson --------------------------------------------------------------------------------

// --- the second lesson ---------------------------------------------------------------------------------

} // namespace ZUNT::VR::Morv
