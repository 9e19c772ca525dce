/*
 * Watches, while the local player stands in the second lesson's idle, for either a held confirm or
 * a first turn towards teleport position 1.
 */
#include "game/fishing/player/tutorial/FishingPlayerTutorialStep2IdleState.h"

#include "game/fishing/tackle/FishingRod.h"
#include "game/fishing/teleport/FishingTeleportManager.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/tutorial/TutorialManager.h"

namespace ZUNT::VR::Morv {

namespace Support = FishingPlayerTutorialSupport;

void FishingPlayerTutorialStep2IdleState::Tick() {
    if (!player.IsMine()) return;
    // The hold is tested first, so the player can teleport without ever turning; once it has
    // changed state, nothing below may run.
    if (StartTeleportOnHold() || rotationNoticed) return;
    TutorialManager* tutorial = Support::Tutorial();
    if (!tutorial || Support::CameraRigAngleTo(tutorial->GetTeleportPosition(1)) >= FACING_ANGLE) return;
    rotationNoticed = true;
    Support::HideControllerGuide();
    // Tied to the player, not to guard, so the navigator still moves if a held confirm leaves this
    // state mid-fade.
    Support::WhiteFade(Support::EntryGuard::WhilePlayerLives(player,
                                                                 [] {
                                                                     Support::MoveNavigator(2);
                                                                     if (FishingNavigatorManager* guide = Support::Guide())
                                                                         guide->PlayTutorialRotationComplete();
                                                                 }),
                       {});
}

} // namespace ZUNT::VR::Morv
