#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <vector>

#include "framework/core/Debug.h"
#include "framework/interaction/ui/UI3DGroup.h"
#include "framework/interaction/ui/UIManager.h"
#include "game/foundation/ui/CommonScrollListItem.h"
#include "game/foundation/ui/TouchpadInput.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

/// A 3D window that shows a long list through a small pool of recycled cells.
/// Each cell has a progress along the list's path (GetItemPosition); 0 to 1 is
/// visible. Cells that leave that range go back to the pool while new ones are
/// made at the other end, and the list coasts with friction after a touchpad
/// drag. This base wraps around: after the last item comes the first again.
template <class TCell, class TData>
class CommonScrollList : public UI3DGroup {
public:
    enum class ScrollDirection { Horizontal = 0, Vertical = 1 };
    using Callback = std::function<void()>;

    // --- scene data -----------------------------------------------------------
    std::shared_ptr<const Engine::TemplateAsset> itemTemplate;
    /// Progress between neighbouring cells; must be above 0.
    float itemInterval = 0.2f;
    /// Decay of the scroll speed per second.
    float scrollFriction = 3.0f;
    /// Cap of the scroll speed in progress per second (positive speeds only).
    float maxScrollSpeed = 1.0f;
    /// Parent of new cells; the list's own object when unset.
    Engine::Ref<Engine::SceneObject> itemRoot;
    ScrollDirection scrollDirection = ScrollDirection::Horizontal;
    /// Progress of the first cell.
    float startProgress = 0.0f;
    /// The pool; may be filled in scene data.
    std::vector<Engine::Ref<TCell>> inactiveItems;

    // --- state ----------------------------------------------------------------
    /// The shown cells in order, head first.
    std::list<Engine::Ref<TCell>> activeItems;
    std::vector<TData> dataList;
    /// Progress per second.
    float scrollSpeed = 0.0f;
    /// Called after the list hides itself on cancel.
    Callback onCancel;

    /// Shows the list from its first item. An interval that is not above 0
    /// could never fill the range, so such a list refuses (one error) and stays empty.
    virtual void Initialize(const std::vector<TData>& list) {
        if (!(itemInterval > 0.0f)) {
            DEBUG_LOG_ERROR("Scroll list {0} needs an item interval above 0 (it is {1}); it stays empty",
                            Owner().Name(), itemInterval);
            dataList.clear();
            return;
        }
        dataList = list;
        if (dataList.empty()) return;
        AddFirstItem();
        scrollSpeed = 0.0f;
        CheckHead();
    }
    /// Item 0 at startProgress as the only active cell.
    virtual void AddFirstItem() {
        while (!activeItems.empty()) RemoveHead();
        TCell* cell = GetInactiveItem();
        if (!cell) return;
        Place(*cell, 0, startProgress);
        activeItems.push_back(Engine::Ref<TCell>(cell));
    }
    /// Moves every cell by this frame's scroll and puts it on the path.
    virtual void UpdateItemPosition() { MoveCells(scrollSpeed * DeltaTime()); }
    /// The local position of a cell at that progress: each list's path.
    virtual Engine::Vector3 GetItemPosition(float progress) = 0;
    /// This frame's touch movement: its x for a horizontal list, minus its y for a vertical one.
    virtual float GetDeltaScroll() {
        const TouchpadBinding* touchpad = CurrentTouchpad();
        if (!touchpad) return 0.0f;
        const Engine::Vector2 delta = touchpad->TouchDeltaPosition();
        return scrollDirection == ScrollDirection::Horizontal ? delta.x : -delta.y;
    }
    virtual void CheckHead() {
        if (!(itemInterval > 0.0f)) return;  // cells at one progress would be added for ever
        for (;;) {
            TCell* head = Head();
            if (!head) return;
            // The last cell stays, so the list always has a cell to test.
            if (head->Progress() < 0.0f && activeItems.size() > 1) {
                RemoveHead();
            } else if (head->Progress() > itemInterval && MayAddHead()) {
                const size_t before = activeItems.size();
                AddHead();
                if (activeItems.size() == before) return;
            } else {
                return;
            }
        }
    }
    virtual void AddHead() {
        TCell* head = Head();
        if (!head) return;
        TCell* cell = GetInactiveItem();
        if (!cell) return;
        const int index = GetPrevIndex(head->DataIndex());
        Place(*cell, index, head->Progress() - itemInterval);
        activeItems.push_front(Engine::Ref<TCell>(cell));
    }
    virtual void RemoveHead() {
        if (activeItems.empty()) return;
        Engine::Ref<TCell> cell = activeItems.front();
        activeItems.pop_front();
        ReturnToPool(cell);
    }
    virtual void CheckLast() {
        if (!(itemInterval > 0.0f)) return;
        for (;;) {
            TCell* last = Last();
            if (!last) return;
            if (last->Progress() > 1.0f && activeItems.size() > 1) {
                RemoveLast();
            } else if (last->Progress() < 1.0f - itemInterval && MayAddLast()) {
                const size_t before = activeItems.size();
                AddLast();
                if (activeItems.size() == before) return;
            } else {
                return;
            }
        }
    }
    virtual void AddLast() {
        TCell* last = Last();
        if (!last) return;
        TCell* cell = GetInactiveItem();
        if (!cell) return;
        const int index = GetNextIndex(last->DataIndex());
        Place(*cell, index, last->Progress() + itemInterval);
        activeItems.push_back(Engine::Ref<TCell>(cell));
    }
    virtual void RemoveLast() {
        if (activeItems.empty()) return;
        Engine::Ref<TCell> cell = activeItems.back();
        activeItems.pop_back();
        ReturnToPool(cell);
    }

    /// The group's reset, then every cell back to the pool.
    void Reset() override {
        UI3DGroup::Reset();
        while (!activeItems.empty()) RemoveHead();
    }
    /// The group's cancel handling, then the list hides itself and calls onCancel.
    void OnCancelPressed() override {
        UI3DGroup::OnCancelPressed();
        if (UIManager* manager = UIManager::Existing()) manager->HideGroup(this);
        if (onCancel) onCancel();
    }

    TCell* Head() const { return activeItems.empty() ? nullptr : activeItems.front().Get(); }
    TCell* Last() const { return activeItems.empty() ? nullptr : activeItems.back().Get(); }

protected:
    void OnCreate() override {
        UI3DGroup::OnCreate();
        for (const auto& ref : inactiveItems)
            if (TCell* cell = ref.Get()) cell->Owner().SetActive(false);
    }
    void Tick() override {
        if (dataList.empty()) return;
        DropDeadCells();
        // Friction never turns the speed round, however long the frame.
        scrollSpeed *= std::max(0.0f, 1.0f - scrollFriction * DeltaTime());
        scrollSpeed = std::min(maxScrollSpeed, scrollSpeed - GetDeltaScroll());
        CheckHead();
        CheckLast();
        UpdateItemPosition();
    }

    /// Whether CheckHead / CheckLast may add a cell; the wrapping base always may.
    virtual bool MayAddHead() const { return true; }
    virtual bool MayAddLast() const { return true; }

    float DeltaTime() const { return GetWorld().time.deltaTime; }
    int LastIndex() const { return static_cast<int>(dataList.size()) - 1; }
    int GetPrevIndex(int index) const { return index <= 0 ? LastIndex() : index - 1; }
    int GetNextIndex(int index) const { return index >= LastIndex() ? 0 : index + 1; }

    /// The first pooled cell, else a new one from the template under the item root; null when neither.
    TCell* GetInactiveItem() {
        while (!inactiveItems.empty()) {
            Engine::Ref<TCell> pooled = inactiveItems.front();
            inactiveItems.erase(inactiveItems.begin());
            if (TCell* cell = pooled.Get()) return cell;
        }
        if (!itemTemplate) {
            DEBUG_LOG_ERROR("Scroll list {0} has no free cell and no cell template", Owner().Name());
            return nullptr;
        }
        Engine::SceneObject* parent = itemRoot ? itemRoot.Get() : &Owner();
        Engine::SceneObject* made = GetWorld().Instantiate(*itemTemplate, parent);
        TCell* cell = made ? made->GetComponent<TCell>() : nullptr;
        if (!cell) {
            DEBUG_LOG_ERROR("Scroll list {0}: the cell template makes no cell", Owner().Name());
            if (made) GetWorld().Destroy(made);
        }
        return cell;
    }
    /// Activates the cell with the item at that index and puts it at the progress.
    void Place(TCell& cell, int index, float progress) {
        cell.Owner().SetActive(true);
        cell.SetData(dataList[static_cast<size_t>(index)], index);
        cell.SetProgress(progress);
        cell.GetTransform().SetLocalPosition(GetItemPosition(progress));
    }
    void ReturnToPool(const Engine::Ref<TCell>& ref) {
        TCell* cell = ref.Get();
        if (!cell) return;
        cell->Owner().SetActive(false);
        inactiveItems.push_back(ref);
    }
    /// Moves every active cell along the path by delta progress.
    void MoveCells(float delta) {
        for (const auto& ref : activeItems) {
            TCell* cell = ref.Get();
            if (!cell) continue;
            cell->SetProgress(cell->Progress() + delta);
            cell->GetTransform().SetLocalPosition(GetItemPosition(cell->Progress()));
        }
    }
    /// Cells destroyed from outside simply leave the list.
    void DropDeadCells() {
        activeItems.remove_if([](const Engine::Ref<TCell>& ref) { return !ref; });
    }
};

} // namespace ZUNT::VR::Morv
