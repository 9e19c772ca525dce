#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/player/FishingPlayerIdleState.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialSupport.h"
#include "platform/engine/MathTypes.h"

namespace ZUNT::VR::Morv {

/// The first cast lesson: the guide explains the swing (the first time only)
/// and the cast is armed when it has finished; a cast that misses the water
/// resets the tackle and arms again without leaving the lesson.
class FishingPlayerTutorialFirstCastState : public FishingPlayerIdleState {
public:
    FishingPlayerTutorialFirstCastState(FishingPlayerStateMachine& machine, FishingPlayer& player)
        : FishingPlayerIdleState(machine, player) {}
    std::string_view Name() const override { return "FishingPlayerTutorialFirstCastState"; }

    /// The lesson has not been told yet (set by the machine when it makes the state).
    bool isFirst = true;

    /// Not the idle's entry: the tackle made ready here, the cast armed by the lesson.
    void Enter() override;
    void Tick() override;
    void ChangeWaitHitState() override;
    void CastFailed() override;

private:
    void ResetTackle();
    void ArmCast();
    void ShowCastGuide();

    FishingPlayerTutorialSupport::EntryGuard guard;
};

} // namespace ZUNT::VR::Morv
