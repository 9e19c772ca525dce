/*
 * Moves the player between a fish list and a fish's detail, with each step started by a window
 * callback. Closing the detail brings back the list, and closing the list leads to Idle. Each
 * callback holds a reference to the player and acts only while this state is current, so a late
 * answer from a window changes nothing.
 */
#include "game/fishing/player/FishingPlayerCheckCaughtFishState.h"

#include "game/fishing/player/FishingHandManager.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/guidance/windows/FishingUIManager.h"

namespace ZUNT::VR::Morv {

bool FishingPlayerCheckCaughtFishState::IsCurrent() const { return player.StateMachine().CurrentState() == this; }

void FishingPlayerCheckCaughtFishState::ShowList() {
    const Engine::Ref<FishingPlayer> owner(&player);
    auto* state = this;
    FishingUIManager::Instance()->ShowFishListWindow(
        [owner, state](int index) {
            // The player is tested first: IsCurrent reads through the state pointer, which must
            // not be followed once the player is gone.
            if (owner && state->IsCurrent()) state->OnSelectFish(index);
        },
        [owner, state] {
            if (owner && state->IsCurrent()) state->OnCancelFishList();
        },
        player);
}

void FishingPlayerCheckCaughtFishState::Enter() {
    FishingPlayerState::Enter();
    ShowList();
    FishingHandManager::Instance()->SetControllerMode();
}

void FishingPlayerCheckCaughtFishState::OnSelectFish(int caughtFishIndex) {
    FishingUIManager* ui = FishingUIManager::Instance();
    // Hidden without a callback, so picking a fish does not count as closing the list and the
    // state stays.
    ui->HideFishListWindow();
    const Engine::Ref<FishingPlayer> owner(&player);
    auto* state = this;
    ui->ShowFishDetailWindow(
        [owner, state] {
            if (owner && state->IsCurrent()) state->OnCancelFishDetail();
        },
        caughtFishIndex, player);
}

void FishingPlayerCheckCaughtFishState::OnCancelFishDetail() {
    const Engine::Ref<FishingPlayer> owner(&player);
    auto* state = this;
    // The list is shown from the callback, once the detail window reports that it is hidden.
    FishingUIManager::Instance()->HideFishDetailWindow([owner, state] {
        if (owner && state->IsCurrent()) state->ShowList();
    });
}

void FishingPlayerCheckCaughtFishState::OnCancelFishList() { ChangeIdleState(); }

void FishingPlayerCheckCaughtFishState::ChangeIdleState() {
    const Engine::Ref<FishingPlayer> owner(&player);
    auto* state = this;
    FishingUIManager::Instance()->HideFishListWindow([owner, state] {
        if (owner && state->IsCurrent()) state->player.ChangeIdleState();
    });
}

void FishingPlayerCheckCaughtFishState::Exit() {
    FishingPlayerState::Exit();
    FishingUIManager* ui = FishingUIManager::Instance();
    // The state can be left with either window open or with none. No callbacks are passed, so
    // nothing reopens the list.
    if (ui->IsActiveFishDetailWindow()) ui->HideFishDetailWindow();
    if (ui->IsActiveFishListWindow()) ui->HideFishListWindow();
}

} // namespace ZUNT::VR::Morv
