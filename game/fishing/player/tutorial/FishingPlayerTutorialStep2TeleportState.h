/*
 * Declares the second lesson's teleport state, which adds only a landing handler to the shared
 * teleport lesson behaviour.
 */
#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialStepTeleportState.h"
#include "platform/engine/MathTypes.h"

namespace ZUNT::VR::Morv {

// No pointing cues of its own: Enter and Tick stay the base's.
class FishingPlayerTutorialStep2TeleportState : public FishingPlayerTutorialStepTeleportState {
public:
    FishingPlayerTutorialStep2TeleportState(FishingPlayerStateMachine& machine, FishingPlayer& player);
    std::string_view Name() const override { return "FishingPlayerTutorialStep2TeleportState"; }
    void OnTeleported(const Engine::Vector3& position) override;
};

} // namespace ZUNT::VR::Morv
