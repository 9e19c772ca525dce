#pragma once

#include <functional>

#include "game/foundation/masterdata/MasterTypes.h"
#include "game/lobby/menu/LobbyModeSelectableState.h"

namespace ZUNT::VR::Morv {

/// The aquarium counter: a door to the river aquarium and one to the sea
/// aquarium. A door asks first; on yes the window takes no more input, the
/// door opens and the lobby leaves for that aquarium, which comes back to
/// this counter. A first visit shows the counter's hint first.
class LobbyAquariumSelectState : public LobbyModeSelectableState {
public:
    using Callback = std::function<void()>;
    /// Opens the counter's door to a water, then calls back.
    using DoorAnimation = std::function<void(FishServiceType water, Callback onFinished)>;

    /// The counter's first-visit hint group.
    static constexpr int TUTORIAL_GROUP_ID = 3;

    using LobbyModeSelectableState::LobbyModeSelectableState;

    void Enter() override;
    /// The window goes as the turntable starts turning away.
    void OnStartCounterSwitching() override;

    /// Opens the door of a water in place of the turntable's aquarium counter (which opens its doors
    /// itself); a lobby without that counter leaves as soon as a water is chosen.
    DoorAnimation openDoor;

    void OnSelectRiver();
    void OnSelectSea();
    void OnFinishRiverOpenAnimation();
    void OnFinishSeaOpenAnimation();
    /// The window is up: a first visit's hint, the turntable held while it shows.
    void OnShowFinished();
    void OnFinishAnnotationWindow();

    /// Lets the player turn the turntable, or holds it (while a question or a hint is up, and after a door is chosen).
    static void SetTurntableControllable(bool controllable);

private:
    void OpenDoor(FishServiceType water, void (LobbyAquariumSelectState::*onOpened)());
};

} // namespace ZUNT::VR::Morv
