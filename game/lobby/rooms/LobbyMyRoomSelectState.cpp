/*
 * Runs the own-room screen: it opens the window with one callback per button, keeps trying to put
 * the avatar on the counter, and leaves for the chosen screen. The callbacks go through
 * WhileCurrent, which finds the state anew at each call. The window closes on both ways out, by a
 * choice through Leave and by a turn of the counter through OnStartCounterSwitching.
 */
#include "game/lobby/rooms/LobbyMyRoomSelectState.h"

#include "game/avatar/AvatarManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/menu/LobbyRotaryCounter.h"
#include "game/lobby/options/LobbyFirstVisitHint.h"
#include "game/lobby/rooms/LobbyMyRoomCounter.h"

namespace ZUNT::VR::Morv {

namespace {

using S = LobbyStateMachine::LobbyState;

/// The own-room state while it is the lobby's current screen; null otherwise (a late callback skips).
LobbyMyRoomSelectState* Current() {
    if (!LobbyManager::HasInstance()) return nullptr;
    LobbyStateMachine* machine = LobbyManager::Instance()->StateMachine();
    if (!machine || !machine->myRoomSelectState || machine->CurrentState() != machine->myRoomSelectState) return nullptr;
    return machine->myRoomSelectState;
}

template <class F>
LobbyUIManager::Callback WhileCurrent(F handler) {
    // The lambda captures only the handler, not the state, and asks Current() when it is called. A
    // button callback that arrives after the lobby has moved to another state therefore does
    // nothing.
    return [handler] {
        if (LobbyMyRoomSelectState* state = Current()) handler(*state);
    };
}

} // namespace

void LobbyMyRoomSelectState::Enter() {
    LobbyModeSelectableState::Enter();
    // Placed before the UI is looked up, so the avatar does not depend on it; Tick repeats the
    // attempt for an avatar that is made later.
    PlaceAvatar();
    LobbyUIManager* ui = LobbyUIManager::Instance();
    if (!ui) return;
    ui->ShowMyRoomSelect(WhileCurrent([](LobbyMyRoomSelectState& s) { s.OnSelectDictionary(); }),
                         WhileCurrent([](LobbyMyRoomSelectState& s) { s.OnSelectOption(); }),
                         WhileCurrent([](LobbyMyRoomSelectState& s) { s.OnSelectUserLevel(); }),
                         WhileCurrent([](LobbyMyRoomSelectState& s) { s.OnSelectAvatar(); }),
                         WhileCurrent([](LobbyMyRoomSelectState& s) { s.SwitchCounterRight(); }),
                         WhileCurrent([](LobbyMyRoomSelectState& s) { s.SwitchCounterLeft(); }),
                         WhileCurrent([](LobbyMyRoomSelectState& s) { s.OnShowFinished(); }));
}

void LobbyMyRoomSelectState::Tick() {
    LobbyModeSelectableState::Tick();
    PlaceAvatar();
}

void LobbyMyRoomSelectState::PlaceAvatar() {
    // A lobby opening on this counter makes the avatar only after the first screen is up, and no turn brings it in.
    LobbyRotaryCounter* table = RotaryCounter();
    auto* counter = table ? dynamic_cast<LobbyMyRoomCounter*>(table->MyRoomCounter()) : nullptr;
    // Tick comes here too, so these tests keep it from acting again: nothing happens during a
    // turn, with another counter in front, or once the avatar stands on the anchor.
    if (!counter || table->Switching() || table->CurrentCounter() != counter || counter->HoldsAvatar()) return;
    const AvatarManager* avatars = AvatarManager::HasInstance() ? AvatarManager::Instance() : nullptr;
    const Avatar* avatar = avatars ? avatars->CurrentUserAvatar() : nullptr;
    // Only an avatar at rest (with its manager, or not yet placed at all): another screen may be holding it.
    const Engine::Transform* parent = avatar ? avatar->GetTransform().Parent() : nullptr;
    // The counter's own enter step is used instead of a bare attach, so the level name and stars
    // are refreshed along with the avatar.
    if (avatar && (!parent || parent == &avatars->GetTransform())) counter->OnStartEnterAnimation();
}

void LobbyMyRoomSelectState::OnStartCounterSwitching() {
    LobbyModeSelectableState::OnStartCounterSwitching();
    if (LobbyUIManager* ui = LobbyUIManager::Instance()) ui->HideMyRoomSelect();
}

void LobbyMyRoomSelectState::Leave(S next) {
    // The window is closed while this state is still the current one, before the next state's
    // Enter can open its own screen.
    if (LobbyUIManager* ui = LobbyUIManager::Instance()) ui->HideMyRoomSelect();
    owner.ChangeState(next);
}

void LobbyMyRoomSelectState::OnSelectDictionary() { Leave(S::DictionaryDetail); }
void LobbyMyRoomSelectState::OnSelectOption() { Leave(S::Option); }
void LobbyMyRoomSelectState::OnSelectUserLevel() { Leave(S::UserLevelList); }
void LobbyMyRoomSelectState::OnSelectAvatar() { Leave(S::AvatarCustomization); }

void LobbyMyRoomSelectState::OnShowFinished() {
    if (!LobbyFirstVisitHint::ShouldShow(TUTORIAL_GROUP_ID)) return;
    // The turntable is locked before the hint is asked for, so that the unlock in the callback
    // cannot come ahead of the lock.
    SetCounterControllable(false);
    if (!LobbyFirstVisitHint::ShowIfFirstVisit(TUTORIAL_GROUP_ID,
                                               WhileCurrent([](LobbyMyRoomSelectState& s) { s.SetCounterControllable(true); })))
        SetCounterControllable(true);
}

void LobbyMyRoomSelectState::SetCounterControllable(bool controllable) {
    if (LobbyRotaryCounter* table = RotaryCounter()) table->Controllable(controllable);
}

} // namespace ZUNT::VR::Morv
