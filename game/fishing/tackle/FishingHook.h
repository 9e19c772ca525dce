#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class SceneObject;
class Transform;
} // namespace Engine

namespace ZUNT::VR::Morv {

/// Shows the hook model of the current rod under a hook rig, and gives the
/// anchors where the short line ends and a natural bait hangs.
class FishingHook : public Engine::Component {
public:
    static constexpr const char* TOP_ANCHOR_NAME = "AnchorHookTop";
    static constexpr const char* BOTTOM_ANCHOR_NAME = "AnchorHookDown";

    Engine::Ref<Engine::SceneObject> hookObject;
    Engine::Ref<Engine::Transform> anchorHookTop;
    Engine::Ref<Engine::Transform> anchorHookDown;
    /// The rod whose hook is shown; 0 before the first change.
    int id = 0;

    void Show();
    void Hide();
    int Id() const { return id; }
    Engine::Transform* TopAnchor() const { return anchorHookTop.Get(); }
    Engine::Transform* BottomAnchor() const { return anchorHookDown.Get(); }

    /// Rebuilds the hook model for that rod, even when it already shows it.
    void Change(int rodId);
};

} // namespace ZUNT::VR::Morv
