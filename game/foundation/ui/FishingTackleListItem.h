#pragma once

#include "game/foundation/ui/CommonPagingListItem.h"

namespace ZUNT::VR::Morv {

/// A cell of a tackle list (rods, bait, the tackle mode window).
template <class TData>
class FishingTackleListItem : public CommonPagingListItem<TData> {
public:
    /// Marks the equipped item; the base cell shows nothing for it.
    virtual void SetSelectedImage(bool /*selected*/) {}
};

} // namespace ZUNT::VR::Morv
