#pragma once

#include "game/foundation/title/TitleState.h"

namespace ZUNT::VR::Morv {

/// The splash panel for its time, then the title logo for its time, then the controller check.
class TitleLogoState : public TitleState {
public:
    using TitleState::TitleState;

    void Enter() override;
    void OnShowSplashFinished();
    /// The logo stays up behind the later windows.
    void OnLogoShowFinished();
};

} // namespace ZUNT::VR::Morv
