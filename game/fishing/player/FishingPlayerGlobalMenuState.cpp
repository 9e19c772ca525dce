/*
 * Shows the in-match menu while this state is current and turns its buttons into requests for
 * other player states. Enter hands the UI manager a set of guarded callbacks together with the
 * fish count, box capacity and tackle ids, and Exit hides the menu again. Most choices change
 * state directly, whereas the way back to Idle waits until the menu has finished hiding. Leaving
 * calls Finish on the match, with a tips window in between when the cooler box is full.
 */
#include "game/fishing/player/FishingPlayerGlobalMenuState.h"

#include "game/fishing/player/FishingHandManager.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayerTackle.h"
#include "game/foundation/ui/ControllerTooltipManager.h"
#include "game/guidance/windows/FishingUIManager.h"

namespace ZUNT::VR::Morv {

using MachineState = FishingPlayerStateMachine::State;

void FishingPlayerGlobalMenuState::Enter() {
    FishingPlayerState::Enter();
    ControllerTooltipManager::Instance()->SetTooltip(TOOLTIP);
    FishingHandManager::Instance()->SetControllerMode();
    FishingManager* match = FishingManager::Find();
    const bool competition = match && match->IsCompetition();
    // Every button reaches this state only while its player is there.
    Engine::Ref<FishingPlayer> alive(&player);
    // The player reference is tested before anything else, because the lambda reaches owner
    // through this state and must not do so once the player is gone.
    auto call = [alive, this](void (FishingPlayerGlobalMenuState::*action)()) {
        return [alive, this, action] {
            if (alive.Get() && owner.CurrentState() == this) (this->*action)();
        };
    };
    FishingUIManager::Callback backToLobby;
    // In a competition the callback stays empty, so the menu gets no action for going back to the
    // lobby.
    if (!competition) backToLobby = call(&FishingPlayerGlobalMenuState::Leave);
    FishingUIManager::Instance()->ShowGlobalMenu(
        call(&FishingPlayerGlobalMenuState::ChangeMoveState), call(&FishingPlayerGlobalMenuState::ChangeRodSelectState),
        call(&FishingPlayerGlobalMenuState::ChangeBaitSelectState), std::move(backToLobby),
        call(&FishingPlayerGlobalMenuState::ChangeCheckCaughtFishState),
        call(&FishingPlayerGlobalMenuState::ChangeIdlestate), static_cast<int>(player.CaughtFishInfoList()->size()),
        player.GetCoolerBoxCapacity(), competition, FishingPlayerTackle::RodId(player),
        FishingPlayerTackle::BaitId(player));
}

void FishingPlayerGlobalMenuState::Exit() {
    FishingPlayerState::Exit();
    FishingUIManager::Instance()->HideGlobalMenu();
}

void FishingPlayerGlobalMenuState::ChangeMoveState() { GoToNextState(MachineState::FreeTeleport); }
void FishingPlayerGlobalMenuState::ChangeRodSelectState() { GoToNextState(MachineState::RodSelect); }
void FishingPlayerGlobalMenuState::ChangeBaitSelectState() { GoToNextState(MachineState::BaitSelect); }
void FishingPlayerGlobalMenuState::ChangeCheckCaughtFishState() { GoToNextState(MachineState::CheckCaughtFish); }

void FishingPlayerGlobalMenuState::Leave() {
    if (!player.IsCoolerBoxFull()) {
        FinishFishing();
        return;
    }
    Engine::Ref<FishingPlayer> alive(&player);
    // The tips window opens from the hide callback, so it does not overlap the menu. Both of its
    // callbacks end in FinishFishing.
    FishingUIManager::Instance()->HideGlobalMenu([alive, this] {
        if (!alive.Get()) return;
        FishingUIManager::Instance()->ShowCoolerBoxTipsWindow([alive, this] { if (alive.Get()) FinishFishing(); },
                                                              [alive, this] { if (alive.Get()) FinishFishing(); });
    });
}

void FishingPlayerGlobalMenuState::ChangeIdlestate() {
    Engine::Ref<FishingPlayer> alive(&player);
    FishingUIManager::Instance()->HideGlobalMenu([alive, this] {
        // The state may have changed while the menu was hiding; without the second test a late
        // callback would pull the player out of its new state.
        if (alive.Get() && owner.CurrentState() == this) owner.ChangeState(MachineState::Idle);
    });
}

void FishingPlayerGlobalMenuState::GoToNextState(MachineState state) { owner.ChangeState(state); }

void FishingPlayerGlobalMenuState::FinishFishing() {
    // The tips window is opened on the full-box path alone, so it is hidden under the same
    // condition.
    if (player.IsCoolerBoxFull()) FishingUIManager::Instance()->HideCoolerBoxTipsWindow();
    if (FishingManager* match = FishingManager::Find()) match->Finish();
}

} // namespace ZUNT::VR::Morv
