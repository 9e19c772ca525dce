#pragma once

#include <functional>

#include "platform/engine/World.h"

namespace ZUNT::VR {

/// What a scene root needs of the input layer, which sits above this one:
/// the input hub installs these for its world, so the root brings up the
/// controllers without depending on it. Any hook left empty is skipped.
struct VRSceneInputHooks {
    enum class Hand { Right, Left };

    /// Brings up the input hub; effective once per run (InputManager.Instance.Initialize()).
    std::function<void()> initializeInput;
    /// Shows that controller's hand; one without a hand model, or already showing it, stays as it is.
    std::function<void(Hand)> showHand;
    /// Looks for an active MotionControllerHandManager placed in the scene,
    /// without creating one, and when there is one puts its initial hand set on.
    std::function<void()> initializeCustomHands;

    static VRSceneInputHooks& Of(Engine::World& world) { return world.Value<VRSceneInputHooks>(); }
};

} // namespace ZUNT::VR
