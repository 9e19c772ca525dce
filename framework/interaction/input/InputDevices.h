/*
 * Declares free functions over raw device pointers, so the result of one can go straight into
 * another: Left(container) may answer null, and HidePointer takes that null without a check in
 * between. The device classes are forward declared, which lets a caller pass them along without
 * their definitions. The calls that start from a scene object need a real one, as they take it by
 * reference, and hand back an Engine::Ref.
 */
#pragma once

#include <memory>

#include "framework/interaction/input/InputBindings.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/vr/Keyboard.h"

namespace Engine {
class SceneObject;
}

namespace ZUNT::VR {

class MotionController;
class MotionControllerContainer;
class MotionControllerHand;
class KeyboardContainer;
class GamepadContainer;
// With no underlying type named, a scoped enum is an int. The full definition must not name a
// different one, or the two declarations conflict.
enum class MotionControllerInputCode;

/// The few device calls the hub and the custom bindings make, in one place.
/// Every call accepts null and then does nothing or answers false / none.
namespace InputDevices {

MotionController* Left(MotionControllerContainer* container);
MotionController* Right(MotionControllerContainer* container);
bool AnyButtonPressed(MotionControllerContainer* container);
bool AnyButtonPressed(KeyboardContainer* keyboard);
bool IsAvailable(MotionControllerContainer* container);
void VibrateBoth(MotionControllerContainer* container, float secs, float intensity);
void ApplyEyeLevelOffset(MotionControllerContainer* container, float eyeLevelOffset);
void ApplyHorizontalOffset(MotionControllerContainer* container, const Engine::Vector3& horizontalOffset);
Engine::SceneObject* ObjectOf(MotionControllerContainer* container);
Engine::Ref<MotionControllerContainer> ContainerOn(Engine::SceneObject& object);
// The hub passes true for addWhenMissing just for a bare object it made itself; an object built
// from gamepadTemplate has to bring its own container.
Engine::Ref<GamepadContainer> GamepadOn(Engine::SceneObject& object, bool addWhenMissing);
Engine::Ref<KeyboardContainer> AddKeyboard(Engine::SceneObject& object);

std::shared_ptr<IControllerButton> Button(MotionController* controller, MotionControllerInputCode code);
std::shared_ptr<IControllerButton> KeyboardButton(KeyboardContainer* keyboard, Platform::KeyCode key);
InputBindings::StandardInputs StandardInputsOf(MotionController* controller);
void ShowHand(MotionController* controller);
void HidePointer(MotionController* controller);
MotionControllerHand* HandOf(MotionController* controller);

} // namespace InputDevices

} // namespace ZUNT::VR
