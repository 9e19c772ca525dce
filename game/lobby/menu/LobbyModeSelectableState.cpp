/*
 * Drives the turntable on behalf of the state of the counter in front. Enter and Exit switch the
 * table's control on and off, and Tick maps swipes to SwitchCounterLeft and SwitchCounterRight.
 * These hand the table a callback that reaches OnFinishCounterSwitching once the turn is over,
 * where the new front counter's TargetState becomes the state.
 */
#include "game/lobby/menu/LobbyModeSelectableState.h"

#include "framework/interaction/input/TouchpadBinding.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/menu/LobbyCounter.h"
#include "game/lobby/menu/LobbyMenuParts.h"
#include "game/lobby/menu/LobbyRotaryCounter.h"

namespace ZUNT::VR::Morv {

LobbyRotaryCounter* LobbyModeSelectableState::RotaryCounter() const {
    const LobbyManager* manager = lobbyManager.Get();
    return manager ? manager->RotaryCounter() : nullptr;
}

void LobbyModeSelectableState::Enter() {
    LobbyState::Enter();
    if (LobbyRotaryCounter* table = RotaryCounter()) table->Controllable(true);
}

void LobbyModeSelectableState::Exit() {
    LobbyState::Exit();
    if (LobbyRotaryCounter* table = RotaryCounter()) table->Controllable(false);
}

void LobbyModeSelectableState::Tick() {
    LobbyState::Tick();
    const LobbyRotaryCounter* table = RotaryCounter();
    // IgnoresSwipes covers a turn under way, a table without control and, where dragging is on, a
    // selected UI object.
    if (!table || table->IgnoresSwipes()) return;
    const TouchpadBinding* touchpad = LobbyMenuParts::Touchpad();
    if (!touchpad) return;
    // Left is tested first, so it wins if both report in one frame.
    if (touchpad->SwipedLeft())
        SwitchCounterLeft();
    else if (touchpad->SwipedRight())
        SwitchCounterRight();
}

void LobbyModeSelectableState::SwitchCounterLeft() {
    LobbyRotaryCounter* table = RotaryCounter();
    if (!table || table->Switching()) return;
    OnStartCounterSwitching();
    // The state lives as long as the manager's machine; a turn that outlives the manager calls nothing.
    table->Next([this, manager = lobbyManager] {
        if (manager) OnFinishCounterSwitching();
    });
}

void LobbyModeSelectableState::SwitchCounterRight() {
    LobbyRotaryCounter* table = RotaryCounter();
    if (!table || table->Switching()) return;
    OnStartCounterSwitching();
    table->Prev([this, manager = lobbyManager] {
        if (manager) OnFinishCounterSwitching();
    });
}

void LobbyModeSelectableState::OnFinishCounterSwitching() {
    // The table has made the new counter current before this runs; with no counter in front the
    // state stays as it is.
    const LobbyRotaryCounter* table = RotaryCounter();
    if (const LobbyCounter* counter = table ? table->CurrentCounter() : nullptr) owner.ChangeState(counter->TargetState());
}

} // namespace ZUNT::VR::Morv
