/*
 * Asks whether to leave the match and acts on the answer. Enter opens the confirm window, whose
 * callbacks lead either to OnCanceled and back to Idle, or to OnLeaveSelected, which closes the
 * window and goes on to FinishFishing, with the cooler box tips in between when the box is full.
 * The match itself ends in the callback of the farewell line.
 */
#include "game/fishing/player/FishingPlayerLeaveState.h"

#include "game/fishing/player/FishingHandManager.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/windows/FishingUIManager.h"

namespace ZUNT::VR::Morv {

void FishingPlayerLeaveState::Enter() {
    FishingPlayerState::Enter();
    FishingNavigatorManager* guide = FishingNavigatorManager::Instance();
    if (player.IsCoolerBoxFull()) guide->Play(SPEECH_COOLER_BOX_FULL);
    FishingHandManager::Instance()->SetControllerMode();
    guide->Play(SPEECH_LEAVE);
    Engine::Ref<FishingPlayer> alive(&player);
    FishingUIManager::Instance()->ShowMoveConfirmWindow(
        [alive, this] {
            // The Ref is tested first because owner and this are used only while the player
            // exists; the state test drops an answer that comes after a shared command, such as
            // PrepareAwardingCeremony, has moved the machine on.
            if (alive.Get() && owner.CurrentState() == this) OnLeaveSelected();
        },
        [alive, this] {
            if (alive.Get() && owner.CurrentState() == this) OnCanceled();
        });
}

void FishingPlayerLeaveState::Exit() { FishingPlayerState::Exit(); }

void FishingPlayerLeaveState::OnLeaveSelected() {
    Engine::Ref<FishingPlayer> alive(&player);
    FishingUIManager::Instance()->HideMoveConfirmWindow([alive, this] {
        if (!alive.Get()) return;
        if (!player.IsCoolerBoxFull()) {
            FinishFishing();
            return;
        }
        // Both answers to the tips lead to the same end.
        FishingUIManager::Instance()->ShowCoolerBoxTipsWindow([alive, this] { if (alive.Get()) FinishFishing(); },
                                                              [alive, this] { if (alive.Get()) FinishFishing(); });
    });
}

void FishingPlayerLeaveState::FinishFishing() {
    if (player.IsCoolerBoxFull()) FishingUIManager::Instance()->HideCoolerBoxTipsWindow();
    // The guide calls back at once when it does not speak the line, so the match never waits on it.
    FishingNavigatorManager::Instance()->Play(SPEECH_FAREWELL, [] {
        // Captures nothing and looks the match up only now, so neither the player nor the match
        // has to outlive the farewell line.
        if (FishingManager* match = FishingManager::Find()) match->Finish();
    });
}

void FishingPlayerLeaveState::OnCanceled() {
    if (!player.IsCoolerBoxFull()) FishingNavigatorManager::Instance()->Play(SPEECH_LEAVE_CANCELED);
    FishingUIManager::Instance()->HideMoveConfirmWindow();
    owner.ChangeState(FishingPlayerStateMachine::State::Idle);
}

} // namespace ZUNT::VR::Morv
