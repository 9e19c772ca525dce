#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/tween/UICanvasGroupAlphaTweener.h"
#include "framework/core/tween/UITweenerContainer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

/// One page of a paging list: a fixed row of cells (the page size) with the
/// slide animations "EnterFromNext", "EnterFromPrev", "ExitToNext" and
/// "ExitToPrev" and a fade. A list holds two pages of one layout that take turns.
template <class TCell, class TData>
class CommonPagingListPage : public Engine::Component {
public:
    using Callback = std::function<void()>;
    using DataCallback = std::function<void(const TData&)>;

    static constexpr std::string_view ENTER_FROM_NEXT = "EnterFromNext";
    static constexpr std::string_view ENTER_FROM_PREV = "EnterFromPrev";
    static constexpr std::string_view EXIT_TO_NEXT = "ExitToNext";
    static constexpr std::string_view EXIT_TO_PREV = "ExitToPrev";

    // --- scene data -----------------------------------------------------------
    /// The cells in display order.
    std::vector<Engine::Ref<TCell>> itemList;
    Engine::Ref<UITweenerContainer> tweenerContainer;
    Engine::Ref<UICanvasGroupAlphaTweener> alphaTweener;

    virtual void Show() { Owner().SetActive(true); }
    virtual void Hide() { Owner().SetActive(false); }
    virtual int GetPageItemCount() const { return static_cast<int>(itemList.size()); }
    virtual const std::vector<Engine::Ref<TCell>>& GetItemList() const { return itemList; }
    virtual void SetOnSelect(DataCallback callback) {
        for (const auto& ref : itemList)
            if (TCell* cell = ref.Get()) cell->onSelect = callback;
    }
    virtual void SetOnSubmit(DataCallback callback) {
        for (const auto& ref : itemList)
            if (TCell* cell = ref.Get()) cell->onSubmit = callback;
    }
    /// Cell i shows item i; cells beyond the list hide.
    virtual void SetDataList(const std::vector<TData>& list) {
        for (size_t i = 0; i < itemList.size(); ++i) {
            TCell* cell = itemList[i].Get();
            if (!cell) continue;
            if (i < list.size()) {
                cell->Show();
                cell->SetData(list[i]);
            } else {
                cell->Hide();
            }
        }
    }
    virtual void PlayEnterFromNextAnimation(Callback onFinished) { PlaySlide(ENTER_FROM_NEXT, false, std::move(onFinished)); }
    virtual void PlayEnterFromPrevAnimation(Callback onFinished) { PlaySlide(ENTER_FROM_PREV, false, std::move(onFinished)); }
    virtual void PlayExitToNextAnimation(Callback onFinished) { PlaySlide(EXIT_TO_NEXT, true, std::move(onFinished)); }
    virtual void PlayExitToPrevAnimation(Callback onFinished) { PlaySlide(EXIT_TO_PREV, true, std::move(onFinished)); }

protected:
    /// Fades in (forward) or out (reverse) and plays the named slide with the callback.
    void PlaySlide(std::string_view name, bool fadeOut, Callback onFinished) {
        if (UICanvasGroupAlphaTweener* fade = alphaTweener.Get()) {
            if (fadeOut)
                fade->PlayReverse();
            else
                fade->PlayForward();
        }
        UITweenerContainer* container = tweenerContainer.Get();
        if (container && container->Play(name, onFinished)) return;
        // A page without this slide still ends its switch, or the list would wait for good.
        if (onFinished) onFinished();
    }
};

} // namespace ZUNT::VR::Morv
