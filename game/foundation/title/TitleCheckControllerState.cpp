/*
 * Checks the controllers once on entry and moves straight to the agreement when one is ready.
 * Otherwise it opens the standby window, polls on each tick once that window is fully shown, and
 * closes it when a controller turns up; the agreement follows when the hiding has finished. The
 * state field keeps these steps in order, from None through Check to Ready.
 */
#include "game/foundation/title/TitleCheckControllerState.h"

#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/controller/MotionControllerHand.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "game/foundation/title/TitleStateMachine.h"
#include "game/foundation/title/TitleUIManager.h"

namespace ZUNT::VR::Morv {

namespace {

/// Shows the hand of a controller that is ready now; true when it is.
bool ShowHandIfReady(ZUNT::VR::MotionController* controller) {
    if (!controller || !controller->IsControllerReady()) return false;
    if (ZUNT::VR::MotionControllerHand* hand = controller->Hand()) hand->Show();
    return true;
}

} // namespace

void TitleCheckControllerState::Enter() {
    TitleState::Enter();
    // Cleared so that entering the state again checks both controllers afresh.
    isRightHandHideChecked = false;
    isLeftHandHideChecked = false;
    state = State::None;
    CheckControllerReady();
    if (IsControllerReady()) {
        owner.ChangeState(TitleStateMachine::TitleState::Agreement);
        return;
    }
    if (TitleUIManager* ui = TitleUIManager::Instance())
        ui->ShowControllerStandby(Bind(&TitleCheckControllerState::OnShowFinished));
}

void TitleCheckControllerState::OnShowFinished() { state = State::Check; }

void TitleCheckControllerState::Tick() {
    // Does nothing while the window is still opening or already closing, so the hide request never
    // overtakes the show.
    if (state != State::Check) return;
    CheckControllerReady();
    if (!IsControllerReady()) return;
    // Set before hiding starts, so later ticks do not ask for it a second time.
    state = State::Ready;
    if (TitleUIManager* ui = TitleUIManager::Instance())
        ui->HideControllerStandby(Bind(&TitleCheckControllerState::OnHideFinished));
}

void TitleCheckControllerState::OnHideFinished() { owner.ChangeState(TitleStateMachine::TitleState::Agreement); }

void TitleCheckControllerState::CheckControllerReady() {
    ZUNT::VR::InputManager* input = ZUNT::VR::InputManager::HasInstance() ? ZUNT::VR::InputManager::Instance() : nullptr;
    ZUNT::VR::MotionControllerContainer* controllers = input ? input->MotionControl() : nullptr;
    if (!controllers) return;
    // A set flag short-circuits the check, so each hand is shown once per entry and stays counted
    // even if its controller drops out. Both sides are tried before the caller decides, so two
    // controllers ready together both get their hands shown.
    if (!isRightHandHideChecked && ShowHandIfReady(controllers->right.Get())) isRightHandHideChecked = true;
    if (!isLeftHandHideChecked && ShowHandIfReady(controllers->left.Get())) isLeftHandHideChecked = true;
}

} // namespace ZUNT::VR::Morv
