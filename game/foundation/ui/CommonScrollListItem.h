#pragma once

#include "platform/engine/Component.h"

namespace ZUNT::VR::Morv {

/// One recycled cell of a scroll list: the item it shows, that item's index in
/// the list, and its progress along the list's path (0 to 1 is visible).
template <class TData>
class CommonScrollListItem : public Engine::Component {
public:
    TData data{};
    int dataIndex = 0;
    float progress = 0.0f;

    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    /// Stores the item and its index, then lets the cell draw it.
    virtual void SetData(const TData& value, int index) {
        data = value;
        dataIndex = index;
        OnDataChange();
    }
    virtual void SetProgress(float value) { progress = value; }

    int DataIndex() const { return dataIndex; }
    float Progress() const { return progress; }

protected:
    /// Draws the item; empty here.
    virtual void OnDataChange() {}
};

} // namespace ZUNT::VR::Morv
