#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialStepTeleportState.h"
#include "platform/engine/MathTypes.h"

namespace ZUNT::VR::Morv {

/// The first lesson's teleport: the guide changes as the arc finds or loses the landing surface.
class FishingPlayerTutorialStep1TeleportState : public FishingPlayerTutorialStepTeleportState {
public:
    FishingPlayerTutorialStep1TeleportState(FishingPlayerStateMachine& machine, FishingPlayer& player);
    std::string_view Name() const override { return "FishingPlayerTutorialStep1TeleportState"; }
    void Enter() override;
    void Tick() override;
    void OnTeleported(const Engine::Vector3& position) override;

private:
    /// The selection was valid last frame.
    bool selecting = false;
};

} // namespace ZUNT::VR::Morv
