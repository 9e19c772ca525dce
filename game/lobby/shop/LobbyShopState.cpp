#include "game/lobby/shop/LobbyShopState.h"

#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyNavigatorManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/LobbyUIManager.h"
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

// The lobby has no turntable yet: until it does, the counter's turn buttons
// and the hint's hold on turning have nothing to act on. With it, these are
// the mode-selectable turns (next: SwitchCounterLeft, previous:
// SwitchCounterRight) and the turntable's Controllable flag.
void LobbyShopState::TurnToNextCounter() {}
void LobbyShopState::TurnToPreviousCounter() {}
void LobbyShopState::SetCounterControllable(bool) {}

} // namespace ZUNT::VR::Morv
