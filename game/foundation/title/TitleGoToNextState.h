#pragma once

#include "game/foundation/title/TitleState.h"

namespace ZUNT::VR::Morv {

/// Leaves the title for the next scene.
class TitleGoToNextState : public TitleState {
public:
    using TitleState::TitleState;
    void Enter() override;
};

} // namespace ZUNT::VR::Morv
