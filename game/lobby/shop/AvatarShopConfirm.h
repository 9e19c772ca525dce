#pragma once

#include "game/lobby/shop/RodShopConfirm.h"

namespace ZUNT::VR::Morv {

/// The question before an avatar item is bought: the rod shop's question
/// without the item's name.
class AvatarShopConfirm : public RodShopConfirm {
public:
    void SetData(Callback submit, Callback cancel) override;
};

} // namespace ZUNT::VR::Morv
