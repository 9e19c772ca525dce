#pragma once

#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/menu/LobbyModeSelectableState.h"

namespace ZUNT::VR::Morv {

/// The own-room counter: the player's avatar with the level and stars, and
/// the ways to the encyclopedia, options, level list and avatar
/// customisation. The first visit shows the own room's hint pages.
class LobbyMyRoomSelectState : public LobbyModeSelectableState {
public:
    static constexpr int TUTORIAL_GROUP_ID = 5;

    using LobbyModeSelectableState::LobbyModeSelectableState;

    void Enter() override;
    void Tick() override;
    /// The counter turns away: the window closes.
    void OnStartCounterSwitching() override;

private:
    void OnSelectDictionary();
    void OnSelectOption();
    void OnSelectUserLevel();
    void OnSelectAvatar();
    void OnShowFinished();
    /// Closes the window and opens the chosen screen.
    void Leave(LobbyStateMachine::LobbyState next);
    void SetCounterControllable(bool controllable);
    /// Puts the avatar on the counter when it stands in front without it.
    void PlaceAvatar();
};

} // namespace ZUNT::VR::Morv
