#pragma once

#include "game/lobby/menu/LobbyModeSelectableState.h"

namespace ZUNT::VR::Morv {

/// The fishing counter in front: its window with the globe hologram, the
/// arrows that turn the table, and the way into the area selection. A first
/// visit shows the counter's hint pages, during which the table stays still.
class LobbyFishingMapSelectState : public LobbyModeSelectableState {
public:
    static constexpr int TUTORIAL_GROUP_ID = 1;

    using LobbyModeSelectableState::LobbyModeSelectableState;

    void Enter() override;
    void Exit() override;
    void OnStartCounterSwitching() override;
    void OnFinishCounterSwitching() override;

    /// The globe was pressed.
    void OnSelectMap();
    /// The window stands: the first-visit hint, when due.
    void OnShowLocationSelectFinished();
    /// The hint's OK: seen, saved, and the table turns again.
    void OnFinishAnnotationWindow();
};

} // namespace ZUNT::VR::Morv
