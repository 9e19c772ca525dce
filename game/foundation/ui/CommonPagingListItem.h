#pragma once

#include <functional>
#include <utility>

#include "framework/interaction/ui/UI3DButton.h"

namespace ZUNT::VR::Morv {

/// One cell of a paging list: a 3D button showing one data item. Its page
/// sets the submit and select callbacks, which receive the cell's item.
template <class TData>
class CommonPagingListItem : public UI3DButton {
public:
    using DataCallback = std::function<void(const TData&)>;

    DataCallback onSubmit;
    DataCallback onSelect;
    /// The item shown.
    TData data{};

    /// Stores the item and lets the cell draw it.
    virtual void SetData(const TData& value) {
        data = value;
        OnDataChange();
    }
    virtual const TData& GetData() const { return data; }
    virtual void Show() { Owner().SetActive(true); }
    virtual void Hide() { Owner().SetActive(false); }

    void OnSubmit(Engine::UI::BaseEventData& eventData) override {
        UI3DButton::OnSubmit(eventData);
        Report(onSubmit);
    }
    void OnSelect(Engine::UI::BaseEventData& eventData) override {
        UI3DButton::OnSelect(eventData);
        Report(onSelect);
    }

protected:
    /// Draws the item; empty here.
    virtual void OnDataChange() {}

private:
    void Report(const DataCallback& callback) {
        if (!callback) return;
        // Copies: the callback may give this cell another item or another callback.
        DataCallback call = callback;
        const TData item = data;
        call(item);
    }
};

} // namespace ZUNT::VR::Morv
