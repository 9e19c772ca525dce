#pragma once

#include "game/foundation/title/TitleState.h"

namespace ZUNT::VR::Morv {

/// Before the fade-in: nothing happens until the scene starts the logo.
class TitleInitialState : public TitleState {
public:
    using TitleState::TitleState;
};

} // namespace ZUNT::VR::Morv
