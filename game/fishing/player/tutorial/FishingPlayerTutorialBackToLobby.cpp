/*
 * Ends the tutorial on a long press of the cancel button. Enter clears the two flags, Tick waits
 * for a release and then a full hold, and OpenWindow hands the dialog two guarded answers. Yes
 * goes to OnSubmit, which finishes the match, and no goes to OnCancel, which changes to this same
 * state so that the lesson starts over.
 */
#include "game/fishing/player/tutorial/FishingPlayerTutorialBackToLobby.h"

#include <memory>
#include <utility>

#include "framework/core/Debug.h"
#include "framework/interaction/input/InputManager.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/foundation/MorvConstants.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "game/guidance/tutorial/TutorialManager.h"

namespace ZUNT::VR::Morv {

namespace Support = FishingPlayerTutorialSupport;

namespace {

// Null without an input manager or bindings, and Tick then skips its turn. The pointer aims into
// the shared bindings without owning them, so fetch it anew each tick.
const ButtonBinding* CancelButton() {
    if (!InputManager::HasInstance()) return nullptr;
    const std::shared_ptr<InputBindings>& bindings = InputManager::Instance()->inputBindings;
    return bindings ? &bindings->cancelButton : nullptr;
}

/// Hides the dialog, then onHidden exactly once: a dialog the scene lacks, or one already gone, calls back at once.
void HideMoveConfirmWindow(Support::Callback onHidden) {
    FishingUIManager* ui = FishingUIManager::HasInstance() ? FishingUIManager::Instance() : nullptr;
    if (!ui || !ui->fishingMoveConfirmWindow) {
        if (onHidden) onHidden();
        return;
    }
    // Copies of the lambda share this one callback. It is emptied before it runs, so a second call
    // finds nothing to do.
    auto once = std::make_shared<Support::Callback>(std::move(onHidden));
    ui->HideMoveConfirmWindow([once] {
        Support::Callback callback = std::exchange(*once, nullptr);
        if (callback) callback();
    });
}

} // namespace

void FishingPlayerTutorialBackToLobby::Enter() {
    FishingPlayerState::Enter();
    guard.Begin();
    openedWindow = false;
    cancelButtonReleased = false;
    if (!player.IsMine()) return;
    TutorialManager::UpdateTutorialStep(MorvConstants::TUTORIAL_BACK_TO_LOBBY_STEP);
    Support::FishingHands();
    if (TutorialManager* tutorial = Support::Tutorial())
        Support::ShowControllerGuide("TutorialBackToLobby", tutorial->GetBackToLobbyTutorialAnchor());
}

void FishingPlayerTutorialBackToLobby::Tick() {
    FishingPlayerState::Tick();
    if (!player.IsMine()) return;
    const ButtonBinding* cancel = CancelButton();
    if (!cancel) return;
    // Tested before the release is recorded below, so the tick that first sees the button up
    // cannot open the dialog. A button held since before Enter keeps the flag false; let go, then
    // held for BUTTON_LONG_PRESS_TIME, it opens the window once.
    if (cancelButtonReleased && !openedWindow && cancel->HeldFor(MorvConstants::BUTTON_LONG_PRESS_TIME)) OpenWindow();
    if (!cancel->Holding() && !cancel->Pressed()) cancelButtonReleased = true;
}

void FishingPlayerTutorialBackToLobby::OpenWindow() {
    openedWindow = true;
    Support::HideControllerGuide();
    Support::ControllerHands();
    FishingUIManager* ui = FishingUIManager::HasInstance() ? FishingUIManager::Instance() : nullptr;
    if (!ui || !ui->fishingMoveConfirmWindow) {
        // Without the dialog the hold is the answer: the lesson must not leave the player stranded.
        Debug::LogError(Debug::From{"FishingPlayerTutorialBackToLobby"},
                        "The scene has no move-confirm window; the tutorial goes back to the lobby at once");
        OnSubmit();
        return;
    }
    ui->ShowMoveConfirmWindow(guard.Guard(*this, player, [this] { OnSubmit(); }),
                              guard.Guard(*this, player, [this] { OnCancel(); }));
}

void FishingPlayerTutorialBackToLobby::OnSubmit() {
    // A second answer (a double click) must not finish twice.
    guard.Begin();
    HideMoveConfirmWindow({});
    TutorialManager::UpdateTutorialStep(MorvConstants::TUTORIAL_FINISH);
    if (FishingManager* match = FishingManager::Find()) match->Finish();
}

void FishingPlayerTutorialBackToLobby::OnCancel() {
    // The state changes after the dialog has gone, and Enter then clears openedWindow so that a
    // new hold can open it again.
    HideMoveConfirmWindow(guard.Guard(*this, player, [this] { owner.ChangeState(FishingPlayerStateMachine::State::TutorialBackToLobby); }));
}

} // namespace ZUNT::VR::Morv
