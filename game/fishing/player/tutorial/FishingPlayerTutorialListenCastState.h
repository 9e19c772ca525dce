#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerIdleState.h"

namespace ZUNT::VR::Morv {

/// The tutorial's cast lesson by listening, which the tutorial never enters:
/// the idle as it is, under its own name.
class FishingPlayerTutorialListenCastState : public FishingPlayerIdleState {
public:
    using FishingPlayerIdleState::FishingPlayerIdleState;
    std::string_view Name() const override { return "FishingPlayerTutorialListenCastState"; }
};

} // namespace ZUNT::VR::Morv
