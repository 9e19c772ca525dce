/*
 * Tests the input hub: how it switches and locks modes, tells its handlers, survives scene loads,
 * moves the rig root and feeds controller presses into bindings. A mode change runs the handlers
 * first, then shows SwitchBuffer, and reaches the new mode once the next frame's hooks have run.
 * InputManagerTest works on a bare hub without device templates, and its tests fill in bindings or
 * flags by hand where they need them. InputManagerDeviceTest registers a scripted device template
 * before it initialises the hub, so a flag set on a fake button travels through the controller to
 * the bindings as the world steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/camera/CameraInputRig.h"
#include "framework/core/camera/CameraManager.h"
#include "framework/core/camera/CameraTemplates.h"
#include "framework/core/scene/VRScene.h"
#include "framework/core/scene/SceneLoader.h"
#include "framework/core/scene/VRSceneInputHooks.h"
#include "framework/interaction/input/CustomInputBindings.h"
#include "framework/interaction/input/InputBindings.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/controller/MotionControllerButton.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "framework/interaction/input/InputManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

using namespace ZUNT::VR;
using Engine::ConsoleCapture;
using Engine::LogSeverity;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::World;

namespace {

// A quaternion and its negation describe the same rotation, hence the absolute value. The dot
// product is the cosine of half the angle between the two, so 0.9999 accepts rotations up to about
// 1.6 degrees apart.
bool SameRotation(const Quaternion& a, const Quaternion& b) { return std::abs(glm::dot(a, b)) > 0.9999f; }

/// Records the hub's input mode as every frame's per-frame hooks see it.
class ModeProbe : public Engine::Component {
public:
    std::vector<InputMode> seen;

protected:
    // Adds one entry per frame, so after a clear the index into seen is the number of frames since
    // then.
    void Tick() override { seen.push_back(InputManager::Instance()->GetInputMode()); }
};

class PlainScene : public VRScene<PlainScene> {};

class InputManagerTest : public ::testing::Test {
protected:
    // Two nearly empty scenes are enough to load B over A and see what the hub keeps and what it
    // drops.
    InputManagerTest() {
        world.RegisterScene("A", [](World& w) { w.CreateObject("RootA"); });
        world.RegisterScene("B", [](World& w) { w.CreateObject("RootB"); });
        world.LoadScene("A");
        hub = InputManager::Instance();
    }

    /// A handler that records the mode it is given and the mode the hub reads meanwhile.
    void Listen(const void* key, std::string name) {
        // The key serves purely as an identity. Tests pass the address of a local variable, and
        // the same address later replaces or removes the entry.
        hub->RegisterOnInputModeSwitched(key, [this, name = std::move(name)](InputMode mode) {
            calls.push_back(name);
            given.push_back(mode);
            readWhileCalled.push_back(hub->GetInputMode());
        });
    }

    World world;
    // Declared after world, because members are built in this order and destroyed in reverse: the
    // capture is bound to the world's console and has to go first.
    ConsoleCapture capture{world.console};
    InputManager* hub = nullptr;
    std::vector<std::string> calls;
    std::vector<InputMode> given, readWhileCalled;
};

TEST_F(InputManagerTest, ALockSwitchesThroughOneBufferFrameAfterTellingTheHandlers) {
    auto* probe = world.CreateObject("Probe")->AddComponent<ModeProbe>();
    world.Step();
    // Drops the warm-up frame, so that seen[0] is the first frame after the lock.
    probe->seen.clear();
    int a = 0;
    Listen(&a, "a");

    hub->LockInputMode(InputMode::Gamepad, false);
    ASSERT_EQ(given, std::vector<InputMode>{InputMode::Gamepad});
    EXPECT_EQ(readWhileCalled, std::vector<InputMode>{InputMode::MotionController}) << "handlers run before the switch";
    EXPECT_EQ(hub->GetInputMode(), InputMode::SwitchBuffer);
    // The locked mode already names the target while GetInputMode still reports the buffer, so the
    // two differ for a while after a lock.
    EXPECT_EQ(hub->LockedInputMode(), InputMode::Gamepad);

    world.Step();
    world.Step();
    // One entry per step: the first frame's hooks run before the hub leaves the buffer, the second
    // frame's run after it.
    ASSERT_EQ(probe->seen.size(), 2u);
    EXPECT_EQ(probe->seen[0], InputMode::SwitchBuffer) << "the next frame's per-frame hooks still see the buffer";
    EXPECT_EQ(probe->seen[1], InputMode::Gamepad);
    EXPECT_EQ(hub->GetInputMode(), InputMode::Gamepad);
}

TEST_F(InputManagerTest, LockingToTheCurrentModeHoldsItWithoutTellingAnyone) {
    int a = 0;
    Listen(&a, "a");
    // The target equals the current mode, so there is no switch to announce and no buffer frame.
    // The lock flag is set all the same.
    hub->LockInputMode(InputMode::MotionController, false);
    EXPECT_TRUE(hub->inputModeLocked);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(hub->GetInputMode(), InputMode::MotionController);
}

TEST_F(InputManagerTest, ASecondLockIsIgnoredAndAGlobalLockNeedsAGlobalUnlock) {
    hub->LockInputMode(InputMode::MotionController, true);
    // The first lock wins: this request changes neither the locked mode nor the global scope, and
    // it does not start a switch.
    hub->LockInputMode(InputMode::Gamepad, false);
    EXPECT_EQ(hub->LockedInputMode(), InputMode::MotionController);
    EXPECT_TRUE(hub->inputModeLockedGlobally);
    EXPECT_EQ(hub->GetInputMode(), InputMode::MotionController);

    hub->UnlockInputMode(false);
    EXPECT_TRUE(hub->inputModeLocked) << "a local unlock leaves a global lock";
    hub->UnlockInputMode(true);
    EXPECT_FALSE(hub->inputModeLocked);
    EXPECT_FALSE(hub->inputModeLockedGlobally);

    // Locking starts a switch, and unlocking before the next frame clears the flag without undoing
    // it. The hub therefore stays in SwitchBuffer instead of returning to MotionController.
    hub->LockInputMode(InputMode::Gamepad, false);
    hub->UnlockInputMode(false);
    EXPECT_FALSE(hub->inputModeLocked);
    EXPECT_EQ(hub->GetInputMode(), InputMode::SwitchBuffer) << "unlocking never changes the mode";
}

TEST_F(InputManagerTest, AHandlerRegisteredTwiceIsHeldOnceAtTheEnd) {
    int a = 0, b = 0;
    Listen(&a, "a");
    Listen(&b, "b");
    // Registering a key again removes the old entry and appends the new one: a, b, a leaves b, a.
    // Each handler still runs once.
    Listen(&a, "a");
    EXPECT_EQ(hub->InputModeHandlerCount(), 2u);
    hub->LockInputMode(InputMode::Gamepad, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));

    hub->UnregisterOnInputModeSwitched(&b);
    // Removing a key that is already gone has no effect, so the count stays at 1 for the remaining
    // handler.
    hub->UnregisterOnInputModeSwitched(&b);
    EXPECT_EQ(hub->InputModeHandlerCount(), 1u);
}

TEST_F(InputManagerTest, AHandlerMayUnregisterItselfWhileTheListRuns) {
    int a = 0, b = 0;
    hub->RegisterOnInputModeSwitched(&a, [this, &a](InputMode) {
        calls.push_back("a");
        // Removes an entry from the list that is being run. The handler after it must still get
        // its call, which a plain walk over a shrinking list could skip.
        hub->UnregisterOnInputModeSwitched(&a);
    });
    Listen(&b, "b");
    hub->LockInputMode(InputMode::Gamepad, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(hub->InputModeHandlerCount(), 1u);
}

TEST_F(InputManagerTest, ASingleLoadDropsHandlersAndCustomBindings) {
    // The hub is not initialised in this test, so it has no bindings until they are put in by
    // hand.
    hub->inputBindings = std::make_shared<InputBindings>(InputBindings::StandardInputs{});
    InputBindings::ButtonBindingMap buttons{{"Reel", std::make_shared<ButtonBinding>()}};
    hub->inputBindings->SetCustomBindings(&buttons, nullptr);
    int a = 0;
    Listen(&a, "a");

    SceneLoader::Instance()->LoadScene("B");
    EXPECT_EQ(hub->InputModeHandlerCount(), 0u);
    // The bindings object itself is still there after the load. What the load removes is the
    // custom entry inside it.
    EXPECT_EQ(hub->inputBindings->CustomButton("Reel"), nullptr);
    EXPECT_EQ(InputManager::Instance(), hub) << "the hub lives across loads";
}

TEST_F(InputManagerTest, PlacementsMoveTheRigRoot) {
    Engine::SceneObject* anchor = world.CreateObject("Anchor");
    const Quaternion turned = Engine::Math::Euler(0.0f, 90.0f, 0.0f);
    anchor->GetTransform().SetPosition(Vector3{1.0f, 2.0f, 3.0f});
    anchor->GetTransform().SetRotation(turned);
    Engine::Transform& root = hub->CacheTransform();

    // With false the anchor gives its position alone: the root stays unrotated although the anchor
    // is turned by 90 degrees.
    hub->SnapToAnchor(anchor->GetTransform(), false);
    EXPECT_EQ(root.Position(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(SameRotation(root.Rotation(), Engine::IdentityRotation()));
    hub->SnapToAnchor(anchor->GetTransform(), true);
    EXPECT_TRUE(SameRotation(root.Rotation(), turned));

    hub->SnapToPosition(Vector3{-4.0f, 0.0f, 5.0f});
    EXPECT_EQ(root.Position(), Vector3(-4.0f, 0.0f, 5.0f));
    // Position and rotation are placed independently, so the position set above has to survive
    // this call.
    hub->SnapToRotation(Engine::IdentityRotation());
    EXPECT_TRUE(SameRotation(root.Rotation(), Engine::IdentityRotation()));
    EXPECT_EQ(root.Position(), Vector3(-4.0f, 0.0f, 5.0f));

    // Turns the root first, so that the reset has a rotation to undo as well as a position.
    hub->SnapToRotation(turned);
    hub->ResetTransform();
    EXPECT_EQ(root.Position(), Vector3(0.0f));
    EXPECT_TRUE(SameRotation(root.Rotation(), Engine::IdentityRotation()));
}

TEST_F(InputManagerTest, InstalledHooksReachTheHubAndInitialiseItOnce) {
    InputManager::InstallHooks(world);
    // The cast turns the hub pointer into its CameraInputRig base, so both sides are compared as
    // the same pointer type.
    EXPECT_EQ(CameraInputRig::Of(world), static_cast<CameraInputRig*>(hub));
    EXPECT_FALSE(CameraInputRig::Of(world)->IsInitialized());

    VRSceneInputHooks::Of(world).initializeInput();
    ASSERT_TRUE(hub->initialized);
    ASSERT_NE(hub->motionControl.Get(), nullptr) << "the stored default, Daydream, has a device template";
    EXPECT_NE(hub->motionControl->right.Get(), nullptr);
    EXPECT_NE(hub->gamepad.Get(), nullptr);
    EXPECT_EQ(capture.Count(LogSeverity::Error), 0);
    // Kept to compare after the next scene load: the same pointer then proves that a second
    // initialisation did not build new bindings.
    const std::shared_ptr<InputBindings> first = hub->inputBindings;
    ASSERT_NE(first, nullptr);
    Engine::Transform* keyboard = hub->CacheTransform().Find("KeyboardContainer");
    ASSERT_NE(keyboard, nullptr) << "the keyboard container sits under the rig root";
    EXPECT_EQ(keyboard->LocalPosition(), Vector3(0.0f));

    SceneLoader::Instance()->LoadScene("B");
    VRSceneInputHooks::Of(world).initializeInput();
    EXPECT_EQ(hub->inputBindings, first) << "a later scene's Initialize keeps the bindings";
    // This hook may be empty, so it is tested before the call. No expectation follows; the call
    // merely has to return.
    if (VRSceneInputHooks::Of(world).showHand) VRSceneInputHooks::Of(world).showHand(VRSceneInputHooks::Hand::Left);
}

TEST_F(InputManagerTest, ChangingTheContainerRebuildsTheBindingsButKeepsHandlersAndLock) {
    hub->Initialize();
    ASSERT_TRUE(hub->initialized);
    InputBindings::ButtonBindingMap buttons{{"Reel", std::make_shared<ButtonBinding>()}};
    hub->inputBindings->SetCustomBindings(&buttons, nullptr);
    // Holding the old bindings keeps them alive, so the new object cannot be given the same
    // address and the inequality below means something.
    const std::shared_ptr<InputBindings> before = hub->inputBindings;
    int a = 0;
    Listen(&a, "a");
    hub->LockInputMode(InputMode::MotionController, true);
    // Errors logged during Initialize would otherwise count towards the single error expected from
    // the container change.
    capture.Clear();

    hub->ChangeMotionControllerContainer(MotionControllerType::SteamVR);
    EXPECT_TRUE(hub->initialized);
    ASSERT_NE(hub->inputBindings, nullptr);
    EXPECT_NE(hub->inputBindings, before);
    // The custom button lived in the old bindings and is not carried over, so it has to be set
    // again after a container change. Handlers and the lock belong to the hub and stay.
    EXPECT_EQ(hub->inputBindings->CustomButton("Reel"), nullptr);
    EXPECT_EQ(hub->InputModeHandlerCount(), 1u);
    EXPECT_TRUE(hub->inputModeLockedGlobally);
    // Without any device template the hub says so and runs without controllers.
    EXPECT_EQ(capture.Count(LogSeverity::Error, "[InputManager] No input device template for SteamVR"), 1);
    // Steps the rebuilt bindings with no controllers behind them, which must leave the confirm
    // button at None.
    world.Step();
    EXPECT_EQ(hub->inputBindings->confirmButton.state, ButtonBinding::State::None);
}

TEST_F(InputManagerTest, TheSceneRootBringsUpTheHubAndTheCameraRigMovesIt) {
    CameraTemplates::Register(world);
    // The hooks go in before the load, so that they are in place when the scene root comes up and
    // starts the hub.
    InputManager::InstallHooks(world);
    world.RegisterScene("Root", [](World& w) {
        Engine::SceneObject* anchor = w.CreateObject("Anchor");
        anchor->GetTransform().SetPosition(Vector3{2.0f, 0.0f, -3.0f});
        // The root refers to an anchor created in the same scene. Its position (2, 0, -3) goes to
        // the camera first and from there to the hub's rig root.
        w.CreateObject("Root")->AddComponent<PlainScene>()->initialCameraAnchor = &anchor->GetTransform();
    });
    SceneLoader::Instance()->LoadScene("Root");
    world.Step();
    EXPECT_TRUE(hub->initialized);
    EXPECT_EQ(hub->CacheTransform().Position(), Vector3(2.0f, 0.0f, -3.0f)) << "the rig follows the camera to the anchor";

    // Just the camera is moved here. The hub's root has to show the same pose at once, with no
    // step in between.
    CameraManager::Instance()->SnapToPosition(Vector3{5.0f, 0.0f, 1.0f});
    EXPECT_EQ(hub->CacheTransform().Position(), Vector3(5.0f, 0.0f, 1.0f));
    const Quaternion turned = Engine::Math::Euler(0.0f, 45.0f, 0.0f);
    CameraManager::Instance()->SnapToRotation(turned);
    EXPECT_TRUE(SameRotation(hub->CacheTransform().Rotation(), turned));
}

TEST_F(InputManagerTest, BindingsStepOnlyOnceInitialised) {
    hub->inputBindings = std::make_shared<InputBindings>(InputBindings::StandardInputs{});
    // Force a non-None state: without initialisation the hub must not step it back.
    hub->inputBindings->confirmButton.state = ButtonBinding::State::Holding;
    world.Step();
    EXPECT_EQ(hub->inputBindings->confirmButton.state, ButtonBinding::State::Holding);
    // Sets the flag directly instead of calling Initialize, so the bindings made above stay in
    // place. With no inputs behind them, one step then takes Holding to None.
    hub->initialized = true;
    world.Step();
    EXPECT_EQ(hub->inputBindings->confirmButton.state, ButtonBinding::State::None);
}

/// A controller button driven by a flag the test sets.
class ScriptedButton : public MotionControllerButton {
public:
    using MotionControllerButton::MotionControllerButton;
    // wasDown is the state at the controller's last update, and a press or release is the
    // difference between the two. Setting down gives InputDown until wasDown catches up; clearing
    // it gives InputUp in the same way.
    bool down = false, wasDown = false;
    bool InputDown() override { return down && !wasDown; }
    bool Input() override { return down; }
    bool InputUp() override { return !down && wasDown; }
};

// A controller that is always ready and has two scripted buttons. Tests set the down flag on a
// button, and UpdateInput turns it into press, hold and release.
class ScriptedController : public MotionController {
public:
    std::shared_ptr<ScriptedButton> click, app;
    bool IsControllerReady() override { return true; }
    void OnAwake() override {
        click = std::make_shared<ScriptedButton>(MotionControllerInputCode::Touchpad1);
        app = std::make_shared<ScriptedButton>(MotionControllerInputCode::ApplicationMenu);
        MapButton(click);
        MapButton(app);
    }
    void UpdateInput() override {
        for (const auto& b : {click, app}) {
            // Tick has to come before wasDown is updated. The other way round, both flags would be
            // equal at each Tick and no press or release would be seen.
            b->Tick(GetWorld().time.unscaledDeltaTime);
            b->wasDown = b->down;
        }
    }
};

// Fixture with a scripted controller in each hand, so that a press takes the whole path from
// button through controller and hub to binding.
class InputManagerDeviceTest : public ::testing::Test {
protected:
    InputManagerDeviceTest() {
        // Registered before Initialize, which is when the hub looks for the template of its stored
        // default device. Without it the hub would run without controllers.
        world.resources.RegisterTemplate("Prefabs/InputDevices/DaydreamInputDevice", [](World& w) {
            Engine::SceneObject* root = w.CreateObject("TestInputDevice");
            // Stays inactive until both hands are assigned, so the container first becomes active
            // with left and right already set.
            root->SetActive(false);
            auto* container = root->AddComponent<MotionControllerContainer>();
            container->left = w.CreateObject("Left", root)->AddComponent<ScriptedController>();
            container->right = w.CreateObject("Right", root)->AddComponent<ScriptedController>();
            root->SetActive(true);
            return root;
        });
        world.RegisterScene("A", [](World& w) { w.CreateObject("RootA"); });
        world.LoadScene("A");
        hub = InputManager::Instance();
        hub->Initialize();
    }
    // The cast holds because the template puts a ScriptedController in both slots. The call needs
    // a living motionControl, so it must not be used after the container is destroyed.
    ScriptedController& Right() { return static_cast<ScriptedController&>(*hub->motionControl->right.Get()); }
    ScriptedController& Left() { return static_cast<ScriptedController&>(*hub->motionControl->left.Get()); }

    World world;
    Engine::ConsoleCapture capture{world.console};
    InputManager* hub = nullptr;
};

TEST_F(InputManagerDeviceTest, ControllerPressInGamepadModeSwitchesWithoutReachingTheBinding) {
    ASSERT_NE(hub->motionControl.Get(), nullptr);
    // Writes the mode directly, which skips the handlers and the buffer frame that a lock would go
    // through.
    hub->inputMode = InputMode::Gamepad;
    std::vector<InputMode> told;
    hub->RegisterOnInputModeSwitched(&told, [&told](InputMode m) { told.push_back(m); });

    Right().click->down = true;
    world.Step();
    // The hub may tick before or after the controllers; it sees the press this frame or the next.
    if (told.empty()) world.Step();
    EXPECT_EQ(told, std::vector<InputMode>{InputMode::MotionController});
    EXPECT_EQ(hub->GetInputMode(), InputMode::SwitchBuffer);
    // The press is used up by the mode switch: the confirm binding must not see it in the buffer
    // frame, nor in the first frame of the new mode.
    EXPECT_EQ(hub->inputBindings->confirmButton.state, ButtonBinding::State::None);
    world.Step();
    EXPECT_EQ(hub->GetInputMode(), InputMode::MotionController);
    EXPECT_EQ(hub->inputBindings->confirmButton.state, ButtonBinding::State::None) << "the switching press is not reported";

    // The button has to be released and pressed again, because the press that caused the switch is
    // never reported as a confirm.
    Right().click->down = false;
    world.Step();
    Right().click->down = true;
    world.Step();
    // A second step covers either tick order of hub and controllers. The binding may then be one
    // frame into the press or already holding, so both are accepted.
    world.Step();
    EXPECT_TRUE(hub->inputBindings->confirmButton.Pressed() || hub->inputBindings->confirmButton.Holding());
    EXPECT_TRUE(hub->inputBindings->rightConfirmButton.Pressed() || hub->inputBindings->rightConfirmButton.Holding());
    EXPECT_EQ(hub->inputBindings->leftConfirmButton.state, ButtonBinding::State::None);
}

TEST_F(InputManagerDeviceTest, BothHandsCustomBindingHoldsWhileEitherClicks) {
    CustomInputBindings::Button both;
    both.name = "Both";
    // One entry for both hands expands into two buttons, one per controller, which is why the
    // binding is expected to hold two.
    both.motionControllerInputCodes.push_back({CustomInputBindings::Button::MotionControllerInputCodeSpec::Hand::Both,
                                               MotionControllerInputCode::Touchpad1});
    auto* custom = world.CreateObject("Custom")->AddComponent<CustomInputBindings>();
    custom->buttons.push_back(both);
    // Gives the component a frame to hand its buttons to the hub. The lookup by name comes after
    // that.
    world.Step();
    const auto binding = hub->inputBindings->CustomButton("Both");
    ASSERT_NE(binding, nullptr);
    ASSERT_TRUE(binding->buttons.has_value());
    EXPECT_EQ(binding->buttons->size(), 2u);
    Left().click->down = true;
    // Three frames leave room for the press frame and a possible one-frame delay between
    // controller and hub before Holding is expected.
    world.RunFrames(3);
    EXPECT_TRUE(binding->Holding());
}

TEST_F(InputManagerDeviceTest, ADestroyedContainerLeavesTheBindingsReadingNothing) {
    Right().click->down = true;
    world.RunFrames(3);
    EXPECT_TRUE(hub->inputBindings->confirmButton.Holding());
    // Holds the mode, so that the None expected below comes from the lost controllers and not from
    // a mode switch.
    hub->inputModeLocked = true;
    world.Destroy(hub->motionControl->GetSceneObject());
    world.RunFrames(2);
    EXPECT_EQ(hub->inputBindings->confirmButton.state, ButtonBinding::State::None);
    // The hold built up before the destruction must be gone too: even a required time of zero is
    // no longer met.
    EXPECT_FALSE(hub->inputBindings->confirmButton.HeldFor(0.0f));
}

} // namespace
