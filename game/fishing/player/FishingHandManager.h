#pragma once

#include <string_view>

#include "framework/core/scene/SingletonComponent.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Transform;
}

namespace ZUNT::VR::Morv {

/// On the local client, whether the player's right hand shows the rod and its
/// tackle (fishing), the VR SDK's controller pointer (menus and teleports) or
/// neither (the ceremony, when the hand holds a trophy). Acts on the match's
/// local player only; the other players' rods follow their own states.
class FishingHandManager : public SingletonComponent<FishingHandManager> {
public:
    /// The name of the controller's model under the right controller hand.
    static constexpr std::string_view CONTROLLER_VIEW_NAME = "ControllerModel";

    /// The controller pointer's model; null until Initialize found it.
    Engine::Ref<Engine::Transform> controllerView;

    /// Finds the controller's model under the input manager's right controller hand.
    void Initialize();
    /// Rod and hook rig shown, bend reset, controller model hidden.
    void SetFishingMode();
    /// Rod and hook rig hidden, bend reset, controller model shown.
    void SetControllerMode();
    /// Everything hidden.
    void EmptyMode();

private:
    void Apply(bool tackle, bool controller);
};

} // namespace ZUNT::VR::Morv
