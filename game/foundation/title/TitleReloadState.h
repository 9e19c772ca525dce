#pragma once

#include "game/foundation/title/TitleState.h"

namespace ZUNT::VR::Morv {

/// Plays the title's transition to itself: the whole title starts over.
class TitleReloadState : public TitleState {
public:
    using TitleState::TitleState;
    void Enter() override;
};

} // namespace ZUNT::VR::Morv
