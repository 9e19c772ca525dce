#pragma once

#include "game/foundation/ui/CommonPagingListPage.h"

namespace ZUNT::VR::Morv {

/// A page of a tackle list.
template <class TCell, class TData>
class FishingTackleListPage : public CommonPagingListPage<TCell, TData> {};

} // namespace ZUNT::VR::Morv
