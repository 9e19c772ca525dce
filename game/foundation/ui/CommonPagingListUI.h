#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "framework/interaction/ui/UI3DGroup.h"
#include "game/foundation/ui/CommonPagingListItem.h"
#include "game/foundation/ui/CommonPagingListPage.h"
#include "game/foundation/ui/TouchpadInput.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

/// A 3D window that shows a list of items a page at a time. Two pages of one
/// layout take turns: the shown one and one prepared for the next switch; a
/// switch slides the old page out and the new one in, and touchpad swipes
/// turn the pages (left: next, right: previous). While a switch runs, swipes
/// and further switches are ignored.
template <class TPage, class TCell, class TData>
class CommonPagingListUI : public UI3DGroup {
public:
    using DataCallback = std::function<void(const TData&)>;
    using Callback = std::function<void()>;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<TPage> activePage;
    Engine::Ref<TPage> inactivePage;

    // --- state ----------------------------------------------------------------
    /// Cells per page, taken from the active page at creation.
    int pageItemCount = 0;
    std::vector<TData> dataList;
    int pageIndex = 0;
    int targetIndex = 0;
    bool switching = false;
    DataCallback onSubmit;
    Callback onCancel;

    /// Shows the page that holds selectedDataIndex (selecting its cell is left to the window).
    virtual void Initialize(int selectedDataIndex, const std::vector<TData>& list) {
        dataList = list;
        pageIndex = pageItemCount > 0 ? selectedDataIndex / pageItemCount : 0;
        switching = false;
        if (TPage* page = inactivePage.Get()) page->Hide();
        if (TPage* page = activePage.Get()) {
            page->Show();
            page->SetDataList(GetDataListInPage(pageIndex));
        }
    }
    virtual void OnSubmit(const TData& data) {
        if (onSubmit) onSubmit(data);
    }
    /// Empty; windows show the selected item's details here.
    virtual void OnSelect(const TData&) {}
    virtual void NextPage() {
        if (pageItemCount * (pageIndex + 1) < static_cast<int>(dataList.size())) Switch(pageIndex + 1);
    }
    virtual void PrevPage() {
        if (pageIndex > 0) Switch(pageIndex - 1);
    }
    virtual void Switch(int target) {
        if (switching || target == pageIndex) return;
        TPage* leaving = activePage.Get();
        TPage* entering = inactivePage.Get();
        if (!leaving || !entering) return;
        targetIndex = target;
        switching = true;
        entering->SetDataList(GetDataListInPage(target));
        entering->Show();
        Engine::Ref<CommonPagingListUI> self(this);
        Callback finished = [self] {
            if (CommonPagingListUI* list = self.Get()) list->OnFinishedSwitch();
        };
        // Only the entering page reports the end of the switch.
        if (pageIndex < target) {
            leaving->PlayExitToPrevAnimation({});
            entering->PlayEnterFromNextAnimation(std::move(finished));
        } else {
            leaving->PlayExitToNextAnimation({});
            entering->PlayEnterFromPrevAnimation(std::move(finished));
        }
    }
    virtual void OnFinishedSwitch() {
        switching = false;
        std::swap(activePage, inactivePage);
        if (TPage* page = inactivePage.Get()) page->Hide();
        pageIndex = targetIndex;
    }
    /// The group's cancel handling, then onCancel.
    void OnCancelPressed() override {
        UI3DGroup::OnCancelPressed();
        if (onCancel) onCancel();
    }
    /// At most pageItemCount items from page p on; fewer on the last page, none beyond it.
    std::vector<TData> GetDataListInPage(int p) const {
        const long long first = static_cast<long long>(p) * pageItemCount;
        if (p < 0 || pageItemCount <= 0 || first >= static_cast<long long>(dataList.size())) return {};
        const long long last = std::min<long long>(first + pageItemCount, static_cast<long long>(dataList.size()));
        return std::vector<TData>(dataList.begin() + first, dataList.begin() + last);
    }

protected:
    void OnCreate() override {
        UI3DGroup::OnCreate();
        Engine::Ref<CommonPagingListUI> self(this);
        DataCallback submit = [self](const TData& data) {
            if (CommonPagingListUI* list = self.Get()) list->OnSubmit(data);
        };
        DataCallback select = [self](const TData& data) {
            if (CommonPagingListUI* list = self.Get()) list->OnSelect(data);
        };
        for (TPage* page : {activePage.Get(), inactivePage.Get()}) {
            if (!page) continue;
            page->SetOnSubmit(submit);
            page->SetOnSelect(select);
        }
        if (TPage* page = activePage.Get()) pageItemCount = page->GetPageItemCount();
    }
    void Tick() override {
        if (switching) return;
        const TouchpadBinding* touchpad = CurrentTouchpad();
        if (!touchpad) return;
        if (touchpad->SwipedLeft())
            NextPage();
        else if (touchpad->SwipedRight())
            PrevPage();
    }
};

} // namespace ZUNT::VR::Morv
