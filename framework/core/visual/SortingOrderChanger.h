#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Renderer;
}

namespace ZUNT::VR {

/// Gives all renderers of an object one sorting order before the first frame.
class SortingOrderChanger : public Engine::Component {
public:
    int sortingOrder = 0;
    /// The renderers to change (scene data); empty: every renderer found below.
    std::vector<Engine::Ref<Engine::Renderer>> renderers;

    /// renderers := every renderer on this object and its active descendants.
    void FindRenderer();

protected:
    void OnFirstFrame() override;
};

} // namespace ZUNT::VR
