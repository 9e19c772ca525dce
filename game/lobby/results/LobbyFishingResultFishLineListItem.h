#pragma once

#include <vector>

#include "framework/core/sound/SoundEventContainer.h"
#include "game/foundation/PlayerLevelUtils.h"
#include "game/foundation/ui/CommonScrollListItem.h"
#include "game/lobby/results/LobbyFishingResultFishCell.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace ZUNT::VR::Morv {

/// A row of up to five fish of the new-fish and grade screens, centred on the
/// row. While it plays its own entrance it ignores the list's scaling.
class LobbyFishingResultFishLineListItem : public CommonScrollListItem<std::vector<FishingResultNewFishInfo>> {
public:
    static constexpr int FISH_CELL_COUNT = 5;

    // --- scene data -----------------------------------------------------------
    /// Exactly FISH_CELL_COUNT cells.
    std::vector<Engine::Ref<LobbyFishingResultFishCell>> fishCellList;
    float cellAnimationSceonds = 0.5f;
    Engine::Ref<SoundEventContainer> soundEventContainer;
    /// Distance between cell centres.
    float gridWidth = 0.2f;

    // --- state ----------------------------------------------------------------
    bool isAnimate = false;

    /// Shown cells shrink to nothing at both ends of the path and keep full size from 1/6 to 5/6.
    void SetProgress(float value) override;
    void PrepareAnimation();
    /// Each shown cell grows in turn; then the row follows the list's scaling again.
    Engine::Routine StartAnimation();
    void ClearAnimationSetting() { isAnimate = false; }

protected:
    void OnDataChange() override;
    /// The grade screen's rows show the stars (old and new grade); the new-fish screen's none.
    virtual bool ShowsGrades() const { return false; }
};

/// A row of the new-fish screen.
class LobbyFishingResultNewFishLineListItem : public LobbyFishingResultFishLineListItem {};

/// A row of the grade screen: its cells show the grade, new stars twinkling.
class LobbyFishingResultUpdateFishGradeLineListItem : public LobbyFishingResultFishLineListItem {
protected:
    bool ShowsGrades() const override { return true; }
};

} // namespace ZUNT::VR::Morv
