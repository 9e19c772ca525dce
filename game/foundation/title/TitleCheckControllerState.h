#pragma once

#include "game/foundation/title/TitleState.h"

namespace ZUNT::VR::Morv {

/// Waits until at least one motion controller is ready, asking for one with
/// the standby window when none is; shows the hand of each ready controller.
class TitleCheckControllerState : public TitleState {
public:
    enum class State { None = 0, Check = 1, Ready = 2 };

    using TitleState::TitleState;

    /// That controller was found ready and its hand shown.
    bool isRightHandHideChecked = false;
    bool isLeftHandHideChecked = false;
    State state = State::None;

    void Enter() override;
    /// Polls the controllers once the standby window is up.
    void Tick() override;

    void OnShowFinished();
    void OnHideFinished();
    /// The right and then the left controller: a newly ready one gets its hand shown and its flag.
    void CheckControllerReady();
    bool IsControllerReady() const { return isRightHandHideChecked || isLeftHandHideChecked; }
};

} // namespace ZUNT::VR::Morv
