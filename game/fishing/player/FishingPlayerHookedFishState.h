#pragma once

#include "game/fishing/player/FishingPlayerState.h"

namespace ZUNT::VR::Morv {

/// After a won fight: the fish jumps out, the drone catches it and the catch
/// joins the caught list on every copy; the owner sees the result window and
/// then the cooler-box count, each closed by a confirm press or its time, and
/// then the drone stows the fish and every copy returns to Idle.
class FishingPlayerHookedFishState : public FishingPlayerState {
public:
    enum class SubState : int { Result = 0, CoolerBox = 1, Stash = 2 };

    /// The result closes on a press after this long, or by itself after RESULT_MAX_SECONDS.
    static constexpr float RESULT_MIN_SECONDS = 3.0f;
    static constexpr float RESULT_MAX_SECONDS = 10.0f;
    static constexpr float COOLER_BOX_MIN_SECONDS = 1.0f;
    static constexpr float COOLER_BOX_MAX_SECONDS = 5.0f;

    using FishingPlayerState::FishingPlayerState;
    std::string_view Name() const override { return "FishingPlayerHookedFishState"; }

    void Enter() override;
    void Exit() override;
    void Tick() override;
    void OnFishEventReceived(FishingPlayer::Command command, const Platform::RoomValue& parameters) override;
    virtual void ChangeIdleState();

    SubState GetSubState() const { return subState; }
    float ElapsedTime() const { return elapsedTime; }

protected:
    float elapsedTime = 0.0f;
    SubState subState = SubState::Result;
};

} // namespace ZUNT::VR::Morv
