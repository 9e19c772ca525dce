#pragma once

#include "game/fishing/player/FishingPlayerState.h"

namespace ZUNT::VR::Morv {

/// The owner's browser of this match's catch, opened from the global menu: the
/// caught-fish list, a fish's detail, back to the list, and Idle once the list
/// has closed.
class FishingPlayerCheckCaughtFishState : public FishingPlayerState {
public:
    using FishingPlayerState::FishingPlayerState;
    std::string_view Name() const override { return "FishingPlayerCheckCaughtFishState"; }

    void Enter() override;
    void Exit() override;

    void OnSelectFish(int caughtFishIndex);
    void OnCancelFishList();
    void OnCancelFishDetail();
    void ChangeIdleState();

private:
    void ShowList();
    /// Window callbacks act only while this state is current.
    bool IsCurrent() const;
};

} // namespace ZUNT::VR::Morv
