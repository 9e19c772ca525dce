#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerWaitHitState.h"

namespace ZUNT::VR::Morv {

/// The strike lesson: waiting for the first bite with the guide quiet, then
/// the strike explained the moment a fish bites. A hooked fish leads to the
/// first fight; a miss goes back to the cast lesson.
class FishingPlayerTutorialFirstWaitHitState : public FishingPlayerWaitHitState {
public:
    using FishingPlayerWaitHitState::FishingPlayerWaitHitState;
    std::string_view Name() const override { return "FishingPlayerTutorialFirstWaitHitState"; }

    void Enter() override;
    /// No waiting remark: the lesson explains the bite when it comes.
    void UpdateNavigator() override;
    void Hit(int fishId) override;
    void ChangeBattleState() override;
    void ChangeIdleState() override;
};

} // namespace ZUNT::VR::Morv
