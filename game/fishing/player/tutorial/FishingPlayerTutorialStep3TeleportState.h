#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialStepTeleportState.h"
#include "platform/engine/MathTypes.h"

namespace ZUNT::VR::Morv {

/// The last lesson's teleport: the landing is the player's fishing spot for every client, and the
/// fishing lessons follow.
class FishingPlayerTutorialStep3TeleportState : public FishingPlayerTutorialStepTeleportState {
public:
    FishingPlayerTutorialStep3TeleportState(FishingPlayerStateMachine& machine, FishingPlayer& player);
    std::string_view Name() const override { return "FishingPlayerTutorialStep3TeleportState"; }
    void Enter() override;
    void OnTeleported(const Engine::Vector3& position) override;
};

} // namespace ZUNT::VR::Morv
