#pragma once

#include <string_view>

#include "game/fishing/fish/FishingFishState.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace ZUNT::VR::Morv {

class FishingPlayer;

/// Jumping out of the water towards the player who landed it, on every copy.
class FishingFishLandedState : public FishingFishState {
public:
    static constexpr float JUMPING_TIME = 2.0f;
    /// The jump ends this far from the player's head, horizontally, and this far below it.
    static constexpr float JUMP_END_DISTANCE = 2.0f;
    static constexpr float JUMP_END_DROP = 0.8f;
    /// The arc's control point rises a whole number of units from this range (upper bound included).
    static constexpr int JUMP_HEIGHT_MIN = 10;
    static constexpr int JUMP_HEIGHT_MAX = 14;

    using FishingFishState::FishingFishState;
    std::string_view Name() const override { return "FishingFishLandedState"; }
    void Enter() override;

    const Engine::Vector3& JumpTargetPosition() const { return jumpTargetPosition; }
    FishingPlayer* Player() const { return player.Get(); }

private:
    Engine::Routine JumpRoutine();

    Engine::Ref<FishingPlayer> player;
    Engine::Vector3 jumpTargetPosition{0.0f};
};

} // namespace ZUNT::VR::Morv
