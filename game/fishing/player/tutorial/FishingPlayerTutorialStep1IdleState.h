#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialStepIdleState.h"

namespace ZUNT::VR::Morv {

/// The first teleport lesson's idle: the guide shows the long press and asks for it.
class FishingPlayerTutorialStep1IdleState : public FishingPlayerTutorialStepIdleState {
public:
    FishingPlayerTutorialStep1IdleState(FishingPlayerStateMachine& machine, FishingPlayer& player)
        : FishingPlayerTutorialStepIdleState(machine, player, FishingPlayerStateMachine::State::TutorialStep1Teleport) {}
    std::string_view Name() const override { return "FishingPlayerTutorialStep1IdleState"; }
    void Enter() override;
};

} // namespace ZUNT::VR::Morv
