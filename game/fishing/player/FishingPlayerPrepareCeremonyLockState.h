#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerLockState.h"

namespace ZUNT::VR::Morv {

/// The same lock with the local UI switched off while a competition's end is
/// announced. Every copy that enters it switches this client's UI off and every
/// copy that leaves it switches it on, so when all have moved on to the
/// ceremony the UI is on again.
class FishingPlayerPrepareCeremonyLockState : public FishingPlayerLockState {
public:
    using FishingPlayerLockState::FishingPlayerLockState;
    std::string_view Name() const override { return "FishingPlayerPrepareCeremonyLockState"; }

    void Enter() override;
    void Exit() override;
};

} // namespace ZUNT::VR::Morv
