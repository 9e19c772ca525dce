/*
 * Reveals the rewards of the gained levels one by one while the guide speaks about them. SetData
 * gathers the rewards and has to run before Show, which starts two independent routines, one for
 * the rows and one for the speech. The row routine scrolls one step, then waits on
 * isCellAnimationCycle until OnFinishScrollAuto has found the row and that row's animation has
 * ended. After the last row a hold, advanced by Tick, leads to the callback; the speech doesn't
 * delay it.
 */
#include "game/lobby/results/LobbyFishingResultUnlock.h"

#include "platform/engine/World.h"
#include <utility>

#include "game/lobby/LobbyNavigatorManager.h"

namespace ZUNT::VR::Morv {

namespace Parts = LobbyResultParts;

namespace {

LobbyNavigatorManager* Guide() { return LobbyNavigatorManager::HasInstance() ? LobbyNavigatorManager::Instance() : nullptr; }

} // namespace

std::vector<FishingResultLevelReward> LobbyFishingResultUnlock::RewardsOf(int newLevel, int oldLevel,
                                                                          const std::vector<UserLevelUnlockInfo>& list) {
    std::vector<FishingResultLevelReward> rewards;
    // The old level is left out and the new one included: from 3 to 5, the rewards of levels 4 and
    // 5 are taken, in the order of the list. Equal levels give an empty result.
    for (const UserLevelUnlockInfo& row : list)
        if (row.level > oldLevel && row.level <= newLevel)
            rewards.insert(rewards.end(), row.unlockRewardList.begin(), row.unlockRewardList.end());
    return rewards;
}

void LobbyFishingResultUnlock::SetData(int newLevel, int oldLevel, const std::vector<UserLevelUnlockInfo>& list, Callback finish) {
    onFinish = std::move(finish);
    const std::vector<FishingResultLevelReward> rewards = RewardsOf(newLevel, oldLevel, list);
    // The flags are cleared first because an earlier SetData may have left them set, and the guide
    // would then speak of rewards that aren't in this list.
    hasEventReward = false;
    hasRodReward = false;
    for (const FishingResultLevelReward& reward : rewards) {
        if (reward.IsRewardEvent()) hasEventReward = true;
        if (reward.IsRewardRodItem()) hasRodReward = true;
    }
    // Cleared before Initialize, because OnAddedLast readies only rows added while the reveal is
    // unfinished.
    isAnimationFinished = false;
    Initialize(rewards);
}

void LobbyFishingResultUnlock::Show() {
    for (const auto& ref : activeItems)
        if (LobbyFishingResultUnlockListItem* row = ref.Get()) row->InitAnimation();
    Owner().SetActive(true);
    StartRoutine(AnimationRoutine());
    StartRoutine(NavigateRoutine());
}

Engine::Routine LobbyFishingResultUnlock::AnimationRoutine() {
    isAnimationFinished = false;
    co_await Engine::NextFrame();
    // With no rewards the screen ends after one frame, without sound, effects or hold, so the
    // sequence waiting on the callback still moves on.
    if (dataList.empty()) {
        if (Callback finish = std::exchange(onFinish, nullptr)) finish();
        co_return;
    }
    Parts::Post(soundEventContainer.Get(), "PlayShowFishingResultTitleShow");
    Parts::PlayEffect(commonEffectContainer.Get(), "Confetti");
    Parts::PlayEffect(effectContainer.Get(), "TitleLabel");
    co_await Engine::WaitForSeconds{titleShowSeconds};
    // The index is a member because OnFinishScrollAuto compares it with each row's DataIndex. The
    // first row, index 0, also gets its own scroll step.
    for (currentAnimationIndex = 0; currentAnimationIndex < static_cast<int>(dataList.size()); ++currentAnimationIndex) {
        // Raised before the scroll starts, so that a step ending at once can't have its signal
        // overwritten.
        isCellAnimationCycle = true;
        ScrollAuto(-itemInterval);
        co_await Engine::WaitWhile{[this] { return isCellAnimationCycle; }};
    }
    // Clearing isAnimate on the rows waits until the whole reveal is over, as earlier rows are
    // still on the list while later ones play.
    for (const auto& ref : activeItems)
        if (LobbyFishingResultUnlockListItem* row = ref.Get()) row->isAnimate = false;
    isAnimationFinished = true;
    hold.Start();
    co_await Engine::WaitWhile{[this] { return hold.isWaitFnishShow; }};
    Parts::StopEffect(commonEffectContainer.Get(), "Confetti", false);
    Parts::StopEffect(effectContainer.Get(), "TitleLabel", true);
    if (Callback finish = std::exchange(onFinish, nullptr)) finish();
}

Engine::Routine LobbyFishingResultUnlock::NavigateRoutine() {
    LobbyNavigatorManager* guide = Guide();
    if (hasEventReward && guide) {
        speechFinished = false;
        // speechFinished is lowered before the speech starts and raised by its callback, so the
        // rod speech can't cut into the region speech.
        guide->PlayUnlockRegionNavigate([self = Engine::Ref(this)] {
            if (self) self->speechFinished = true;
        });
        co_await Engine::WaitUntil{[this] { return speechFinished; }};
    }
    // The guide is fetched again because it may have gone while the first speech was playing.
    if (hasRodReward && (guide = Guide())) guide->PlayUnlockRodNavigate();
}

void LobbyFishingResultUnlock::OnFinishScrollAuto() {
    SimpleScrollList::OnFinishScrollAuto();
    for (const auto& ref : activeItems) {
        LobbyFishingResultUnlockListItem* row = ref.Get();
        // Other rows on the path are passed over; only the one whose turn it is plays its sound
        // and animation, and its end lets the routine go on.
        if (!row || row->DataIndex() != currentAnimationIndex) continue;
        Parts::Post(soundEventContainer.Get(), "PlayCellEffect");
        row->StartAnimation([self = Engine::Ref(this)] {
            if (self) self->OnFinishedCellAnimation();
        });
        return;
    }
    // The row is not on the path (a list set up to show none): the reveal goes on without it.
    isCellAnimationCycle = false;
}

void LobbyFishingResultUnlock::OnAddedLast(LobbyFishingResultUnlockListItem* row) {
    SimpleScrollList::OnAddedLast(row);
    // Rows that scroll in after the reveal are left as they are, since no animation would come to
    // bring them out.
    if (row && !isAnimationFinished) row->InitAnimation();
}

Engine::Vector3 LobbyFishingResultUnlock::GetItemPosition(float progress) {
    const Engine::Vector3 from(0.0f, itemCircleRadius, 0.0f);
    const Engine::Vector3 to(0.0f, -itemCircleRadius, 0.0f);
    // A straight line down: progress 0 is itemCircleRadius above the centre, 0.5 the centre itself
    // and 1 the same distance below.
    return from + (to - from) * progress;
}

void LobbyFishingResultUnlock::Tick() {
    SimpleScrollList::Tick();
    hold.Tick(GetWorld().time.deltaTime, Parts::ConfirmPressedThisFrame(), showFishFinishWaitSeconds);
}

} // namespace ZUNT::VR::Morv
