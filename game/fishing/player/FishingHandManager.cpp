/*
 * Switches what the local player's right hand shows. Initialize looks up the controller model
 * once; the three mode methods then pass two flags to Apply, which fetches the rod and hook rig
 * anew on each call and skips whichever is not there.
 */
#include "game/fishing/player/FishingHandManager.h"

#include "framework/core/Debug.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/controller/MotionControllerHand.h"
#include "framework/interaction/input/InputDevices.h"
#include "framework/interaction/input/InputManager.h"
#include "game/fishing/tackle/FishingHookRig.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayer.h"
#include "game/fishing/tackle/FishingRod.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

void FishingHandManager::Initialize() {
    InputManager* input = InputManager::Instance();
    MotionController* right = input ? InputDevices::Right(input->MotionControl()) : nullptr;
    MotionControllerHand* hand = right ? right->Hand() : nullptr;
    // A break anywhere in this chain ends in a null view, which leaves only the controller model
    // unswitched; rod and rig still follow the mode.
    controllerView = hand ? hand->GetTransform().FindDeep(CONTROLLER_VIEW_NAME) : nullptr;
    if (!controllerView) DEBUG_LOG_WARNING("No controller model under the right hand; the pointer is not switched");
}

void FishingHandManager::SetFishingMode() { Apply(true, false); }
void FishingHandManager::SetControllerMode() { Apply(false, true); }
void FishingHandManager::EmptyMode() { Apply(false, false); }

void FishingHandManager::Apply(bool tackle, bool controller) {
    FishingPlayer* self = FishingManager::HasInstance() ? FishingManager::Instance()->Self() : nullptr;
    if (auto* rod = self ? dynamic_cast<FishingRod*>(self->Rod()) : nullptr) {
        tackle ? rod->Show() : rod->Hide();
        // Done in each mode, hidden rod included, so an old bend does not reappear at the next
        // Show.
        rod->ResetRodBend();
    }
    if (auto* rig = self ? dynamic_cast<FishingHookRig*>(self->HookRig()) : nullptr) tackle ? rig->Show() : rig->Hide();
    if (controllerView) controllerView->Owner().SetActive(controller);
}

} // namespace ZUNT::VR::Morv
