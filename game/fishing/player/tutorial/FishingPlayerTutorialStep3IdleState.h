/*
 * Gives the third lesson an idle that differs from the shared one only in its name and in where a
 * held confirm leads, TutorialStep3Teleport; it adds no guide or navigator cue on entry.
 */
#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialStepIdleState.h"

namespace ZUNT::VR::Morv {

/// The third lesson's idle.
class FishingPlayerTutorialStep3IdleState : public FishingPlayerTutorialStepIdleState {
public:
    FishingPlayerTutorialStep3IdleState(FishingPlayerStateMachine& machine, FishingPlayer& player)
        : FishingPlayerTutorialStepIdleState(machine, player, FishingPlayerStateMachine::State::TutorialStep3Teleport) {}
    std::string_view Name() const override { return "FishingPlayerTutorialStep3IdleState"; }
};

} // namespace ZUNT::VR::Morv
