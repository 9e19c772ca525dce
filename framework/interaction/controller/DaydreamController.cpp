/*
 * Turns the VR service's controller state into the buttons, axis, touchpad and pose of a motion
 * controller. OnAwake maps the inputs once; after that the base class's Tick calls UpdateInput
 * while the controller is connected, which copies the pose and steps the inputs. The input classes
 * hold no copy of the device state: each query reads it afresh through Sdk, which answers as
 * disconnected when there is no current world.
 */
#include "framework/interaction/controller/DaydreamController.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/vr/VrService.h"

namespace ZUNT::VR {

const Platform::ControllerState* CurrentDaydreamState() {
    Engine::World* world = Engine::World::Current();
    return world ? &Platform::VrService::Of(*world).Controller() : nullptr;
}

namespace {

// Without a world there is no controller: answer as a disconnected one.
const Platform::ControllerState& Sdk() {
    // Built once and kept for the program's life, because Sdk returns a reference to it.
    static const Platform::ControllerState none = [] {
        Platform::ControllerState s;
        s.connectionState = Platform::ControllerConnectionState::Disconnected;
        return s;
    }();
    const Platform::ControllerState* state = CurrentDaydreamState();
    return state ? *state : none;
}

} // namespace

bool DaydreamControllerTouchpadButton::InputDown() { return Sdk().ClickButtonDown(); }
bool DaydreamControllerTouchpadButton::Input() { return Sdk().ClickButton(); }
bool DaydreamControllerTouchpadButton::InputUp() { return Sdk().ClickButtonUp(); }

bool DaydreamControllerAppButton::InputDown() { return Sdk().IsConnected() && Sdk().AppButtonDown(); }
bool DaydreamControllerAppButton::Input() { return Sdk().IsConnected() && Sdk().AppButton(); }
bool DaydreamControllerAppButton::InputUp() { return Sdk().IsConnected() && Sdk().AppButtonUp(); }

// Stretches 0..1 to -1..1 around the pad's centre, then lets the larger component decide. A touch
// at (0.9, 0.4) becomes (0.8, -0.2), and 0.8 > 0.2 with x positive gives Right. The comparisons
// are strict, so the centre and the exact diagonals match no direction. Since y runs down, a small
// y means Up.
bool DaydreamControllerDPadButton::Matches(MotionControllerInputCode code, Engine::Vector2 t) {
    const Engine::Vector2 p = 2.0f * t - Engine::Vector2{1.0f, 1.0f};
    const float ax = std::fabs(p.x);
    const float ay = std::fabs(p.y);
    switch (code) {
    case MotionControllerInputCode::Left: return p.x < 0.0f && ax > ay;
    case MotionControllerInputCode::Right: return p.x > 0.0f && ax > ay;
    case MotionControllerInputCode::Up: return p.y < 0.0f && ay > ax;
    case MotionControllerInputCode::Down: return p.y > 0.0f && ay > ax;
    default: return false;
    }
}

// The touch is tested anew on each query, not remembered from the press. If a held click slides
// from Left to Right, Left drops to None without passing through Released, and Right stays None
// because it never saw a press edge.
bool DaydreamControllerDPadButton::AxisMatchesDirection() const { return Matches(inputCode, Sdk().touchPosition); }
bool DaydreamControllerDPadButton::InputDown() { return Sdk().ClickButtonDown() && AxisMatchesDirection(); }
bool DaydreamControllerDPadButton::Input() { return Sdk().ClickButton() && AxisMatchesDirection(); }
bool DaydreamControllerDPadButton::InputUp() { return Sdk().ClickButtonUp() && AxisMatchesDirection(); }

DaydreamControllerTouchpadAxis::DaydreamControllerTouchpadAxis()
    : MotionControllerAxis(MotionControllerInputCode::Axis),
      left(std::make_shared<DaydreamControllerDPadButton>(MotionControllerInputCode::Left)),
      right(std::make_shared<DaydreamControllerDPadButton>(MotionControllerInputCode::Right)),
      up(std::make_shared<DaydreamControllerDPadButton>(MotionControllerInputCode::Up)),
      down(std::make_shared<DaydreamControllerDPadButton>(MotionControllerInputCode::Down)) {}

Engine::Vector2 DaydreamControllerTouchpadAxis::Axis() const {
    const Platform::ControllerState& s = Sdk();
    // This is the raw 0..1 position, not centred: a click in the middle of the pad gives (0.5,
    // 0.5), while zero is the answer when the pad is not clicked.
    return s.ClickButton() ? s.touchPosition : Engine::Vector2{0.0f};
}

bool DaydreamControllerTouchpad::InputDown() { return Sdk().touchDown; }
bool DaydreamControllerTouchpad::Input() { return Sdk().isTouching; }
bool DaydreamControllerTouchpad::InputUp() { return Sdk().touchUp; }
Engine::Vector2 DaydreamControllerTouchpad::GetTouchPosition() { return Sdk().touchPosition; }

bool DaydreamController::IsControllerReady() { return Sdk().IsConnected(); }

void DaydreamController::OnAwake() {
    // Touchpad1 is also the code of the touch surface mapped below; the two do not collide because
    // buttons and touchpads live in separate maps.
    MapButton(std::make_shared<DaydreamControllerTouchpadButton>(MotionControllerInputCode::Touchpad1));
    auto axis = std::make_shared<DaydreamControllerTouchpadAxis>();
    MapAxis(axis);
    // The axis has no step of its own, so its direction buttons must be mapped too, or nothing
    // would tick them. The same objects are shared, so the axis and the button map see one state.
    for (const auto& direction : {axis->left, axis->right, axis->up, axis->down})
        if (auto dpad = std::dynamic_pointer_cast<DaydreamControllerDPadButton>(direction)) MapButton(dpad);
    MapButton(std::make_shared<DaydreamControllerAppButton>(MotionControllerInputCode::ApplicationMenu));
    MapTouchpad(std::make_shared<DaydreamControllerTouchpad>());
}

void DaydreamController::UpdateInput() {
    const Platform::ControllerState& s = Sdk();
    Engine::Transform* t = CacheTransform();
    // The pose is set relative to the parent transform, so moving the parent carries the
    // controller along.
    t->SetLocalPosition(s.pointerPosition);
    t->SetLocalRotation(s.pointerRotation);
    TickInputs();
}

// A controller without an accelerometer says so, so gestures fall back to its pose.
bool DaydreamController::IsSupportAcceleration() { return Sdk().accelerationSupported; }
Engine::Vector3 DaydreamController::GetAcceleration() { return Sdk().acceleration; }
Engine::Vector3 DaydreamController::GetGlobalAcceleration() {
    const Platform::ControllerState& s = Sdk();
    // Uses the device's orientation, not the pointer rotation that UpdateInput gives the
    // transform.
    return s.orientation * s.acceleration;
}

} // namespace ZUNT::VR
