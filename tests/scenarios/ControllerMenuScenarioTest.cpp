#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Layers.h"
#include "framework/core/scene/VRScene.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/controller/MotionControllerHand.h"
#include "framework/interaction/controller/MotionControllerHandTemplates.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "framework/interaction/ui/UI3DButton.h"
#include "framework/interaction/ui/UI3DGroup.h"
#include "framework/interaction/ui/UI3DSelectableCollider.h"
#include "framework/interaction/ui/UICanvasButton.h"
#include "framework/interaction/ui/UICanvasGroup.h"
#include "framework/interaction/ui/UICanvasPhysicalRaycaster.h"
#include "framework/interaction/ui/UICanvasWindow.h"
#include "framework/interaction/ui/UIManager.h"
#include "framework/interaction/ui/VRInputModule.h"
#include "game/Game.h"
#include "platform/engine/Console.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/vr/InputScript.h"
#include "platform/vr/VrService.h"

// The controller as the game ships it (the device and hand templates that
// RegisterGameContent installs), driven by a scripted timeline, working a
// menu scene: it points at a 3D button and clicks it, touches another 3D
// button and clicks it, which opens a canvas menu, then points at a canvas
// button there and clicks it.

namespace {

using namespace ZUNT::VR;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
namespace M = Engine::Math;

/// What the menu's controls report, in order.
struct MenuLog {
    std::vector<std::string> clicks;
};

class MenuScene : public VRScene<MenuScene> {
public:
    Engine::Ref<UI3DGroup> mainMenu;
    Engine::Ref<UICanvasGroup> optionsMenu;
    Engine::Ref<UI3DButton> play, options;
    Engine::Ref<UICanvasButton> back;

protected:
    void Initialize() override { UIManager::Instance()->ShowGroup(mainMenu.Get()); }
};

UI3DButton* MakeButton(Engine::World& world, SceneObject* group, const char* name, MenuLog& log) {
    SceneObject* o = world.CreateObject(name, group);
    o->SetActive(false);
    UI3DSelectableCollider* point = UI3DSelectableCollider::CreateChild(*o, UI3DSelectable::POINT_COLLIDER_NAME,
                                                                        Layers::UI3DPointableObject, {0.3f, 0.15f, 0.02f});
    UI3DSelectableCollider* hover = UI3DSelectableCollider::CreateChild(*o, UI3DSelectable::HOVER_COLLIDER_NAME,
                                                                        Layers::UI3DHoverableObject, {0.1f, 0.1f, 0.1f});
    auto* button = o->AddComponent<UI3DButton>();
    button->allowPointing = true;
    button->allowHovering = true;
    point->SetTargetSelectable(button);
    hover->SetTargetSelectable(button);
    button->OnClick.AddListener([&log, name] { log.clicks.push_back(name); });
    o->SetActive(true);
    return button;
}

void BuildMenuScene(Engine::World& world) {
    MenuLog& log = world.Value<MenuLog>();
    SceneObject* root = world.CreateObject("MenuScene");
    root->SetActive(false);
    auto* scene = root->AddComponent<MenuScene>();

    // The manager first and its event system after it, as a scene file may order them.
    SceneObject* ui = world.CreateObject("UIManager");
    ui->AddComponent<UIManager>();
    SceneObject* events = world.CreateObject("EventSystem", ui);
    events->AddComponent<Engine::UI::EventSystem>();
    events->AddComponent<VRInputModule>();

    SceneObject* main = world.CreateObject("MainMenu");
    main->SetActive(false);
    scene->play = MakeButton(world, main, "Play", log);
    scene->options = MakeButton(world, main, "Options", log);
    scene->mainMenu = main->AddComponent<UI3DGroup>();
    main->SetActive(true);

    // A world-space canvas of 800 x 600 units at 1/1000 scale, one window, one button in its middle.
    SceneObject* canvasObject = world.CreateObject("OptionsMenu");
    canvasObject->SetActive(false);
    auto* canvas = canvasObject->AddComponent<Engine::UI::Canvas>();
    canvas->GetRectTransform().SetSizeDelta({800.0f, 600.0f});
    canvasObject->GetTransform().SetLocalScale(Vector3(0.001f));
    canvasObject->AddComponent<UICanvasPhysicalRaycaster>();
    SceneObject* windowObject = world.CreateObject("OptionsWindow", canvasObject);
    Engine::UI::RectTransform::Require(*windowObject).SetSizeDelta({800.0f, 600.0f});
    auto* window = windowObject->AddComponent<UICanvasWindow>();
    SceneObject* backObject = world.CreateObject("Back", windowObject);
    backObject->AddComponent<Engine::UI::Image>()->GetRectTransform().SetSizeDelta({300.0f, 150.0f});
    scene->back = backObject->AddComponent<UICanvasButton>();
    scene->back->onClick.AddListener([&log] { log.clicks.push_back("Back"); });
    auto* group = canvasObject->AddComponent<UICanvasGroup>();
    group->allowPointing = true;
    group->defaultWindow = window;
    scene->optionsMenu = group;
    canvasObject->SetActive(true);

    // The touched button opens the canvas menu in place of the main one.
    Engine::Ref<UICanvasGroup> optionsMenu = group;
    scene->options->OnClick.AddListener([optionsMenu] { UIManager::Instance()->ShowGroup(optionsMenu.Get()); });

    root->SetActive(true);
}

constexpr float SECONDS_PER_FRAME = 1.0f / 60.0f;

class ControllerMenuScenario : public ::testing::Test {
protected:
    ControllerMenuScenario() {
        ZUNT::VR::Morv::RegisterGameContent(world);
        world.RegisterScene("MenuScene", BuildMenuScene);
        world.LoadScene("MenuScene");
        world.RunFrames(3);
        scene = MenuScene::Instance();
        MotionControllerContainer* container = InputManager::Instance()->MotionControl();
        right = container ? container->right.Get() : nullptr;
    }

    /// Where the right controller's ray starts and points once the controller is turned to `euler`,
    /// as the arm model places it (the controllers hang under their container).
    Engine::Ray RayAt(const Vector3& euler) {
        const Platform::ArmModel::Pose pose = Platform::VrService::Of(world).GetArmModel().PointerPose(
            M::Euler(euler), Platform::VrService::Of(world).GetHandedness());
        const Engine::Transform& container = *right->GetTransform().Parent();
        return Engine::Ray(container.TransformPoint(pose.position),
                           container.Rotation() * pose.rotation * Vector3(0.0f, 0.0f, 1.0f));
    }
    /// Where the worn hand's touch sphere is then.
    Vector3 HandAt(const Vector3& euler) {
        const Engine::Ray ray = RayAt(euler);
        return ray.origin + ray.direction * MotionControllerHandTemplates::TOUCH_SPHERE_FORWARD;
    }
    static void Face(SceneObject& object, const Vector3& position, const Vector3& forward) {
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetForward(forward);
    }
    void PlayScript(const char* json) {
        auto script = Platform::InputScript::Parse(json, "menu", world.console);
        ASSERT_NE(script, nullptr);
        Platform::VrService::Of(world).PlayScript(script);
    }
    SceneObject* Selected() {
        Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current(world);
        return events ? events->CurrentSelectedGameObject() : nullptr;
    }
    void RunSeconds(double seconds) { world.RunFrames(static_cast<int>(seconds / SECONDS_PER_FRAME + 0.5)); }

    Engine::World world;
    Engine::ConsoleCapture capture{world.console};
    MenuScene* scene = nullptr;
    MotionController* right = nullptr;
};

TEST_F(ControllerMenuScenario, TheShippedControllerPointsTouchesAndClicksMenuButtons) {
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(right, nullptr);
    // The shipped device wears its hands, shown by the scene's opening.
    ASSERT_NE(right->Hand(), nullptr);
    ASSERT_NE(right->Hand()->HandCollider(), nullptr);
    EXPECT_TRUE(right->Hand()->IsShowing());
    ASSERT_TRUE(UIManager::Instance()->Interactable());
    EXPECT_EQ(UIManager::Instance()->InputModule(), world.FindObjectOfType<VRInputModule>());

    const Vector3 ahead{0.0f, 0.0f, 0.0f}, touching{0.0f, -50.0f, 0.0f}, toTheRight{0.0f, 35.0f, 0.0f};
    // Play straight ahead on the resting ray; Options where the hand is when turned left; the canvas to the right.
    const Engine::Ray playRay = RayAt(ahead);
    Face(*scene->play->GetSceneObject(), playRay.origin + playRay.direction * 1.5f, playRay.direction);
    const Vector3 touchPoint = HandAt(touching);
    Face(*scene->options->GetSceneObject(), touchPoint, RayAt(touching).direction);
    const Engine::Ray canvasRay = RayAt(toTheRight);
    Face(scene->optionsMenu->Owner(), canvasRay.origin + canvasRay.direction * 2.0f, canvasRay.direction);

    PlayScript(R"({ "events": [
        {"t": 0.5, "action": "tap", "button": "click"},
        {"t": 1.0, "action": "orientation", "euler": [0, -50, 0]},
        {"t": 1.5, "action": "tap", "button": "click"},
        {"t": 2.0, "action": "orientation", "euler": [0, 35, 0]},
        {"t": 2.5, "action": "tap", "button": "click"} ] })");
    MenuLog& log = world.Value<MenuLog>();

    RunSeconds(0.4);
    EXPECT_EQ(Selected(), scene->play->GetSceneObject());  // pointed at
    RunSeconds(0.5);
    EXPECT_EQ(log.clicks, (std::vector<std::string>{"Play"}));

    RunSeconds(0.5);
    EXPECT_EQ(Selected(), scene->options->GetSceneObject());  // touched
    RunSeconds(0.5);
    EXPECT_EQ(log.clicks, (std::vector<std::string>{"Play", "Options"}));
    EXPECT_EQ(UIManager::Instance()->ActiveGroup(), scene->optionsMenu.Get());

    RunSeconds(0.45);
    EXPECT_EQ(Selected(), scene->back->GetSceneObject());  // pointed at on the canvas
    RunSeconds(0.5);
    EXPECT_EQ(log.clicks, (std::vector<std::string>{"Play", "Options", "Back"}));
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Error), 0);
}

} // namespace
