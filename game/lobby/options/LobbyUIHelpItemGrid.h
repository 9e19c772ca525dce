#pragma once

#include <memory>
#include <vector>

#include "game/foundation/ui/UICanvasGrid.h"

namespace ZUNT::VR::Morv {

struct MasterHelp;

/// The column of help titles, as tall as its buttons.
class LobbyUIHelpItemGrid : public UICanvasGrid {
public:
    /// Button k shows page k's title; the grid's height becomes the buttons' together.
    void SetHelpItems(const std::vector<std::shared_ptr<const MasterHelp>>& list);
};

} // namespace ZUNT::VR::Morv
