#pragma once

#include "game/lobby/results/LobbyFishingResultFishList.h"

namespace ZUNT::VR::Morv {

/// The species caught for the first time, five to a row, then the
/// encyclopedia's count from the old number of species to the new one, out
/// of all species. Its show does not run the group's own show, so the UI
/// manager stays in its transition and never hands it the cancel button.
class LobbyFishingResultNewFish : public LobbyFishingResultFishList<LobbyFishingResultNewFishLineListItem> {
public:
    float newLabelShowSeconds = 1.0f;
    float bookCountShowSeconds = 1.0f;

    std::vector<FishingResultNewFishInfo> fishingResultNewFishInfoList;

    void SetData(const std::vector<FishingResultNewFishInfo>& list, int newFishBookCount, int oldFishBookCount, Callback finish);
    void Show() override;

private:
    Engine::Routine AnimationRoutine();
};

} // namespace ZUNT::VR::Morv
