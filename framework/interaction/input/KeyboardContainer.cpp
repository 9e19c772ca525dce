/*
 * Answers key queries by fetching the keyboard of the current world's VrService anew on each call,
 * so no keyboard pointer is cached across worlds. With no current world the button queries are
 * false and the arrow axis is zero.
 */
#include "framework/interaction/input/KeyboardContainer.h"

#include "platform/engine/World.h"
#include "platform/vr/VrService.h"

namespace ZUNT::VR {

namespace {

const Platform::Keyboard* CurrentKeyboard() {
    Engine::World* world = Engine::World::Current();
    return world ? &Platform::VrService::Of(*world).GetKeyboard() : nullptr;
}

bool Held(Platform::KeyCode key) {
    const Platform::Keyboard* keyboard = CurrentKeyboard();
    return keyboard && keyboard->GetKey(key);
}

} // namespace

bool KeyboardButton::InputDown() {
    const Platform::Keyboard* keyboard = CurrentKeyboard();
    return keyboard && keyboard->GetKeyDown(keyCode);
}

bool KeyboardButton::Input() { return Held(keyCode); }

bool KeyboardButton::InputUp() {
    const Platform::Keyboard* keyboard = CurrentKeyboard();
    return keyboard && keyboard->GetKeyUp(keyCode);
}

Engine::Vector2 KeyboardArrowAxis::Axis() const {
    using Platform::KeyCode;
    // Each component is set on its own: Right and Up together give (1, 1), which is not scaled to
    // length 1.
    Engine::Vector2 axis{0.0f};
    if (Held(KeyCode::RightArrow)) axis.x = 1.0f;
    else if (Held(KeyCode::LeftArrow)) axis.x = -1.0f;
    if (Held(KeyCode::UpArrow)) axis.y = 1.0f;
    else if (Held(KeyCode::DownArrow)) axis.y = -1.0f;
    return axis;
}

} // namespace ZUNT::VR
