#pragma once

#include <memory>

#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class SceneObject;
class Transform;
} // namespace Engine

namespace ZUNT::VR::Morv {

/// Shows the model of the current bait under a hook rig and knows its record.
class FishingBait : public Engine::Component {
public:
    static constexpr const char* TOP_ANCHOR_NAME = "AnchorBaitSeaTop";
    static constexpr const char* BOTTOM_ANCHOR_NAME = "AnchorBaitSeaDown";

    std::shared_ptr<const MasterBait> masterData;
    Engine::Ref<Engine::SceneObject> baitObject;
    Engine::Ref<Engine::Transform> anchorSeaTop;
    Engine::Ref<Engine::Transform> anchorSeaDown;

    void Show();
    void Hide();
    const std::shared_ptr<const MasterBait>& MasterData() const { return masterData; }
    /// Where the short line ends for an artificial bait.
    Engine::Transform* TopAnchor() const { return anchorSeaTop.Get(); }

    /// Rebuilds the bait model for that bait, even when it already shows it.
    void Change(int baitId);
};

} // namespace ZUNT::VR::Morv
