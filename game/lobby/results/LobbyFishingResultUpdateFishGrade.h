#pragma once

#include "framework/core/tween/ScaleTweener.h"
#include "game/lobby/results/LobbyFishingResultFishList.h"

namespace ZUNT::VR::Morv {

/// The species whose grade rose, one cell each with its stars (the new ones
/// twinkle), then the grade total counted up, out of four stars per species.
class LobbyFishingResultUpdateFishGrade : public LobbyFishingResultFishList<LobbyFishingResultUpdateFishGradeLineListItem> {
public:
    float newLabelShowSeconds = 1.0f;
    float waitShowOldGradeSecounds = 1.0f;
    Engine::Ref<ScaleTweener> gradeCountScaleTweener;

    /// The rows, given to the list only when the screen shows.
    std::vector<Row> newFishInfoTable;

    void SetData(const std::vector<FishingResultNewFishInfo>& list, int newFishGradeCount, int oldFishGradeCount, Callback finish);
    /// The group's own show first (its animation and sound), then the rows.
    void Show() override;

    /// One entry per species whose grade rose, in the order species first qualify;
    /// the highest new grade wins, the earlier entry on a tie.
    static std::vector<FishingResultNewFishInfo> RaisedSpecies(const std::vector<FishingResultNewFishInfo>& list);

private:
    Engine::Routine AnimationRoutine();
};

} // namespace ZUNT::VR::Morv
