#pragma once

#include <vector>

#include "game/foundation/ui/TwinkleStar.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

/// The row of stars that shows a fish's grade; stars earned by this catch twinkle.
class TwinkleStarTable : public Engine::Component {
public:
    // --- scene data -----------------------------------------------------------
    /// The stars in order, the first on the left.
    std::vector<Engine::Ref<TwinkleStar>> itemList;

    /// Activates the row: stars below newCount show, those from oldCount on twinkle; the rest hide.
    void Show(int oldCount, int newCount);
    /// Deactivates the row.
    void Hide();
};

} // namespace ZUNT::VR::Morv
