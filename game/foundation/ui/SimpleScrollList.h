#pragma once

#include <vector>

#include "framework/core/tween/FloatTweener.h"
#include "game/foundation/ui/CommonScrollList.h"

namespace ZUNT::VR::Morv {

/// A scroll list that stops at its first and last item (no wrap): it never
/// pulls its first item beyond the middle of the range or its last item before
/// it, and it can scroll itself by a tweened amount.
template <class TCell, class TData>
class SimpleScrollList : public CommonScrollList<TCell, TData> {
    using Base = CommonScrollList<TCell, TData>;

public:
    enum class ScrollType { Manual = 0, Auto = 1 };

    // --- scene data -----------------------------------------------------------
    ScrollType scrollType = ScrollType::Manual;
    /// Drives ScrollAuto.
    Engine::Ref<FloatTweener> floatTweener;

    // --- state ----------------------------------------------------------------
    float previousFloat = 0.0f;
    bool isAutoScrollAnimating = false;
    /// A cell holds the first (last) item.
    bool isShowFirstData = false;
    bool isShowLastData = false;
    Engine::Ref<TCell> fistItem;
    Engine::Ref<TCell> lastItem;

    void Initialize(const std::vector<TData>& list) override {
        isShowFirstData = false;
        isShowLastData = false;
        Base::Initialize(list);
    }
    void AddFirstItem() override {
        Base::AddFirstItem();
        if (!this->activeItems.empty()) fistItem = this->activeItems.front();
    }
    /// The touch movement, except none that would pull the first item beyond
    /// progress 0.5 or the last item before it.
    float GetDeltaScroll() override {
        const float delta = Base::GetDeltaScroll();
        if (delta < 0.0f && Shows(fistItem, 0) && fistItem->Progress() > 0.5f) return 0.0f;
        if (delta > 0.0f && Shows(lastItem, this->LastIndex()) && lastItem->Progress() < 0.5f) return 0.0f;
        return delta;
    }
    void AddHead() override {
        if (!isShowFirstData) {
            if (TCell* shown = FindActive(0)) {
                fistItem = shown;
                isShowFirstData = true;
                return;
            }
        }
        const size_t before = this->activeItems.size();
        Base::AddHead();
        TCell* added = this->activeItems.size() > before ? this->Head() : nullptr;
        if (added && added->DataIndex() == 0) {
            fistItem = added;
            isShowFirstData = true;
        }
    }
    void AddLast() override {
        const int last = this->LastIndex();
        if (!isShowLastData) {
            if (TCell* shown = FindActive(last)) {
                lastItem = shown;
                isShowLastData = true;
                return;
            }
        }
        const size_t before = this->activeItems.size();
        Base::AddLast();
        TCell* added = this->activeItems.size() > before ? this->Last() : nullptr;
        if (!added) return;
        if (added->DataIndex() == last) {
            lastItem = added;
            isShowLastData = true;
        }
        OnAddedLast(added);
    }
    void RemoveHead() override {
        if (TCell* head = this->Head(); head && head->DataIndex() == 0) isShowFirstData = false;
        Base::RemoveHead();
    }
    void RemoveLast() override {
        if (TCell* last = this->Last(); last && last->DataIndex() == this->LastIndex()) isShowLastData = false;
        Base::RemoveLast();
    }
    /// By touch in Manual mode; by the tween's step while it runs in Auto mode.
    void UpdateItemPosition() override {
        FloatTweener* tween = floatTweener.Get();
        float delta = 0.0f;
        if (scrollType == ScrollType::Manual)
            delta = this->scrollSpeed * this->DeltaTime();
        else if (isAutoScrollAnimating && tween)
            delta = tween->Current() - previousFloat;
        this->MoveCells(delta);
        if (isAutoScrollAnimating && tween) previousFloat = tween->Current();
    }

    /// Scrolls the cells by value progress over the tween; the list stays in Auto
    /// mode from then on, so touch no longer moves the cells.
    virtual void ScrollAuto(float value) {
        scrollType = ScrollType::Auto;
        previousFloat = 0.0f;
        FloatTweener* tween = floatTweener.Get();
        if (!tween) {
            DEBUG_LOG_ERROR("Scroll list {0} has no tween to scroll by; it jumps there", this->Owner().Name());
            this->MoveCells(value);
            OnFinishScrollAuto();
            return;
        }
        isAutoScrollAnimating = true;
        tween->SetFromToValues(0.0f, value);
        Engine::Ref<SimpleScrollList> self(this);
        tween->PlayForward([self] {
            if (SimpleScrollList* list = self.Get()) list->FinishAutoScroll();
        });
    }
    /// Rebuilds the list around the item at index, placed in the middle.
    virtual void OffsetItemCenter(int index) {
        if (index < 0 || index > this->LastIndex()) {
            DEBUG_LOG_ERROR("Scroll list {0} has no item {1} to centre", this->Owner().Name(), index);
            return;
        }
        this->Reset();
        isShowFirstData = false;
        isShowLastData = false;
        TCell* cell = this->GetInactiveItem();
        if (!cell) return;
        this->Place(*cell, index, 0.5f);
        this->activeItems.push_back(Engine::Ref<TCell>(cell));
        this->CheckHead();
        this->CheckLast();
        UpdateItemPosition();
    }

    /// After a cell is appended at the end.
    virtual void OnAddedLast(TCell* /*cell*/) {}
    virtual void OnFinishScrollAuto() { isAutoScrollAnimating = false; }

protected:
    bool MayAddHead() const override { return !isShowFirstData; }
    bool MayAddLast() const override { return !isShowLastData; }

private:
    /// Whether the cell is live, shown and holds the item at index.
    static bool Shows(const Engine::Ref<TCell>& ref, int index) {
        const TCell* cell = ref.Get();
        return cell && cell->Owner().ActiveSelf() && cell->DataIndex() == index;
    }
    TCell* FindActive(int index) const {
        for (const auto& ref : this->activeItems)
            if (TCell* cell = ref.Get(); cell && cell->DataIndex() == index) return cell;
        return nullptr;
    }
    /// The tween's last value arrives in the late pass that ends it, after this
    /// frame's move; it is applied here so the list scrolls by the whole amount.
    void FinishAutoScroll() {
        if (FloatTweener* tween = floatTweener.Get()) {
            this->MoveCells(tween->Current() - previousFloat);
            previousFloat = tween->Current();
        }
        OnFinishScrollAuto();
    }
};

} // namespace ZUNT::VR::Morv
