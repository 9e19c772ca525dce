#pragma once

#include <string_view>

#include "game/fishing/fish/FishingFishState.h"

namespace ZUNT::VR::Morv {

/// Swimming about. On every copy it runs the approach test for the client's own
/// player and the handshake with the master client (one fish per player).
class FishingFishIdleState : public FishingFishState {
public:
    static constexpr float TARGET_DISTANCE = 2.0f;
    static constexpr float UNKNOWN_TARGET_DISTANCE = 0.5f;

    /// This client's part in the handshake, for its own player.
    enum class State : int { None = 0, RequestingTargetBait = 1, RequestingOwnership = 2 };

    using FishingFishState::FishingFishState;
    std::string_view Name() const override { return "FishingFishIdleState"; }
    void Enter() override;
    void Tick() override;
    void OnFishEventReceived(FishingFish::Command command, const Platform::RoomValue& parameters) override;

    State SubState() const { return state; }
    float TargetDistance() const { return targetDistance; }

private:
    State state = State::None;
    float targetDistance = TARGET_DISTANCE;
};

} // namespace ZUNT::VR::Morv
