#pragma once

#include <functional>
#include <vector>

#include "framework/core/effect/EffectContainer.h"
#include "game/foundation/ui/SimpleScrollList.h"
#include "game/lobby/results/LobbyResultParts.h"
#include "game/lobby/results/LobbyUserLevelUnlockListItem.h"
#include "platform/engine/Routine.h"

namespace ZUNT::VR::Morv {

/// The level table on a half circle, centred on the old level; for each level
/// gained the list moves one row on and that row's complete mark is stamped.
/// Shown whenever the grade total rose, even without a new level.
class LobbyFishingResultLevelUp : public SimpleScrollList<LobbyUserLevelUnlockListItem, UserLevelUnlockInfo> {
public:
    using Callback = std::function<void()>;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<EffectContainer> commonEffectContainer;
    float itemCircleRadius = 0.5f;
    float showFishFinishWaitSeconds = 3.0f;

    // --- state ----------------------------------------------------------------
    Callback onFinish;
    int oldLevel = 0;
    int newLevel = 0;
    bool isCellAnimationCycle = false;
    int currentAnimationLevel = 0;
    LobbyResultHold hold;

    void SetData(int newLevelValue, int oldLevelValue, const std::vector<UserLevelUnlockInfo>& list, Callback finish);
    /// Activates the screen (not the group's own show), confetti, the routine.
    void Show() override;
    Engine::Vector3 GetItemPosition(float progress) override;
    void OnAddedLast(LobbyUserLevelUnlockListItem* row) override;
    void OnFinishScrollAuto() override;
    void OnFinishedCellAnimation() { isCellAnimationCycle = false; }

protected:
    void Tick() override;

private:
    Engine::Routine AnimationRoutine();
};

} // namespace ZUNT::VR::Morv
