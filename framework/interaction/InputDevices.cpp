/*
 * Puts free functions between callers and the device classes, so that callers handle only pointers
 * and refs and may pass null for a device that is not there. When the device headers exist, each
 * function checks its pointer and forwards to the object. Otherwise stubs with the same signatures
 * give the answers a null device would give, so callers need no build switch of their own. A
 * signature changed in one branch must change in the other too.
 */
#include "framework/interaction/InputDevices.h"

#if __has_include("framework/interaction/MotionControllerContainer.h") && \
    __has_include("framework/interaction/MotionController.h") &&          \
    __has_include("framework/interaction/KeyboardContainer.h") &&         \
    __has_include("framework/interaction/GamepadContainer.h")
// Defined only when all four headers are found; a single missing one selects the stubs for every
// function, including those whose own class is present.
#define ZUNT_VR_INPUT_DEVICES 1
#include "framework/interaction/GamepadContainer.h"
#include "framework/interaction/KeyboardContainer.h"
#include "framework/interaction/MotionController.h"
#include "framework/interaction/MotionControllerContainer.h"
#endif

#include "framework/interaction/MotionControllerHand.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::InputDevices {

#ifdef ZUNT_VR_INPUT_DEVICES

// Null has two causes here: no container, or a container whose left controller is not set. Callers
// can pass the result straight on to the functions below, which accept null.
MotionController* Left(MotionControllerContainer* container) { return container ? container->left.Get() : nullptr; }
MotionController* Right(MotionControllerContainer* container) { return container ? container->right.Get() : nullptr; }
// A missing device counts as nothing pressed, so results for several devices can be joined with a
// plain or.
bool AnyButtonPressed(MotionControllerContainer* container) { return container && container->AnyButtonPressed(); }
bool AnyButtonPressed(KeyboardContainer* keyboard) { return keyboard && keyboard->AnyButtonPressed(); }
bool IsAvailable(MotionControllerContainer* container) { return container && container->IsAvailable(); }
void VibrateBoth(MotionControllerContainer* container, float secs, float intensity) {
    if (container) container->VibrateBoth(secs, intensity);
}
void ApplyEyeLevelOffset(MotionControllerContainer* container, float eyeLevelOffset) {
    if (container) container->ApplyEyeLevelOffset(eyeLevelOffset);
}
void ApplyHorizontalOffset(MotionControllerContainer* container, const Engine::Vector3& horizontalOffset) {
    if (container) container->ApplyHorizontalOffset(horizontalOffset);
}
Engine::SceneObject* ObjectOf(MotionControllerContainer* container) { return container ? container->GetSceneObject() : nullptr; }
Engine::Ref<MotionControllerContainer> ContainerOn(Engine::SceneObject& object) { return object.GetComponent<MotionControllerContainer>(); }
// An object that already has a gamepad keeps it, so repeated calls with addWhenMissing add no
// second one. With the flag off, an object without a gamepad yields an empty ref.
Engine::Ref<GamepadContainer> GamepadOn(Engine::SceneObject& object, bool addWhenMissing) {
    GamepadContainer* gamepad = object.GetComponent<GamepadContainer>();
    if (!gamepad && addWhenMissing) gamepad = object.AddComponent<GamepadContainer>();
    return gamepad;
}
// Unlike GamepadOn, this does not look for an existing component first: each call asks for a new
// one, so call it once per object.
Engine::Ref<KeyboardContainer> AddKeyboard(Engine::SceneObject& object) { return object.AddComponent<KeyboardContainer>(); }

std::shared_ptr<IControllerButton> Button(MotionController* controller, MotionControllerInputCode code) {
    return controller ? controller->Button(code) : nullptr;
}
// Goes through AddButton rather than a lookup, so the call may change the container; it is not a
// pure query.
std::shared_ptr<IControllerButton> KeyboardButton(KeyboardContainer* keyboard, Platform::KeyCode key) {
    return keyboard ? keyboard->AddButton(key) : nullptr;
}
// Gathers what the standard bindings read from one controller. Touchpad1 is asked for twice, once
// as a button and once as a touchpad, since the two are separate inputs. Without a controller the
// fields keep their defaults.
InputBindings::StandardInputs StandardInputsOf(MotionController* controller) {
    InputBindings::StandardInputs inputs;
    if (!controller) return inputs;
    inputs.touchpadButton = controller->Button(MotionControllerInputCode::Touchpad1);
    inputs.applicationMenu = controller->Button(MotionControllerInputCode::ApplicationMenu);
    inputs.axis = controller->Axis(MotionControllerInputCode::Axis);
    inputs.touchpad = controller->Touchpad(MotionControllerInputCode::Touchpad1);
    return inputs;
}
void ShowHand(MotionController* controller) {
    if (controller) controller->ShowHand();
}
void HidePointer(MotionController* controller) {
    if (controller) controller->HidePointer();
}
MotionControllerHand* HandOf(MotionController* controller) { return controller ? controller->Hand() : nullptr; }

#else

// The device classes are not part of this build yet: the hub runs without devices.
MotionController* Left(MotionControllerContainer*) { return nullptr; }
MotionController* Right(MotionControllerContainer*) { return nullptr; }
bool AnyButtonPressed(MotionControllerContainer*) { return false; }
bool AnyButtonPressed(KeyboardContainer*) { return false; }
bool IsAvailable(MotionControllerContainer*) { return false; }
void VibrateBoth(MotionControllerContainer*, float, float) {}
void ApplyEyeLevelOffset(MotionControllerContainer*, float) {}
void ApplyHorizontalOffset(MotionControllerContainer*, const Engine::Vector3&) {}
Engine::SceneObject* ObjectOf(MotionControllerContainer*) { return nullptr; }
Engine::Ref<MotionControllerContainer> ContainerOn(Engine::SceneObject&) { return nullptr; }
// The flag is ignored: even with addWhenMissing set nothing is added, so callers must cope with an
// empty ref.
Engine::Ref<GamepadContainer> GamepadOn(Engine::SceneObject&, bool) { return nullptr; }
Engine::Ref<KeyboardContainer> AddKeyboard(Engine::SceneObject&) { return nullptr; }
std::shared_ptr<IControllerButton> Button(MotionController*, MotionControllerInputCode) { return nullptr; }
std::shared_ptr<IControllerButton> KeyboardButton(KeyboardContainer*, Platform::KeyCode) { return nullptr; }
// Equals what the full branch returns for a null controller: a default set of inputs.
InputBindings::StandardInputs StandardInputsOf(MotionController*) { return {}; }
void ShowHand(MotionController*) {}
void HidePointer(MotionController*) {}
MotionControllerHand* HandOf(MotionController*) { return nullptr; }

#endif

} // namespace ZUNT::VR::InputDevices
