#include "game/lobby/shop/LobbyShopState.h"

#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyNavigatorManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/menu/LobbyRotaryCounter.h"
#include "game/lobby/options/LobbyFirstVisitHint.h"

namespace ZUNT::VR::Morv {

void LobbyShopState::Enter() {
    LobbyModeSelectableState::Enter();
    UserDataManager* userData = UserDataManager::Instance();
    LobbyNavigatorManager* guide = LobbyNavigatorManager::Instance();
    if (userData->Player().HasNewShopLineup()) {
        if (guide) guide->PlayNewItemNavigator();
        userData->Player().HasNewShopLineup(false);
        userData->Save();
    } else if (guide) {
        guide->PlayShopCounterNavigator();
    }
    using S = LobbyStateMachine::LobbyState;
    LobbyUIManager::Instance()->ShowShop([this] { owner.ChangeState(S::RodShop); }, [this] { owner.ChangeState(S::BaitShop); },
                                         [this] { owner.ChangeState(S::AvatarShop); }, [this] { TurnToPreviousCounter(); },
                                         [this] { TurnToNextCounter(); }, [this] { OnShowShopFinished(); });
}

void LobbyShopState::Tick() { LobbyModeSelectableState::Tick(); }

void LobbyShopState::OnShowShopFinished() {
    if (!LobbyFirstVisitHint::ShouldShow(TUTORIAL_GROUP_ID)) return;
    SetCounterControllable(false);
    LobbyFirstVisitHint::ShowIfFirstVisit(TUTORIAL_GROUP_ID, [this] { SetCounterControllable(true); });
}

void LobbyShopState::OnStartCounterSwitching() {
    LobbyModeSelectableState::OnStartCounterSwitching();
    LobbyUIManager::Instance()->HideShop();
}

// The counter window's arrows cross over as on every counter: its right arrow
// turns on to the next counter, its left one back to the previous.
void LobbyShopState::TurnToNextCounter() { SwitchCounterLeft(); }
void LobbyShopState::TurnToPreviousCounter() { SwitchCounterRight(); }

void LobbyShopState::SetCounterControllable(bool controllable) {
    // A hint that closes after the lobby moved on leaves the turntable to the screen now in front.
    if (owner.CurrentState() != this) return;
    if (LobbyRotaryCounter* table = RotaryCounter()) table->Controllable(controllable);
}

} // namespace ZUNT::VR::Morv
