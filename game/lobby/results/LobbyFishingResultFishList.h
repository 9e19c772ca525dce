#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/core/effect/EffectContainer.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "game/foundation/PlayerLevelUtils.h"
#include "game/foundation/ui/SimpleScrollList.h"
#include "game/lobby/results/LobbyFishingResultFishLineListItem.h"
#include "game/lobby/results/LobbyResultParts.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// What the new-fish and grade screens share: rows of up to five fish that
/// come down a vertical path by themselves, each row's fish growing in turn,
/// then a counter that counts up from the old figure to the new one, a hold
/// of a few seconds (or until a confirm press), and the screen's callback.
/// The player cannot cancel it.
template <class TRow>
class LobbyFishingResultFishList : public SimpleScrollList<TRow, std::vector<FishingResultNewFishInfo>> {
    using Base = SimpleScrollList<TRow, std::vector<FishingResultNewFishInfo>>;

public:
    using Callback = std::function<void()>;
    using Row = std::vector<FishingResultNewFishInfo>;
    using RowType = TRow;

    // --- scene data -----------------------------------------------------------
    /// The shared "Confetti".
    Engine::Ref<EffectContainer> commonEffectContainer;
    /// The title label's effect.
    Engine::Ref<EffectContainer> effectContainer;
    /// The counter: the species of the encyclopedia, or the grade stars.
    Engine::Ref<Engine::SceneObject> countObject;
    Engine::Ref<Engine::UI::Text> currentCountText;
    Engine::Ref<Engine::UI::Text> totalCountText;
    /// Half the height of the rows' path.
    float itemCircleRadius = 0.4f;
    float showFishFinishWaitSeconds = 3.0f;
    float waitCountUpSecounds = 1.0f;

    // --- state ----------------------------------------------------------------
    Callback onFinish;
    bool isAnimationFinished = false;
    LobbyResultHold hold;
    /// The counter's running value and where it stops.
    float currentCountValue = 0.0f;
    int newCount = 0;

    /// Rows of five, in order, of the entries the predicate keeps; a shorter last row when it is not empty.
    template <class Keep>
    static std::vector<Row> RowsOfFive(const std::vector<FishingResultNewFishInfo>& list, Keep keep) {
        std::vector<Row> rows;
        Row row;
        for (const FishingResultNewFishInfo& entry : list) {
            if (!keep(entry)) continue;
            row.push_back(entry);
            if (static_cast<int>(row.size()) == TRow::FISH_CELL_COUNT) rows.push_back(std::exchange(row, {}));
        }
        if (!row.empty()) rows.push_back(row);
        return rows;
    }

    /// Cannot be cancelled.
    void OnCancelPressed() override {}
    Engine::Vector3 GetItemPosition(float progress) override {
        const Engine::Vector3 from(0.0f, itemCircleRadius, 0.0f);
        const Engine::Vector3 to(0.0f, -itemCircleRadius, 0.0f);
        return from + (to - from) * progress;
    }
    void OnAddedLast(TRow* row) override {
        Base::OnAddedLast(row);
        if (row && !isAnimationFinished) row->PrepareAnimation();
    }

protected:
    void Tick() override {
        Base::Tick();
        hold.Tick(this->GetWorld().time.deltaTime, LobbyResultParts::ConfirmPressedThisFrame(), showFishFinishWaitSeconds);
    }

    /// The common set-up of SetData: Auto scrolling, the callback, the counter at its old figure.
    void Prepare(Callback finish, int oldCount, int targetCount, int totalCount) {
        isAnimationFinished = false;
        this->scrollType = Base::ScrollType::Auto;
        onFinish = std::move(finish);
        currentCountValue = static_cast<float>(oldCount);
        newCount = targetCount;
        ShowCount(oldCount);
        if (Engine::UI::Text* total = totalCountText.Get()) total->text = std::to_string(totalCount);
    }
    /// The common start of Show: counter hidden, confetti, the rows shown so far ready to grow in.
    void BeginShow() {
        if (Engine::SceneObject* counter = countObject.Get()) counter->SetActive(false);
        LobbyResultParts::PlayEffect(commonEffectContainer.Get(), "Confetti");
        for (const auto& ref : this->activeItems)
            if (TRow* row = ref.Get()) row->PrepareAnimation();
    }
    void ShowCount(int value) {
        if (Engine::UI::Text* current = currentCountText.Get()) current->text = std::to_string(value);
    }
    TRow* ShownRow(int index) const {
        for (const auto& ref : this->activeItems)
            if (TRow* row = ref.Get(); row && row->Owner().ActiveSelf() && row->DataIndex() == index) return row;
        return nullptr;
    }

    /// Each row in turn; from the third on, the list first moves one place up.
    Engine::Routine ScrollAnimation() {
        const int rows = static_cast<int>(this->dataList.size());
        for (int index = 0; index < rows; ++index) {
            if (index >= 2) {
                this->ScrollAuto(-this->itemInterval);
                co_await Engine::WaitWhile{[this] { return this->isAutoScrollAnimating; }};
            }
            if (TRow* row = ShownRow(index)) co_await row->StartAnimation();
        }
    }
    /// Rows follow the list's scaling again.
    void ReleaseRows() {
        for (const auto& ref : this->activeItems)
            if (TRow* row = ref.Get(); row && row->Owner().ActiveSelf()) row->isAnimate = false;
    }
    /// Half a count a frame, so one more every second frame; then the new figure.
    Engine::Routine CountUp(SoundEventContainer* sounds) {
        if (currentCountValue < static_cast<float>(newCount)) {
            LobbyResultParts::Post(sounds, "PlayCountUp");
            while (currentCountValue < static_cast<float>(newCount)) {
                co_await Engine::NextFrame();
                currentCountValue += 0.5f;
                ShowCount(static_cast<int>(currentCountValue));
            }
            ShowCount(newCount);
            LobbyResultParts::Post(sounds, "StopCountUp");
        }
        ShowCount(newCount);
    }
    /// The end: the hold, the title effect stopped at once, the confetti let end, the callback.
    Engine::Routine Finish(const char* titleEffect) {
        isAnimationFinished = true;
        hold.Start();
        co_await Engine::WaitWhile{[this] { return hold.isWaitFnishShow; }};
        LobbyResultParts::StopEffect(effectContainer.Get(), titleEffect, true);
        LobbyResultParts::StopEffect(commonEffectContainer.Get(), "Confetti", false);
        if (Callback finish = std::exchange(onFinish, nullptr)) finish();
    }
};

} // namespace ZUNT::VR::Morv
