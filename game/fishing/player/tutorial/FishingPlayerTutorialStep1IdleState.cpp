/*
 * Opens the first teleport lesson for the local player with the hold guide and the navigator's
 * start cue, on top of the shared lesson idle.
 */
#include "game/fishing/player/tutorial/FishingPlayerTutorialStep1IdleState.h"

#include "game/fishing/tackle/FishingRod.h"
#include "game/fishing/teleport/FishingTeleportManager.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/tutorial/TutorialManager.h"

namespace ZUNT::VR::Morv {

namespace Support = FishingPlayerTutorialSupport;

void FishingPlayerTutorialStep1IdleState::Enter() {
    FishingPlayerTutorialStepIdleState::Enter();
    // Only the owning client gets guidance; the shared entry above runs for remote players too.
    if (!player.IsMine()) return;
    if (TutorialManager* tutorial = Support::Tutorial())
        Support::ShowControllerGuide("TutorialTeleportStep1_1", tutorial->GetTeleportGuideTransform(0));
    if (FishingNavigatorManager* guide = Support::Guide()) guide->PlayTutorialTeleportStart();
}

} // namespace ZUNT::VR::Morv
