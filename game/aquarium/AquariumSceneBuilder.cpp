/*
 * Turns an aquarium's layout into scene objects and joins them to the components that run the
 * scene. Build is the entry point and the helpers above it each make one part: sounds, window,
 * tank, graph, routes or fish. Order carries much of the logic: the graph comes before the routes
 * that refer to its nodes, and several objects stay inactive until their children and references
 * are complete, so that their components start with everything in place. The finished routes and
 * fish are handed to AquariumManager and the window to AquariumUIManager, which use them from then
 * on.
 */
#include "game/aquarium/AquariumSceneBuilder.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Layers.h"
#include "framework/core/sound/SoundBankManager.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "framework/core/tween/ScaleTweener.h"
#include "framework/core/tween/UITweenerContainer.h"
#include "framework/interaction/ui/UI3DButton.h"
#include "framework/interaction/ui/UI3DSelectableCollider.h"
#include "framework/interaction/ui/UIManager.h"
#include "framework/interaction/ui/VRInputModule.h"
#include "game/aquarium/AquariumBGMManager.h"
#include "game/aquarium/AquariumFish.h"
#include "game/aquarium/AquariumFishGraphAgent.h"
#include "game/aquarium/AquariumGraphManager.h"
#include "game/aquarium/AquariumGraphNodeGroup.h"
#include "game/aquarium/AquariumLayout.h"
#include "game/aquarium/AquariumLeaveWindow.h"
#include "game/aquarium/AquariumManager.h"
#include "game/aquarium/AquariumScene.h"
#include "game/aquarium/AquariumUIManager.h"
#include "game/foundation/localization/LocalizationUI.h"
#include "game/foundation/localization/LocalizationUIText.h"
#include "game/foundation/scene/GameSceneParts.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/sound/SoundBankComponent.h"
#include "platform/sound/SoundEventComponent.h"
#include "platform/sound/SoundObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv::AquariumSceneBuilder {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;

/// Canvas units per metre of the window's world-space canvases.
constexpr float CANVAS_UNITS_PER_METRE = 1000.0f;
const Vector2 WINDOW_SIZE{0.5f, 0.3f};
const Vector3 BUTTON_SIZE{0.2f, 0.08f, 0.02f};
/// The leave button on the visitor's left, the stay button on the right: the window faces the visitor.
const Vector3 LEAVE_BUTTON_POSITION{0.12f, -0.07f, 0.0f};
const Vector3 STAY_BUTTON_POSITION{-0.12f, -0.07f, 0.0f};
constexpr float WINDOW_TWEEN_SECS = 0.25f;
constexpr std::string_view TANK_SHADER = "Morv/Stage";
/// The bank of the window's sounds.
constexpr const char* UI_BANK = "Common";

// One sound: the name its SoundEvent carries in the game, and the event it stands for in the sound
// middleware. Both are bare pointers, so the strings must live until Sounds has used them.
struct Sound {
    const char* eventName;
    const char* middlewareEvent;
};
const std::vector<Sound> WINDOW_SOUNDS = {{"PlayOnShow", "PLAY_MV_SE_WINDOWAPPEAR"},
                                          {"PlayOnCancel", "PLAY_MV_SE_CANCEL"}};
const std::vector<Sound> BUTTON_SOUNDS = {{"PlayOnSelect", "PLAY_MV_SE_SELECTS"},
                                          {"PlayOnSubmit", "PLAY_MV_SE_BUTTON"}};

// Makes a "Sounds" child with one object per entry and returns the container on it. The container
// is added last, so its events already lie beneath it when it is created.
SoundEventContainer* Sounds(World& world, SceneObject* parent, const std::vector<Sound>& sounds) {
    SceneObject* root = world.CreateObject("Sounds", parent);
    for (const Sound& sound : sounds) {
        SceneObject* event = world.CreateObject(sound.eventName, root);
        event->AddComponent<Platform::SoundObject>();
        event->AddComponent<Platform::SoundEventComponent>(std::string_view(sound.middlewareEvent));
        event->AddComponent<SoundEvent>()->eventName = sound.eventName;
    }
    return root->AddComponent<SoundEventContainer>();
}

SceneObject* Child(World& world, SceneObject* parent, std::string name, const Vector3& position) {
    SceneObject* object = world.CreateObject(std::move(name), parent);
    object->GetTransform().SetLocalPosition(position);
    return object;
}

// --- the window ----------------------------------------------------------------------------

SceneObject* WindowCanvas(World& world, SceneObject* parent, const Vector2& metres) {
    SceneObject* object = world.CreateObject("Canvas", parent);
    auto* canvas = object->AddComponent<Engine::UI::Canvas>();
    // The size is multiplied by the same factor that the scale divides by, so the canvas ends up
    // as large as the metres asked for. The window's 0.5 by 0.3 m become 500 by 300 units at a
    // scale of 0.001.
    canvas->GetRectTransform().SetSizeDelta(metres * CANVAS_UNITS_PER_METRE);
    object->GetTransform().SetLocalScale(Vector3(1.0f / CANVAS_UNITS_PER_METRE));
    return object;
}

/// A label in the font every interface is authored with, localised from the interface strings.
void Label(World& world, SceneObject* canvas, const char* name, const Vector2& size, const Vector2& position,
           int textId, int fontSize) {
    SceneObject* object = world.CreateObject(name, canvas);
    Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Require(*object);
    // Size and position are in canvas units, so 1 is a millimetre in the world.
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    auto* text = object->AddComponent<Engine::UI::Text>();
    // The path names the "ja" folder whatever the player's language is; the scene's opening runs
    // the localisation over the window later.
    text->font =
        world.resources.Load<Engine::FontAsset>(std::string(LocalizationUI::RESOURCE_PATH_ZUNT_FONTS) +
                                                "ja/" + std::string(LocalizationUI::DEFAULT_FONT_NAME));
    text->fontSize = fontSize;
    text->alignment = Engine::UI::TextAnchor::MiddleCenter;
    object->AddComponent<LocalizationUIText>()->id = textId;
}

void Button(World& world, SceneObject* window, const char* name, const Vector3& position, int textId,
            std::function<void()> onClick) {
    SceneObject* object = world.CreateObject(name, window);
    // Inactive until the end of this function, so the button does not start before its colliders,
    // label and sounds are joined to it.
    object->SetActive(false);
    object->GetTransform().SetLocalPosition(position);
    UI3DSelectableCollider* point = UI3DSelectableCollider::CreateChild(
        *object, UI3DSelectable::POINT_COLLIDER_NAME, Layers::UI3DPointableObject, BUTTON_SIZE);
    // Has the same face as the pointing collider but is 0.1 m deep instead of 0.02, so hovering
    // registers over a deeper space than pointing.
    UI3DSelectableCollider* hover = UI3DSelectableCollider::CreateChild(
        *object, UI3DSelectable::HOVER_COLLIDER_NAME, Layers::UI3DHoverableObject, Vector3(BUTTON_SIZE.x, BUTTON_SIZE.y, 0.1f));
    SceneObject* canvas = WindowCanvas(world, object, Vector2(BUTTON_SIZE.x, BUTTON_SIZE.y));
    // The label covers the whole face of the button: 0.2 by 0.08 m give 200 by 80 units.
    Label(world, canvas, "Label", Vector2(BUTTON_SIZE.x, BUTTON_SIZE.y) * CANVAS_UNITS_PER_METRE,
          Vector2(0.0f), textId, 36);
    SoundEventContainer* sounds = Sounds(world, object, BUTTON_SOUNDS);
    auto* button = object->AddComponent<UI3DButton>();
    button->allowPointing = true;
    button->allowHovering = true;
    button->soundEventContainer = sounds;
    // The colliders were made before the button existed, so they learn only here which selectable
    // they report to. Both must name the same one.
    point->SetTargetSelectable(button);
    hover->SetTargetSelectable(button);
    button->OnClick.AddListener(std::move(onClick));
    object->SetActive(true);
}

// Builds the window with its animation, question, buttons and sounds, and returns it for
// AquariumUIManager to show and hide. It stays inactive while it is put together, so its
// components start with their parts present.
AquariumLeaveWindow* BuildLeaveWindow(World& world, SceneObject* parent) {
    SceneObject* object = world.CreateObject("LeaveWindow", parent);
    object->SetActive(false);
    auto* pop = object->AddComponent<ScaleTweener>();
    pop->SetFromToValues(Vector3(0.8f), Vector3(1.0f));
    pop->SetDurationSecs(WINDOW_TWEEN_SECS);
    auto* tweens = object->AddComponent<UITweenerContainer>();
    // Both entries use the one tweener and differ only in name and flag, so a change to its scale
    // or duration alters showing and hiding alike.
    tweens->tweeners.emplace_back("Show", pop, false);
    tweens->tweeners.emplace_back("Hide", pop, true);

    SceneObject* canvas = WindowCanvas(world, object, WINDOW_SIZE);
    // In the canvas of 500 by 300 units the question spans heights 10 to 130 above the middle. The
    // buttons reach up to -30 (-0.07 m plus half of 0.08), so the two do not overlap.
    Label(world, canvas, "Question", Vector2(460.0f, 120.0f), Vector2(0.0f, 70.0f), LEAVE_QUESTION_TEXT_ID,
          40);
    auto* window = object->AddComponent<AquariumLeaveWindow>();
    // The click handlers hold this reference and look it up at each click, so a click that comes
    // after the window is gone does nothing.
    const Engine::Ref<AquariumLeaveWindow> ref(window);
    Button(world, object, "LeaveButton", LEAVE_BUTTON_POSITION, LEAVE_BUTTON_TEXT_ID, [ref] {
        if (AquariumLeaveWindow* w = ref.Get()) w->Submit();
    });
    Button(world, object, "StayButton", STAY_BUTTON_POSITION, STAY_BUTTON_TEXT_ID, [ref] {
        if (AquariumLeaveWindow* w = ref.Get()) w->Cancel();
    });
    window->soundEventContainer = Sounds(world, object, WINDOW_SOUNDS);
    object->SetActive(true);
    return window;
}

// --- the tank ---------------------------------------------------------------------------------

void BuildTank(World& world, const AquariumLayout& layout) {
    SceneObject* tank = world.CreateObject("Tank");
    for (const FishingStageBox& box : layout.tank) {
        SceneObject* piece = Child(world, tank, box.name, box.Position());
        auto* renderer = piece->AddComponent<Engine::MeshRenderer>();
        // The box's name serves as object, mesh and material name at once, so renaming a box in
        // the layout also changes which mesh is asked for.
        renderer->meshName = box.name;
        // The bounds are local and centred on zero, because the piece's transform already carries
        // the box's position.
        renderer->localBounds = Engine::Bounds(Vector3(0.0f), box.Size());
        // Each piece needs a material of its own: the colour is set on the material, and a common
        // one would show every piece in the colour of the last box.
        std::shared_ptr<Engine::Material> material = Engine::Material::Create(TANK_SHADER);
        material->name = box.name;
        material->SetMainColor(box.Color());
        renderer->SetSharedMaterial(std::move(material));
    }
}

/// The graph's groups and nodes with their links, and the manager that numbers them.
AquariumGraphManager* BuildGraph(World& world, const AquariumLayout& layout) {
    // Inactive until its groups are listed: the manager numbers them when it is created.
    SceneObject* root = world.CreateObject("AquariumGraph");
    root->SetActive(false);
    auto* manager = root->AddComponent<AquariumGraphManager>();
    for (const AquariumLayoutGroup& data : layout.groups) {
        SceneObject* groupObject = world.CreateObject(data.name, root);
        auto* group = groupObject->AddComponent<AquariumGraphNodeGroup>();
        for (size_t i = 0; i < data.nodes.size(); ++i)
            group->nodeList.emplace_back(
                Child(world, groupObject, "Node" + std::to_string(i), data.nodes[i].Position())
                    ->AddComponent<GraphNode>());
        // Links are made in a second pass because a node may link to a later one: if node 0 links
        // to node 3, node 3 must already exist. A link is an index into the same group's nodes and
        // has to be below their number.
        for (size_t i = 0; i < data.nodes.size(); ++i)
            for (int link : data.nodes[i].links)
                group->nodeList[i]->LinkNode(*group->nodeList[static_cast<size_t>(link)]);
        manager->nodeGroupList.emplace_back(group);
    }
    root->SetActive(true);
    return manager;
}

/// The routes, each start node found in the graph as the layout names it.
std::vector<AquariumManager::RouteInfo> BuildRoutes(const AquariumLayout& layout,
                                                    const AquariumGraphManager& graph) {
    // The routes keep the layout's order, and the manager takes the first whose threshold reaches
    // the fish's length, so they must run from small to large. With thresholds 0.3 and 1.0, a fish
    // of 0.5 m gets the second route.
    std::vector<AquariumManager::RouteInfo> routes;
    for (const AquariumLayoutRoute& data : layout.routes) {
        AquariumManager::RouteInfo route;
        route.thresholdLength = data.thresholdLength;
        // A start node whose group the graph does not find is left out of the route. In a group
        // that is found, the node number must be a valid index.
        for (const AquariumLayoutNodeRef& start : data.startNodes)
            if (GraphNodeGroup* group = graph.GetNodeGroup(start.group))
                route.startNodeList.push_back(group->nodeList[static_cast<size_t>(start.node)]);
        routes.push_back(std::move(route));
    }
    return routes;
}

// Makes as many fish as the layout asks for, all at the same home position and under one parent; a
// count of zero gives an empty list. They carry no species yet, since AquariumManager hands those
// out when the scene opens.
std::vector<Engine::Ref<AquariumFish>> BuildFish(World& world, const AquariumLayout& layout) {
    std::vector<Engine::Ref<AquariumFish>> fishList;
    SceneObject* school = world.CreateObject("Fish");
    for (int i = 0; i < layout.fishCount; ++i) {
        SceneObject* object = Child(world, school, "AquariumFish" + std::to_string(i), layout.FishHome());
        SceneObject* view = world.CreateObject("View", object);
        auto* agent = object->AddComponent<AquariumFishGraphAgent>();
        auto* fish = object->AddComponent<AquariumFish>();
        fish->view = &view->GetTransform();
        fish->graphAgent = agent;
        fishList.emplace_back(fish);
    }
    return fishList;
}

void BuildMusic(World& world, const AquariumLayout* layout) {
    SceneObject* root = world.CreateObject("AquariumBGMManager");
    // Built inactive so the container finds both sound events when it is created.
    root->SetActive(false);
    // The event names come from the layout. Without one the music manager is still created,
    // because the scene's opening calls it in either case.
    if (layout) {
        // The list is a temporary that lives until Sounds returns, which is long enough for its
        // pointers. The two name constants must end in a null character, since data() passes on no
        // length.
        Sounds(world, root,
               {{AquariumBGMManager::PLAY_BGM.data(), layout->playBgm.c_str()},
                {AquariumBGMManager::STOP_BGM.data(), layout->stopBgm.c_str()}});
    }
    root->AddComponent<AquariumBGMManager>();
    root->SetActive(true);
}

} // namespace

void Build(World& world, const AquariumLayout* layout, FishServiceType serviceType) {
    // The one transition row leads to the lobby, under the same name that
    // AquariumScene::GoToLobbyScene asks for.
    GameSceneParts::AddFaderAndTransitioner(
        world, {
                   GameSceneParts::TransitionTo(std::string(AquariumScene::LOBBY_SCENE_NAME), true),
               });
    auto* scene = world.CreateObject("AquariumScene")->AddComponent<AquariumScene>();
    // The water is stored twice, here and in the manager below: the scene reports it with the
    // visit, and the manager chooses its species by it. The two must agree.
    scene->serviceType = serviceType;
    scene->initialCameraAnchor =
        layout ? GameSceneParts::AddCameraAnchor(world, layout->camera.Position(), layout->camera.yaw)
               : GameSceneParts::AddCameraAnchor(world, Vector3(0.0f), 0.0f);

    // Without its contents the aquarium still has its window, and the window's sounds.
    SceneObject* banks = world.CreateObject("SoundBankManager");
    // The conditional yields a temporary list, which the loop keeps alive to its end. The bank
    // objects are made before the manager is added, so it starts with them beneath it.
    for (const std::string& bank : layout ? layout->soundBanks : std::vector<std::string>{UI_BANK})
        world.CreateObject(bank, banks)->AddComponent<Platform::SoundBankComponent>(bank);
    banks->AddComponent<SoundBankManager>();
    BuildMusic(world, layout);

    // The graph is numbered before the fish that swim on it are made.
    auto* manager = world.CreateObject("AquariumManager")->AddComponent<AquariumManager>();
    manager->serviceType = serviceType;
    // Without a layout the manager's route and fish lists stay empty, so nothing swims.
    if (layout) {
        BuildTank(world, *layout);
        const AquariumGraphManager* graph = BuildGraph(world, *layout);
        // The routes refer to nodes the graph has just made, so this cannot move above BuildGraph.
        manager->routeInfoList = BuildRoutes(*layout, *graph);
        manager->fishList = BuildFish(world, *layout);
    }

    SceneObject* ui = world.CreateObject("UIManager");
    ui->AddComponent<UIManager>();
    SceneObject* events = world.CreateObject("EventSystem", ui);
    events->AddComponent<Engine::UI::EventSystem>();
    events->AddComponent<VRInputModule>();
    SceneObject* windows = world.CreateObject("AquariumUIManager");
    auto* windowManager = windows->AddComponent<AquariumUIManager>();
    // The window is built beneath the UI manager's own object because the scene's opening
    // localises from that object; labels placed elsewhere would be passed over.
    windowManager->aquariumLeaveWindow = BuildLeaveWindow(world, windows);
}

} // namespace ZUNT::VR::Morv::AquariumSceneBuilder
