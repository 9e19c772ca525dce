/*
 * Plays the rise from the old level to the new one as a series of scroll steps. SetData fills the
 * table and has to come before Show, which starts the routine. For each level the routine raises
 * isCellAnimationCycle, starts a scroll and waits; OnFinishScrollAuto starts the matching row's
 * animation, and the end of that lowers the flag. A hold, driven by Tick, then leads to the
 * callback.
 */
#include "game/lobby/results/LobbyFishingResultLevelUp.h"

#include "platform/engine/World.h"
#include <utility>

#include "game/lobby/LobbyNavigatorManager.h"
#include "game/lobby/results/LobbyUserLevelUnlockTable.h"

namespace ZUNT::VR::Morv {

namespace Parts = LobbyResultParts;

void LobbyFishingResultLevelUp::SetData(int newLevelValue, int oldLevelValue, const std::vector<UserLevelUnlockInfo>& list,
                                        Callback finish) {
    onFinish = std::move(finish);
    Initialize(list);
    newLevel = newLevelValue;
    oldLevel = oldLevelValue;
    // Row index = level - 1; a damaged level of 0 or less centres the first row.
    OffsetItemCenter(oldLevel >= 1 ? oldLevel - 1 : 0);
    scrollType = ScrollType::Auto;
}

void LobbyFishingResultLevelUp::OnAddedLast(LobbyUserLevelUnlockListItem* row) {
    SimpleScrollList::OnAddedLast(row);
    if (!row) return;
    // Row indexes start at 0: going from level 3 to level 5, the rows with index 3 and 4 are made
    // ready for their animation.
    const int level = row->DataIndex() + 1;
    if (level > oldLevel && level <= newLevel) row->InitAnimation();
}

void LobbyFishingResultLevelUp::Show() {
    Owner().SetActive(true);
    Parts::PlayEffect(commonEffectContainer.Get(), "Confetti");
    StartRoutine(AnimationRoutine());
}

Engine::Routine LobbyFishingResultLevelUp::AnimationRoutine() {
    LobbyNavigatorManager* guide = LobbyNavigatorManager::HasInstance() ? LobbyNavigatorManager::Instance() : nullptr;
    if (guide) guide->PlayCheckLevelUpNavigate();
    co_await Engine::WaitForSeconds{1.0f};
    const int levelDiff = newLevel - oldLevel;
    // When no level was gained, the two one-second waits and the hold still run, so the table can
    // be read.
    if (levelDiff > 0) {
        for (int count = 1; count <= levelDiff; ++count) {
            // The flag and the level are set before the scroll starts, because the end of the
            // scroll looks the row up by that level and leads to the flag being cleared.
            isCellAnimationCycle = true;
            currentAnimationLevel = oldLevel + count;
            ScrollAuto(-itemInterval);
            co_await Engine::WaitWhile{[this] { return isCellAnimationCycle; }};
        }
        if (guide) guide->PlayFinishLevelUpNavigate();
    }
    co_await Engine::WaitForSeconds{1.0f};
    hold.Start();
    co_await Engine::WaitWhile{[this] { return hold.isWaitFnishShow; }};
    Parts::StopEffect(commonEffectContainer.Get(), "Confetti", false);
    // onFinish is emptied before the call, so the callback runs once and may itself set a new one.
    if (Callback finish = std::exchange(onFinish, nullptr)) finish();
}

void LobbyFishingResultLevelUp::OnFinishScrollAuto() {
    SimpleScrollList::OnFinishScrollAuto();
    for (const auto& ref : activeItems) {
        LobbyUserLevelUnlockListItem* row = ref.Get();
        if (!row || row->DataIndex() + 1 != currentAnimationLevel) continue;
        Parts::Post(soundEventContainer.Get(), "PlayStampComplete");
        // The row may finish after this screen is gone, so the callback tests its Ref before using
        // it.
        row->StartAnimation([self = Engine::Ref(this)] {
            if (self) self->OnFinishedCellAnimation();
        });
        return;
    }
    // A level table without that row must not hold the screen for good.
    isCellAnimationCycle = false;
}

Engine::Vector3 LobbyFishingResultLevelUp::GetItemPosition(float progress) { return LevelRowArc(itemCircleRadius, progress); }

void LobbyFishingResultLevelUp::Tick() {
    SimpleScrollList::Tick();
    hold.Tick(GetWorld().time.deltaTime, Parts::ConfirmPressedThisFrame(), showFishFinishWaitSeconds);
}

} // namespace ZUNT::VR::Morv
