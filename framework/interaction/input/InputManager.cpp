/*
 * Runs the input hub: it builds the gamepad, controller and keyboard containers under its own
 * transform, polls for pressed buttons each tick to choose the input mode, then ticks the
 * bindings. InstallHooks comes first for a world, and Initialize then builds the devices; until
 * that is done Tick returns at once. On a mode change the listeners hear the target immediately,
 * while inputMode passes through SwitchBuffer before it gets there. A scene load keeps the devices
 * but drops listeners and custom bindings. Device calls go through InputDevices, so a missing
 * container simply means no input.
 */
#include "framework/interaction/input/InputManager.h"

#include <algorithm>
#include <string>

#include "framework/core/camera/CameraManager.h"
#include "framework/core/Debug.h"
#include "framework/core/OptionsPlayerPrefs.h"
#include "framework/core/scene/SceneLoader.h"
#include "framework/core/Utils.h"
#include "framework/core/camera/VRCamera.h"
#include "framework/core/scene/VRSceneInputHooks.h"
#include "framework/interaction/input/CustomInputBindings.h"
#include "framework/interaction/input/InputDevices.h"
#include "framework/interaction/controller/DaydreamController.h"
#include "framework/interaction/input/DaydreamControllerContainer.h"
#include "framework/interaction/input/GamepadContainer.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "framework/interaction/controller/MotionControllerHand.h"
#include "framework/interaction/controller/MotionControllerHandTemplates.h"
#include "framework/interaction/controller/MotionControllerPointer.h"
#include "framework/interaction/controller/NullMotionController.h"
#include "framework/interaction/controller/MotionControllerHandManager.h"
#include "platform/engine/Format.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace ZUNT::VR {

namespace {

/// A controller container with its two controllers, wired while inactive so
/// the container's and the controllers' creation find them. With hands, each
/// controller wears its side's hand template by default.
template <class Container, class Controller>
Engine::SceneObject* BuildDevice(Engine::World& world, const char* name, bool withHands) {
    Engine::SceneObject* root = world.CreateObject(name);
    // MotionControllerContainer::OnCreate hands out the hand types through left and right and
    // skips a null side, so both must be assigned before the object becomes active.
    root->SetActive(false);
    auto* container = root->AddComponent<Container>();
    auto makeController = [&](const char* objectName, HandType side) {
        auto* controller = world.CreateObject(objectName, root)->AddComponent<Controller>();
        // Without hands, as for the null device, defaultHandTemplate keeps whatever value the
        // controller class gives it.
        if (withHands)
            controller->defaultHandTemplate =
                world.resources.Load<Engine::TemplateAsset>(MotionControllerHandTemplates::PathOf(side));
        return controller;
    };
    container->left = makeController("LeftController", HandType::Left);
    container->right = makeController("RightController", HandType::Right);
    root->SetActive(true);
    return root;
}

// The asset gets no resource path: it is reached through the returned pointer, which the hub keeps
// in a member and passes to Instantiate.
std::shared_ptr<const Engine::TemplateAsset> MakeTemplate(Engine::TemplateBuilder builder) {
    auto asset = std::make_shared<Engine::TemplateAsset>();
    asset->builder = std::move(builder);
    return asset;
}

} // namespace

void InputManager::RegisterTemplates(Engine::World& world) {
    if (!world.resources.HasTemplate(MotionControllerPointer::TEMPLATE_PATH)) MotionControllerPointer::RegisterTemplate(world);
    MotionControllerHandTemplates::Register(world);
    // Gives "Prefabs/InputDevices/DaydreamInputDevice". CreateMotionControllerContainer builds its
    // lookup path from the same format and MotionControllerTypeName, so the word here must stay
    // equal to that enumerator's name; otherwise the lookup misses and the null device is used.
    const std::string daydream = Engine::TryFormat(INPUT_DEVICE_TEMPLATE_FORMAT, "Daydream").value_or(std::string());
    if (!world.resources.HasTemplate(daydream))
        world.resources.RegisterTemplate(daydream, [](Engine::World& w) {
            return BuildDevice<DaydreamControllerContainer, DaydreamController>(w, "DaydreamInputDevice", true);
        });
    const std::string hubPath = std::string(FIXED_TEMPLATE_PATH) + "InputManager";
    if (!world.resources.HasTemplate(hubPath))
        world.resources.RegisterTemplate(hubPath, [](Engine::World& w) {
            Engine::SceneObject* object = w.CreateObject("InputManager");
            // Inactive until both templates are set, so the hub does not start its life with only
            // part of its template data.
            object->SetActive(false);
            auto* hub = object->AddComponent<InputManager>();
            hub->nullDeviceTemplate = MakeTemplate([](Engine::World& ww) {
                return BuildDevice<MotionControllerContainer, NullMotionController>(ww, NULL_DEVICE_NAME, false);
            });
            hub->gamepadTemplate = MakeTemplate([](Engine::World& ww) {
                Engine::SceneObject* pad = ww.CreateObject("GamepadContainer");
                pad->AddComponent<GamepadContainer>();
                return pad;
            });
            object->SetActive(true);
            return object;
        });
}

void InputManager::InstallHooks(Engine::World& world) {
    RegisterTemplates(world);
    // The provider looks the hub up on each call instead of capturing a pointer, so installing the
    // hooks does not need a hub to exist yet.
    CameraInputRig::SetProvider(world, []() -> CameraInputRig* { return InputManager::Instance(); });

    VRSceneInputHooks& hooks = VRSceneInputHooks::Of(world);
    hooks.initializeInput = [] {
        if (InputManager* hub = InputManager::Instance()) hub->Initialize();
    };
    hooks.showHand = [](VRSceneInputHooks::Hand which) {
        InputManager* hub = InputManager::Instance();
        // A missing hub becomes a null container, for which Left and Right answer null, and
        // ShowHand ignores that. The hook therefore needs no further checks.
        MotionControllerContainer* container = hub ? hub->motionControl.Get() : nullptr;
        InputDevices::ShowHand(which == VRSceneInputHooks::Hand::Right ? InputDevices::Right(container)
                                                                       : InputDevices::Left(container));
    };
    // A plain search: a scene without a hand manager must not get one.
    hooks.initializeCustomHands = [] {
        Engine::World* current = Engine::World::Current();
        if (!current) return;
        if (MotionControllerHandManager* hands = current->FindObjectOfType<MotionControllerHandManager>())
            hands->InitializeCustomHands();
    };
}

void InputManager::OnCreate() {
    // Ties the per-scene reset to the loader. Without a loader at this moment nothing is
    // subscribed, and this method does not try again later.
    if (SceneLoader* loader = SceneLoader::Instance()) loader->AddOnSceneLoadedDelegate(this, &InputManager::OnSceneLoaded);
}

bool InputManager::AnyButtonPressed() const {
    return InputDevices::AnyButtonPressed(keyboard.Get()) || InputDevices::AnyButtonPressed(motionControl.Get());
}

InputBindings::StandardInputs InputManager::RightControllerInputs() const {
    return InputDevices::StandardInputsOf(InputDevices::Right(motionControl.Get()));
}

// Safe to call repeatedly, since later calls return at the first line. The flag is set last, so
// that whoever sees IsInitialized() answer true also finds the containers built and inputBindings
// non-null.
void InputManager::Initialize() {
    if (initialized) return;
    CreateGamepad();
    // The stored number is cast without a range check. A value outside the enumeration, say 7,
    // gets an empty type name and so ends up with the null device.
    CreateMotionControllerContainer(static_cast<MotionControllerType>(OptionsPlayerPrefs::MotionControllerType()));
    CreateKeyboardContainer();
    inputBindings = std::make_shared<InputBindings>();
    initialized = true;
}

void InputManager::CreateGamepad() {
    DEBUG_LOG_INFO("Creating GamepadContainer");
    Engine::World& world = GetWorld();
    Engine::SceneObject* object = nullptr;
    if (gamepadTemplate) object = world.Instantiate(*gamepadTemplate);
    // False both when no template is set and when instantiating it gave null. In either case the
    // object made next is bare, and GamepadOn has to add the component.
    const bool fromTemplate = object != nullptr;
    if (!object) object = world.CreateObject("GamepadContainer");
    Utils::AttachChild(object->GetTransform(), GetTransform(), false);
    gamepad = InputDevices::GamepadOn(*object, !fromTemplate);
}

void InputManager::CreateMotionControllerContainer(MotionControllerType inputDeviceType) {
    const std::string typeName = MotionControllerTypeName(inputDeviceType);
    DEBUG_LOG_INFO("Instantiating MotionControllerContainer {0}", typeName);
    Engine::World& world = GetWorld();
    const std::string path = Engine::TryFormat(INPUT_DEVICE_TEMPLATE_FORMAT, typeName).value_or(std::string());
    Engine::SceneObject* object = nullptr;
    // Daydream finds the template registered above. SteamVR gives
    // "Prefabs/InputDevices/SteamVRInputDevice", and if nothing has registered that path the null
    // device takes its place. The empty name is ruled out first because it would still format to a
    // path, "Prefabs/InputDevices/InputDevice".
    if (!typeName.empty() && world.resources.HasTemplate(path)) object = world.Instantiate(path);
    else if (nullDeviceTemplate) object = world.Instantiate(*nullDeviceTemplate);
    if (!object) {
        // No device at all: the hub runs without controllers rather than fail every frame.
        DEBUG_LOG_ERROR("No input device template for {0}", typeName);
        motionControl = nullptr;
        return;
    }
    Utils::AttachChild(object->GetTransform(), GetTransform(), false);
    motionControl = InputDevices::ContainerOn(*object);
    if (!motionControl) DEBUG_LOG_ERROR("Input device template for {0} has no MotionControllerContainer", typeName);
}

void InputManager::CreateKeyboardContainer() {
    DEBUG_LOG_INFO("Creating KeyboardContainer");
    Engine::SceneObject* object = GetWorld().CreateObject("KeyboardContainer");
    Utils::AttachChild(object->GetTransform(), GetTransform(), false);
    keyboard = InputDevices::AddKeyboard(*object);
}

void InputManager::ChangeMotionControllerContainer(MotionControllerType newInputDeviceType) {
    // Anything that asks IsInitialized() during the swap is told no, because motionControl and the
    // bindings do not match each other until the end.
    initialized = false;
    Engine::Ref<Engine::SceneObject> previous;
    // Must be read before the create call, which overwrites motionControl; after that the old
    // object could no longer be reached through it. It stays null when there was no container, and
    // the destroy below is then skipped.
    previous = InputDevices::ObjectOf(motionControl.Get());
    CreateMotionControllerContainer(newInputDeviceType);
    if (Engine::SceneObject* old = previous.Get()) GetWorld().Destroy(old);
    // A new object rather than a reset of the old one: if a binding handler triggers this change,
    // Tick still holds the old bindings and can finish running them.
    inputBindings = std::make_shared<InputBindings>();
    initialized = true;
}

bool InputManager::IsMotionControllerAvailableAnd() const {
    return InputDevices::IsAvailable(motionControl.Get());
}

void InputManager::RegisterOnInputModeSwitched(const void* key, OnInputModeSwitchedDelegate handler) {
    UnregisterOnInputModeSwitched(key);
    // An empty handler just removes the key's earlier entry. Keeping it out of the list matters,
    // because calling an empty std::function throws.
    if (handler) onInputModeSwitched.push_back({key, std::move(handler)});
}

void InputManager::UnregisterOnInputModeSwitched(const void* key) {
    std::erase_if(onInputModeSwitched, [key](const Handler& h) { return h.key == key; });
}

void InputManager::NotifyInputModeSwitched(InputMode mode) {
    // A copy: a handler may register or unregister others while the list runs.
    const std::vector<Handler> handlers = onInputModeSwitched;
    // A handler that an earlier one unregisters is still called in this round, so its owner must
    // stay alive until the round ends. One registered during the round first hears of the next
    // switch.
    for (const Handler& h : handlers) h.handler(mode);
}

// Spreads the switch over two frames: inputMode is SwitchBuffer until the routine resumes on the
// next frame, and only then takes the target value.
Engine::Routine InputManager::InputModeSwitchRoutine(InputMode target) {
    DEBUG_LOG_INFO("Switching InputMode to {0}", std::string(InputModeName(target)));
    inputMode = InputMode::SwitchBuffer;
    co_await Engine::NextFrame();
    inputMode = target;
}

void InputManager::Tick() {
    if (!initialized) return;
    // A lock stops only the detection of a new mode; the bindings below keep ticking.
    if (!inputModeLocked) {
        // The keyboard is asked first, so when both devices have a button pressed in one frame
        // Gamepad wins. The controller test hangs on this outer condition, so a pressed key also
        // holds off a switch to MotionController while the mode is already Gamepad.
        if (InputDevices::AnyButtonPressed(keyboard.Get())) {
            if (inputMode != InputMode::Gamepad) {
                // Listeners run before the routine starts, so one that reads GetInputMode() here
                // does not see the new mode yet and should use its argument.
                NotifyInputModeSwitched(InputMode::Gamepad);
                StartRoutine(InputModeSwitchRoutine(InputMode::Gamepad));
            }
        } else if (InputDevices::AnyButtonPressed(motionControl.Get()) && inputMode != InputMode::MotionController) {
            NotifyInputModeSwitched(InputMode::MotionController);
            StartRoutine(InputModeSwitchRoutine(InputMode::MotionController));
        }
    }
    // Hold the bindings for the call: a handler may rebuild them.
    if (const std::shared_ptr<InputBindings> bindings = inputBindings) bindings->Tick();
}

void InputManager::RegisterCustomInputBindings(CustomInputBindings& customInputBindings) {
    DEBUG_LOG_INFO("Registering CustomInputBindings {0}", customInputBindings.GetSceneObject()->Name());
    // Both maps die with this call, so SetCustomBindings has to take over their contents rather
    // than keep the pointers. Before Initialize there are no bindings to receive them and they are
    // discarded, so registration must come after it.
    InputBindings::ButtonBindingMap buttons;
    InputBindings::AxisBindingMap axes;
    customInputBindings.CreateButtonBindings(buttons);
    customInputBindings.CreateAxisBindings(axes);
    if (inputBindings) inputBindings->SetCustomBindings(&buttons, &axes);
}

void InputManager::LockInputMode(InputMode mode, bool lockGlobally) {
    // The first lock wins: a second call changes neither the mode nor the global flag, even if it
    // asks for a global lock.
    if (inputModeLocked) {
        DEBUG_LOG_INFO("InputMode has already been locked; ignoring subsequent lock call until unlock");
        return;
    }
    inputModeLocked = true;
    inputModeLockedGlobally = lockGlobally;
    // Unlocking does not reset this value, so it describes a lock only while inputModeLocked is
    // true.
    lockedInputMode = mode;
    DEBUG_LOG_INFO("Locking InputMode to {0}", std::string(InputModeName(mode)));
    // Locking to the mode already in force sets the flags but causes no notification and no
    // SwitchBuffer gap.
    if (mode == inputMode) return;
    NotifyInputModeSwitched(mode);
    StartRoutine(InputModeSwitchRoutine(mode));
}

// A global unlock releases either kind of lock, a plain one only a lock that is not global. After
// LockInputMode(Gamepad, true), UnlockInputMode(false) changes nothing and UnlockInputMode(true)
// releases it. The input mode itself stays as it is until Tick detects a press on the other
// device.
void InputManager::UnlockInputMode(bool unlockGlobally) {
    if (unlockGlobally) {
        inputModeLocked = false;
        inputModeLockedGlobally = false;
    } else if (!inputModeLockedGlobally) {
        inputModeLocked = false;
    }
}

void InputManager::Vibrate(float secs, float intensity) {
    // This also drops calls made during the SwitchBuffer gap; they are not kept for later.
    if (inputMode != InputMode::MotionController) return;
    InputDevices::VibrateBoth(motionControl.Get(), secs, intensity);
}

void InputManager::SnapToAnchor(Engine::Transform& anchorTransform, bool matchRotation) {
    Engine::Transform& root = GetTransform();
    root.SetPosition(anchorTransform.Position());
    if (matchRotation) root.SetRotation(anchorTransform.Rotation());
    // The offset goes into the container's local y, not into this root, and is assigned rather
    // than added, so repeating it after each move does not accumulate.
    ApplyEyeLevelOffset();
}

void InputManager::SnapToPosition(const Engine::Vector3& position) {
    GetTransform().SetPosition(position);
    ApplyEyeLevelOffset();
}

void InputManager::SnapToRotation(const Engine::Quaternion& rotation) { GetTransform().SetRotation(rotation); }

void InputManager::ResetTransform() {
    Engine::Transform& root = GetTransform();
    root.SetPosition(Engine::Vector3{0.0f});
    root.SetRotation(Engine::Quaternion{1.0f, 0.0f, 0.0f, 0.0f});
    ApplyEyeLevelOffset();
}

namespace {
// Looked up on each call, since the camera may appear after the hub. Null means that either the
// manager or its VR camera is absent.
VRCamera* CurrentVRCamera() {
    CameraManager* camera = CameraManager::Instance();
    return camera ? camera->VRCamera() : nullptr;
}
} // namespace

void InputManager::ApplyEyeLevelOffset() {
    // Before the camera exists there is no calibration to hand over.
    if (VRCamera* camera = CurrentVRCamera()) InputDevices::ApplyEyeLevelOffset(motionControl.Get(), camera->calibratedEyeLevelOffset);
}

void InputManager::ApplyHorizontalOffset() {
    if (VRCamera* camera = CurrentVRCamera())
        InputDevices::ApplyHorizontalOffset(motionControl.Get(), camera->calibratedHorizontalOffset);
}

void InputManager::Calibrate() {
    // Horizontal first, because the container takes that offset as its whole local position, y
    // included. With a horizontal offset of (0.2, 0, -0.1) and an eye level offset of -0.3 the
    // result is (0.2, -0.3, -0.1); in the reverse order y would end at 0.
    ApplyHorizontalOffset();
    ApplyEyeLevelOffset();
}

void InputManager::OnSceneLoaded() {
    // The hub outlives scenes, while a handler may belong to an object of the scene just left.
    // Listeners that survive a load must register again afterwards.
    onInputModeSwitched.clear();
    MotionController* left = InputDevices::Left(motionControl.Get());
    MotionController* right = InputDevices::Right(motionControl.Get());
    InputDevices::HidePointer(left);
    InputDevices::HidePointer(right);
    // Either controller may be null, and a controller may have no hand; HandOf answers null for a
    // null controller and the pose is skipped.
    for (MotionController* controller : {left, right})
        if (MotionControllerHand* hand = InputDevices::HandOf(controller)) hand->SetBasePose(MotionControllerHand::BASE_POSE_RELAXED);
    // The bindings object stays and loses just its custom part, so custom bindings registered
    // before this call have to be registered again.
    if (inputBindings) inputBindings->ClearCustomBindings();
}

} // namespace ZUNT::VR
