#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/core/camera/CameraInputRig.h"
#include "framework/core/scene/PersistentSingletonComponent.h"
#include "framework/interaction/input/InputBindings.h"
#include "framework/interaction/input/InputMode.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

class MotionControllerContainer;
class KeyboardContainer;
class GamepadContainer;
class CustomInputBindings;

/// The run-long input hub. Its own transform is the input rig root under which
/// the device containers sit; it owns the logical bindings, decides each frame
/// which kind of device counts (InputMode) and tells listeners when that
/// changes. The camera rig mirrors its placements onto it (CameraInputRig).
class InputManager : public PersistentSingletonComponent<InputManager>, public CameraInputRig {
public:
    using OnInputModeSwitchedDelegate = std::function<void(InputMode currentInputMode)>;

    static constexpr float MAX_VIBRATION_INTENSITY = 1000.0f;
    static constexpr const char* INPUT_DEVICE_TEMPLATE_FORMAT = "Prefabs/InputDevices/{0}InputDevice";

    /// Installs this world's hooks for the lower layer: the camera rig's input
    /// rig provider and the scene root's input hooks. Call once per world
    /// before the first scene loads; the hub itself is created on first use.
    static void InstallHooks(Engine::World& world);
    /// Registers the hub's own template (with the gamepad and null-device
    /// templates set) and the Daydream device template, unless already there.
    static void RegisterTemplates(Engine::World& world);
    static constexpr const char* NULL_DEVICE_NAME = "NullInputDevice";

    // --- template data -------------------------------------------------------------
    /// Instantiated as the gamepad container; without one a bare GamepadContainer object is made.
    std::shared_ptr<const Engine::TemplateAsset> gamepadTemplate;
    /// The controller container used when the stored type has no device template.
    std::shared_ptr<const Engine::TemplateAsset> nullDeviceTemplate;

    // --- state -------------------------------------------------------------------------
    Engine::Ref<MotionControllerContainer> motionControl;
    Engine::Ref<KeyboardContainer> keyboard;
    Engine::Ref<GamepadContainer> gamepad;
    /// Replaced by a new object whenever the containers are (re)built; null before Initialize.
    std::shared_ptr<InputBindings> inputBindings;
    bool initialized = false;
    InputMode inputMode = InputMode::MotionController;
    bool inputModeLocked = false;
    bool inputModeLockedGlobally = false;
    InputMode lockedInputMode = InputMode::MotionController;
    bool vibrationEnabled = true;

    // --- properties ---------------------------------------------------------------------
    InputMode GetInputMode() const { return inputMode; }
    InputMode LockedInputMode() const { return lockedInputMode; }
    bool VibrationEnabled() const { return vibrationEnabled; }
    /// The input rig root.
    Engine::Transform& CacheTransform() const { return GetTransform(); }
    /// The keyboard container's, else the controller container's: some button is in its Pressed frame.
    bool AnyButtonPressed() const;
    MotionControllerContainer* MotionControl() const { return motionControl.Get(); }
    /// The right controller's inputs that the standard bindings use (all null without a container).
    InputBindings::StandardInputs RightControllerInputs() const;

    // --- operations --------------------------------------------------------------------
    /// Builds the containers and bindings, the first time in a run.
    void Initialize();
    /// Replaces the controller container and the bindings (custom bindings are dropped).
    void ChangeMotionControllerContainer(MotionControllerType newInputDeviceType);
    bool IsGamepadAvailable() const { return false; }
    /// A controller container exists and both its controllers are ready.
    bool IsMotionControllerAvailableAnd() const;

    /// Holds the handler once, at the end of the list; `key` identifies it (usually the owner).
    void RegisterOnInputModeSwitched(const void* key, OnInputModeSwitchedDelegate onInputModeSwitched);
    void UnregisterOnInputModeSwitched(const void* key);
    std::size_t InputModeHandlerCount() const { return onInputModeSwitched.size(); }

    void RegisterCustomInputBindings(CustomInputBindings& customInputBindings);

    void LockInputMode(InputMode lockedInputMode, bool lockGlobally);
    void UnlockInputMode(bool unlockGlobally);

    void SetVibrationEnabled(bool enabled) { vibrationEnabled = enabled; }
    /// Both controllers, in MotionController mode only.
    void Vibrate(float secs, float intensity);

    // --- the input rig (CameraInputRig) ---------------------------------------------------
    bool IsInitialized() const override { return initialized; }
    void SnapToAnchor(Engine::Transform& anchorTransform, bool matchRotation) override;
    void SnapToPosition(const Engine::Vector3& position) override;
    void SnapToRotation(const Engine::Quaternion& rotation) override;
    void ResetTransform() override;
    void ApplyEyeLevelOffset() override;
    void ApplyHorizontalOffset() override;
    void Calibrate();

    /// After every single-mode load: drops the handlers, hides the pointers,
    /// relaxes the hands and clears the custom bindings.
    void OnSceneLoaded();

protected:
    void OnCreate() override;
    void Tick() override;

private:
    struct Handler {
        const void* key;
        OnInputModeSwitchedDelegate handler;
    };
    std::vector<Handler> onInputModeSwitched;

    void CreateGamepad();
    void CreateMotionControllerContainer(MotionControllerType inputDeviceType);
    void CreateKeyboardContainer();
    void NotifyInputModeSwitched(InputMode mode);
    Engine::Routine InputModeSwitchRoutine(InputMode inputMode);
};

} // namespace ZUNT::VR
