/*
 * Runs the aquarium counter's screen, from showing the window to leaving for the chosen aquarium.
 * Enter gives the window its handlers; a choice goes to OpenDoor, which locks the input, plays the
 * door's animation and then runs the finish handler that changes the scene. Callbacks handed out
 * from here are wrapped in WhileCurrent, so one that arrives after the lobby has moved on does
 * nothing.
 */
#include "game/lobby/menu/LobbyAquariumSelectState.h"

#include <utility>

#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyNavigatorManager.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/menu/LobbyAquariumCounter.h"
#include "game/lobby/menu/LobbyRotaryCounter.h"
#include "game/lobby/options/LobbyFirstVisitHint.h"

namespace ZUNT::VR::Morv {

namespace {

/// The aquarium counter while it is the lobby's current screen; null otherwise.
LobbyAquariumSelectState* CurrentCounter() {
    if (!LobbyManager::HasInstance()) return nullptr;
    LobbyStateMachine* machine = LobbyManager::Instance()->StateMachine();
    if (!machine || !machine->aquariumSelectState || machine->CurrentState() != machine->aquariumSelectState) return nullptr;
    return machine->aquariumSelectState;
}

/// A handler of the state that a late callback (after the lobby moved on) skips.
LobbyAquariumSelectState::Callback WhileCurrent(void (LobbyAquariumSelectState::*handler)()) {
    // Captures only the member function, not the state. The state is looked up when the callback
    // runs, so a callback kept too long holds no stale pointer.
    return [handler] {
        if (LobbyAquariumSelectState* state = CurrentCounter()) (state->*handler)();
    };
}

} // namespace

// Static, so the location window can call it without knowing the state.
void LobbyAquariumSelectState::SetTurntableControllable(bool controllable) {
    // Only while the counter is in front: a question or hint closing after the lobby moved on leaves the table alone.
    const LobbyAquariumSelectState* state = CurrentCounter();
    if (LobbyRotaryCounter* table = state ? state->RotaryCounter() : nullptr) table->Controllable(controllable);
}

void LobbyAquariumSelectState::Enter() {
    LobbyModeSelectableState::Enter();
    if (LobbyNavigatorManager* navigator = LobbyNavigatorManager::Instance()) navigator->PlayAquariumCounterNavigate();
    LobbyUIManager* ui = LobbyUIManager::Instance();
    if (!ui) return;
    // The arrows cross over as on every counter: the left one turns back, the right one on.
    ui->ShowAquariumLocationSelect(WhileCurrent(&LobbyAquariumSelectState::OnSelectRiver),
                                   WhileCurrent(&LobbyAquariumSelectState::OnSelectSea),
                                   WhileCurrent(&LobbyAquariumSelectState::SwitchCounterRight),
                                   WhileCurrent(&LobbyAquariumSelectState::SwitchCounterLeft),
                                   WhileCurrent(&LobbyAquariumSelectState::OnShowFinished));
}

// The window goes as soon as the table starts to turn, so its doors cannot be chosen during the
// move.
void LobbyAquariumSelectState::OnStartCounterSwitching() {
    LobbyModeSelectableState::OnStartCounterSwitching();
    if (LobbyUIManager* ui = LobbyUIManager::Instance()) ui->HideAquariumLocationSelect();
}

void LobbyAquariumSelectState::OnShowFinished() {
    // Asked first so that, with no hint due, the turntable is left untouched.
    if (!LobbyFirstVisitHint::ShouldShow(TUTORIAL_GROUP_ID)) return;
    // Held before the hint is requested: a hint that finished at once would otherwise free the
    // table first and leave it held afterwards.
    SetTurntableControllable(false);
    // False means no hint was shown, so the table is freed here. Otherwise
    // OnFinishAnnotationWindow frees it when the hint closes.
    if (!LobbyFirstVisitHint::ShowIfFirstVisit(TUTORIAL_GROUP_ID, WhileCurrent(&LobbyAquariumSelectState::OnFinishAnnotationWindow)))
        SetTurntableControllable(true);
}

void LobbyAquariumSelectState::OnFinishAnnotationWindow() { SetTurntableControllable(true); }

void LobbyAquariumSelectState::OpenDoor(FishServiceType water, void (LobbyAquariumSelectState::*onOpened)()) {
    // The yes that led here has just freed the table, so it is held again. OpenDoor does not
    // release the table or the window, as the next step is to leave for another scene.
    SetTurntableControllable(false);
    if (LobbyUIManager* ui = LobbyUIManager::Instance()) ui->LockAquariumLocationSelect();
    Callback opened = WhileCurrent(onOpened);
    // When openDoor is set it replaces the counter's own animation. It must run the callback it is
    // given, or the scene does not change.
    if (openDoor) {
        openDoor(water, std::move(opened));
        return;
    }
    const LobbyRotaryCounter* table = RotaryCounter();
    // A missing table, a missing counter or one of another type all give null here, and the choice
    // then goes on without an animation.
    auto* doors = table ? dynamic_cast<LobbyAquariumCounter*>(table->AquariumCounter()) : nullptr;
    // Called directly without the WhileCurrent wrapper, because this still runs inside the choice
    // itself and nothing has been deferred.
    if (!doors)
        (this->*onOpened)();
    else if (water == FishServiceType::River)
        doors->AnimateRiverDoorOpen(std::move(opened));
    else
        doors->AnimateSeaDoorOpen(std::move(opened));
}

void LobbyAquariumSelectState::OnSelectRiver() { OpenDoor(FishServiceType::River, &LobbyAquariumSelectState::OnFinishRiverOpenAnimation); }

void LobbyAquariumSelectState::OnSelectSea() { OpenDoor(FishServiceType::Sea, &LobbyAquariumSelectState::OnFinishSeaOpenAnimation); }

// The last step of a river choice, run once the right wing stands open when the counter animates
// its own door.
void LobbyAquariumSelectState::OnFinishRiverOpenAnimation() {
    if (LobbyScene* scene = LobbyScene::Instance()) scene->GoToAquariumRiverScene();
}

void LobbyAquariumSelectState::OnFinishSeaOpenAnimation() {
    if (LobbyScene* scene = LobbyScene::Instance()) scene->GoToAquariumSeaScene();
}

} // namespace ZUNT::VR::Morv
