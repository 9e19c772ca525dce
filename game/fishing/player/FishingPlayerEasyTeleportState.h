#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerTeleportBaseState.h"

namespace ZUNT::VR::Morv {

/// The owner's teleport with the arc, entered from Idle by holding confirm:
/// the arc shows while confirm stays held and releasing it teleports to the
/// selected point. Made or failed, the state returns to Idle.
class FishingPlayerEasyTeleportState : public FishingPlayerTeleportBaseState {
public:
    static constexpr int SPEECH_START = 10066;
    static constexpr int SPEECH_DONE = 10067;
    static constexpr int SPEECH_FAILED = 10068;
    static constexpr std::string_view TOOLTIP = "FishingEasyTeleport";

    using FishingPlayerTeleportBaseState::FishingPlayerTeleportBaseState;
    std::string_view Name() const override { return "FishingPlayerEasyTeleportState"; }

    void Enter() override;
    void OnTeleported(const Engine::Vector3& position) override;
    void OnTeleportFailed() override;
    virtual void ChangeIdleState();
};

} // namespace ZUNT::VR::Morv
