#pragma once

#include <functional>
#include <vector>

#include "framework/core/effect/EffectContainer.h"
#include "game/foundation/PlayerLevelUtils.h"
#include "game/foundation/ui/SimpleScrollList.h"
#include "game/lobby/results/LobbyFishingResultUnlockListItem.h"
#include "game/lobby/results/LobbyResultParts.h"
#include "platform/engine/Routine.h"

namespace ZUNT::VR::Morv {

/// What the new levels unlocked (areas first, then rods and bait, level by
/// level), one row after another, with the guide announcing new areas and
/// then new rods. With nothing unlocked it ends one frame after it starts.
class LobbyFishingResultUnlock : public SimpleScrollList<LobbyFishingResultUnlockListItem, FishingResultLevelReward> {
public:
    using Callback = std::function<void()>;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<EffectContainer> commonEffectContainer;
    Engine::Ref<EffectContainer> effectContainer;
    float itemCircleRadius = 0.4f;
    float titleShowSeconds = 1.0f;
    float showFishFinishWaitSeconds = 3.0f;

    // --- state ----------------------------------------------------------------
    Callback onFinish;
    bool hasEventReward = false;
    bool hasRodReward = false;
    int currentAnimationIndex = 0;
    bool isCellAnimationCycle = false;
    bool isAnimationFinished = false;
    LobbyResultHold hold;

    void SetData(int newLevel, int oldLevel, const std::vector<UserLevelUnlockInfo>& list, Callback finish);
    /// The rewards of the levels above oldLevel up to newLevel, in table order.
    static std::vector<FishingResultLevelReward> RewardsOf(int newLevel, int oldLevel, const std::vector<UserLevelUnlockInfo>& list);
    void Show() override;
    Engine::Vector3 GetItemPosition(float progress) override;
    void OnAddedLast(LobbyFishingResultUnlockListItem* row) override;
    void OnFinishScrollAuto() override;
    void OnFinishedCellAnimation() { isCellAnimationCycle = false; }

protected:
    void Tick() override;

private:
    Engine::Routine AnimationRoutine();
    Engine::Routine NavigateRoutine();
    bool speechFinished = false;
};

} // namespace ZUNT::VR::Morv
