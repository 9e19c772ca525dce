/*
 * Puts up the map selection of the fishing counter while this lobby state is active and turns what
 * is pressed there into a state change or a turn of the counters. Enter hands the UI four
 * callbacks: the globe leads to the area selection, two turn the counters, and the last runs once
 * the window is shown and may bring up the first-visit hint. During that hint the table is locked,
 * and OnFinishAnnotationWindow releases it.
 */
#include "game/lobby/menu/LobbyFishingMapSelectState.h"

#include "game/lobby/LobbyNavigatorManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/menu/LobbyRotaryCounter.h"
#include "game/lobby/options/LobbyFirstVisitHint.h"

namespace ZUNT::VR::Morv {

void LobbyFishingMapSelectState::Enter() {
    LobbyModeSelectableState::Enter();
    if (LobbyUIManager* ui = LobbyUIManager::Instance())
        ui->ShowMapSelect([this] { OnSelectMap(); }, [this] { SwitchCounterRight(); }, [this] { SwitchCounterLeft(); },
                          [this] { OnShowLocationSelectFinished(); });
    if (LobbyNavigatorManager::HasInstance()) LobbyNavigatorManager::Instance()->PlayMapSelectShowNavigate();
}

void LobbyFishingMapSelectState::Exit() {
    LobbyModeSelectableState::Exit();
    if (LobbyUIManager* ui = LobbyUIManager::Instance()) ui->HideMapSelect();
}

void LobbyFishingMapSelectState::OnStartCounterSwitching() {
    if (LobbyUIManager* ui = LobbyUIManager::Instance()) ui->LockMapSelectCounterButton();
}

void LobbyFishingMapSelectState::OnFinishCounterSwitching() {
    LobbyModeSelectableState::OnFinishCounterSwitching();
    if (LobbyUIManager* ui = LobbyUIManager::Instance()) ui->UnlockMapSelectCounterButton();
}

void LobbyFishingMapSelectState::OnSelectMap() { owner.ChangeState(LobbyStateMachine::LobbyState::FishingAreaSelect); }

void LobbyFishingMapSelectState::OnShowLocationSelectFinished() {
    if (!LobbyFirstVisitHint::ShouldShow(TUTORIAL_GROUP_ID)) return;
    LobbyRotaryCounter* table = RotaryCounter();
    // The lobby manager is captured by value and tested when the hint closes, before this state's
    // method is called.
    if (!LobbyFirstVisitHint::ShowIfFirstVisit(TUTORIAL_GROUP_ID, [this, manager = lobbyManager] {
            if (manager) OnFinishAnnotationWindow();
        }))
        return;
    // Reached just when the hint was put up; otherwise the table keeps its control.
    if (table) table->Controllable(false);
}

void LobbyFishingMapSelectState::OnFinishAnnotationWindow() {
    // The hint has recorded the group and saved; the table turns again.
    if (LobbyRotaryCounter* table = RotaryCounter()) table->Controllable(true);
}

} // namespace ZUNT::VR::Morv
