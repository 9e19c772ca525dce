#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/player/FishingPlayerIdleState.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialSupport.h"
#include "platform/engine/MathTypes.h"

namespace ZUNT::VR::Morv {

/// The tutorial's idle once the first fish is in: casting as in a match, but
/// no menu, no leaving and no teleport, and the cast leads to the tutorial's wait.
class FishingPlayerTutorialIdleState : public FishingPlayerIdleState {
public:
    FishingPlayerTutorialIdleState(FishingPlayerStateMachine& machine, FishingPlayer& player)
        : FishingPlayerIdleState(machine, player) {}
    std::string_view Name() const override { return "FishingPlayerTutorialIdleState"; }

    void Enter() override;
    void Tick() override;
    void ChangeIdleState() override;
    /// No remark: the tutorial's wait says its own.
    void ChangeWaitHitState() override;
};

} // namespace ZUNT::VR::Morv
