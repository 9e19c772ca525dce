#pragma once

#include <array>
#include <string_view>

namespace Engine {
class World;
}

namespace ZUNT::VR {

enum class HandType;

/// The hands the game's controllers wear by default, one template per side under
/// "Prefabs/MotionControllerHands/". Each hand has its "View" with the pose
/// animator (holding the controller model with its tooltip labels), a touch
/// sphere on the MotionControllerHand layer just ahead of the controller, and
/// an anchor that held objects hang from.
class MotionControllerHandTemplates {
public:
    static constexpr std::string_view LEFT_HAND_TEMPLATE_PATH = "Prefabs/MotionControllerHands/LeftHand";
    static constexpr std::string_view RIGHT_HAND_TEMPLATE_PATH = "Prefabs/MotionControllerHands/RightHand";
    /// Where the touch sphere sits in the controller's space, and how big it is.
    static constexpr float TOUCH_SPHERE_FORWARD = 0.08f;
    static constexpr float TOUCH_SPHERE_RADIUS = 0.03f;
    /// The controller model's tooltip labels (touchpad inside, touchpad outside, app button), inactive at first.
    static constexpr std::array<std::string_view, 3> TOOLTIP_NAMES = {"TouchPadInside", "TouchPadOutside", "AppButtonOutside"};

    static std::string_view PathOf(HandType hand);
    /// Registers both hands into the world; templates already there are kept.
    static void Register(Engine::World& world);
};

} // namespace ZUNT::VR
