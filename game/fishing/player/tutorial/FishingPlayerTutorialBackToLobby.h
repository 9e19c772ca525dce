#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerState.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialSupport.h"

namespace ZUNT::VR::Morv {

/// The tutorial's last lesson: no more fishing; the guide shows the long press
/// of the cancel button, which opens the dialog that asks to go back to the
/// lobby. Yes finishes the tutorial and the match; no brings the lesson back.
/// A hold begun before the lesson counts only after the button was let go.
class FishingPlayerTutorialBackToLobby : public FishingPlayerState {
public:
    using FishingPlayerState::FishingPlayerState;
    std::string_view Name() const override { return "FishingPlayerTutorialBackToLobby"; }

    void Enter() override;
    void Tick() override;

    /// The dialog is open.
    bool openedWindow = false;
    /// The cancel button has been seen up since the lesson began.
    bool cancelButtonReleased = false;

private:
    void OpenWindow();
    void OnSubmit();
    void OnCancel();

    FishingPlayerTutorialSupport::EntryGuard guard;
};

} // namespace ZUNT::VR::Morv
