/*
 * Builds the lobby menu's scene in code: the turntable with its four counters, the globe, the
 * meter and the sky, then the windows that work with them. BuildCounters has to run before
 * BuildWindows, because the windows take the turntable from the manager and the globe from its
 * first counter. Counter builders keep their root object inactive while they add components and
 * fill references, and switch it on at the end. Where a button needs a callback to a component
 * that does not exist yet, the callback goes through a Parts::Later whose target is filled in
 * afterwards.
 */
#include "game/lobby/menu/LobbyMenuLayout.h"

#include <array>
#include <memory>
#include <string>

#include "framework/core/effect/EffectContainer.h"
#include "framework/core/tween/MaterialFloatTweener.h"
#include "framework/core/tween/PositionTweener.h"
#include "framework/core/tween/RotationTweener.h"
#include "framework/core/tween/ScaleTweener.h"
#include "framework/interaction/ui/UI3DButton.h"
#include "framework/interaction/ui/UI3DSelectable.h"
#include "platform/physics/Collider.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/LobbyWindowParts.h"
#include "game/lobby/menu/LobbyCompetitionInformation.h"
#include "game/lobby/menu/LobbyCompetitionSelect.h"
#include "game/lobby/menu/LobbyControlCounter.h"
#include "game/lobby/menu/LobbyAquariumCounter.h"
#include "game/lobby/menu/LobbyCounter.h"
#include "game/lobby/menu/LobbyCounterButton.h"
#include "game/lobby/menu/LobbyCounterMeter.h"
#include "game/lobby/menu/LobbyFishingMapSelect.h"
#include "game/lobby/menu/LobbyFishingModeSelect.h"
#include "game/lobby/menu/LobbyLocationSelect.h"
#include "game/lobby/menu/LobbyLock.h"
#include "game/lobby/menu/LobbyMap.h"
#include "game/lobby/menu/LobbyMapRegion.h"
#include "game/lobby/menu/LobbyRotaryCounter.h"
#include "game/lobby/menu/LobbyToolBox.h"
#include "game/lobby/menu/LobbySky.h"
#include "game/lobby/menu/LobbyTimeZone.h"
#include "game/lobby/rooms/LobbyMyRoomCounter.h"
#include "game/lobby/rooms/MyRoomSelect.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"

namespace ZUNT::VR::Morv::LobbyMenuLayout {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;
using S = LobbyStateMachine::LobbyState;
namespace Parts = LobbyWindowParts;

/// A small cube every way, so that a turned switch or marker stays pointable.
const Vector3 MARKER_COLLIDER{0.1f, 0.1f, 0.1f};
const Vector3 SWITCH_COLLIDER{0.14f, 0.14f, 0.14f};

// One row of the globe's table. The yaw is in degrees about the vertical axis, and BuildGlobe
// reads the events by index, so their order must stay as it is: for Bay, 201 and 202 go to the
// morning and 203 and 204 to the afternoon.
struct RegionData {
    const char* name;
    float yaw;
    std::array<int, 4> events;  // morning single, morning multi, afternoon single, afternoon multi
};
/// The three fishing grounds of the globe, a sixth of a turn apart.
constexpr RegionData REGIONS[] = {
    {"Stream", 0.0f, {101, 102, 103, 104}},
    {"Bay", 60.0f, {201, 202, 203, 204}},
    {"Estuary", 120.0f, {301, 302, 303, 304}},
};

// The mesh is named after the object, so renaming an object also changes the mesh name its
// renderer carries. The size sets just the bounds, centred on the object's origin; it does not
// scale anything.
Engine::MeshRenderer* Mesh(SceneObject* object, const Vector3& size) {
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    renderer->meshName = object->Name();
    renderer->localBounds = Engine::Bounds(Vector3(0.0f), size);
    renderer->SetSharedMaterial(Engine::Material::Create("Morv/Lobby"));
    return renderer;
}

// Adds a tweener with its duration. The range is left to the caller, as some tweeners get theirs
// here in the layout and others are left without one.
template <class T>
T* Tween(SceneObject* object, float seconds, bool local = false) {
    auto* tween = object->AddComponent<T>();
    tween->SetDurationSecs(seconds);
    // Resolved at compile time for each tweener type: one without a useLocal member still
    // compiles, and the local argument is then dropped without notice.
    if constexpr (requires { tween->useLocal; }) tween->useLocal = local;
    return tween;
}

/// An object's (empty) effect container: the scene adds the named effects where it has them.
EffectContainer* Effects(SceneObject* object) {
    auto* effects = object->AddComponent<EffectContainer>();
    effects->rootObject = object;
    return effects;
}

// A small texture of one colour, which is enough for a marker because ChangeRegion swaps whole
// textures to show it open or locked.
std::shared_ptr<Engine::Texture> MarkerTexture(const Engine::Color& colour) {
    auto texture = std::make_shared<Engine::Texture2D>(4, 4);
    texture->Fill(colour);
    return texture;
}

/// A button that turns with the globe: its colliders are a cube, pointable from every side.
template <class B>
B* GlobeButton(World& world, SceneObject* parent, const char* name, const Vector3& position, const Vector3& cube) {
    // The button is first made with the cube's width and height alone; the depth comes in the loop
    // below, which resizes the point and hover colliders.
    B* button = Parts::ButtonOf<B>(world, parent, name, position, 0, {}, Vector2(cube.x, cube.y));
    // The colliders are found by child name. A missing child or one without a box is skipped, and
    // that collider then keeps the shape ButtonOf gave it.
    for (const char* child : {UI3DSelectable::POINT_COLLIDER_NAME, UI3DSelectable::HOVER_COLLIDER_NAME})
        if (Engine::Transform* found = button->GetTransform().Find(child))
            if (auto* box = found->Owner().template GetComponent<Engine::BoxCollider>()) box->SetSize(cube);
    return button;
}

// The LobbyLock sits on the holder and the padlock on a child, so hiding the padlock leaves the
// object with the component active. It starts hidden, and position is local to the parent.
LobbyLock* Lock(World& world, SceneObject* parent, const char* name, const Vector3& position) {
    SceneObject* holder = world.CreateObject(name, parent);
    holder->GetTransform().SetLocalPosition(position);
    SceneObject* padlock = world.CreateObject("Padlock", holder);
    Mesh(padlock, Vector3(0.05f));
    auto* lock = holder->AddComponent<LobbyLock>();
    lock->lockObject = padlock;
    lock->lockAnimator = padlock->AddComponent<Engine::Animator>();
    padlock->SetActive(false);
    return lock;
}

/// The globe: the turning earth with its region markers, the sun and the moon, the competition entry.
LobbyMap* BuildGlobe(World& world, SceneObject* anchor) {
    SceneObject* globeObject = world.CreateObject("Globe", anchor);
    globeObject->SetActive(false);
    // Offsets below this object are halved: the sun's 0.45 to the side becomes 0.225 while the
    // anchor above is at full scale. The anchor has its own scale tween, which multiplies with
    // this one.
    globeObject->GetTransform().SetLocalScale(Vector3(0.5f));
    auto* globe = globeObject->AddComponent<LobbyMap>();
    globe->positionTweener = Tween<PositionTweener>(globeObject, 0.6f);
    globe->scaleTweener = Tween<ScaleTweener>(globeObject, 0.6f);
    globe->effectContainer = Effects(globeObject);

    // The earth is a separate child because it alone turns. Region markers hang under it and
    // travel along, while the switches, the locks beside them and the competition entry hang under
    // the globe object and keep their places.
    SceneObject* earth = world.CreateObject("Earth", globeObject);
    Mesh(earth, Vector3(2.0f * MARKER_RADIUS));
    globe->rotationTransform = &earth->GetTransform();
    globe->earthRotationTweener = Tween<RotationTweener>(earth, 0.6f, true);
    // Earth and sea are separate meshes, so each needs a tweener of its own. Both drive the same
    // property name over the same second; different durations would let land and water change over
    // at different moments.
    auto* earthShade = earth->AddComponent<MaterialFloatTweener>();
    earthShade->propertyName = "_DayNight";
    earthShade->SetDurationSecs(1.0f);
    globe->earthMaterialFloatTweener = earthShade;
    // As a child of the earth with no offset, the sea shares its centre and turns with it.
    SceneObject* sea = world.CreateObject("Sea", earth);
    Mesh(sea, Vector3(2.0f * MARKER_RADIUS));
    auto* seaShade = sea->AddComponent<MaterialFloatTweener>();
    seaShade->propertyName = "_DayNight";
    seaShade->SetDurationSecs(1.0f);
    globe->seaMaterialFloatTweener = seaShade;

    // The two textures are made once and shared by the three regions, so changing the pixels of
    // one would show on every marker that uses it.
    const auto enabled = MarkerTexture(Engine::Color(1.0f, 0.8f, 0.2f, 1.0f));
    const auto disabled = MarkerTexture(Engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
    for (const RegionData& data : REGIONS) {
        // A marker at local yaw θ stands where the globe's turn to 720° − θ brings it before the player.
        SceneObject* regionObject = world.CreateObject(data.name, earth);
        regionObject->GetTransform().SetLocalRotation(Engine::Math::Euler(0.0f, data.yaw, 0.0f));
        // The offset is turned by the same yaw as the marker, so the marker keeps facing outward.
        // With radius R, Bay at 60° stands at about (-0.87R, 0, -0.5R). An earth turn of 720° -
        // 60° = 660°, which equals -60°, carries it to (0, 0, -R), where Stream stands when the
        // earth is unturned.
        regionObject->GetTransform().SetLocalPosition(Engine::Math::Euler(0.0f, data.yaw, 0.0f) * Vector3(0.0f, 0.0f, -MARKER_RADIUS));
        auto* region = regionObject->AddComponent<LobbyMapRegion>();
        region->morningSingleEventId = data.events[0];
        region->morningMultiEventId = data.events[1];
        region->afternoonSingleEventId = data.events[2];
        region->afternoonMultiEventId = data.events[3];
        region->enableTexture = enabled;
        region->disableTexture = disabled;
        region->markerRenderer = Mesh(regionObject, Vector3(0.06f));
        SceneObject* nameObject = nullptr;
        // Canvas sizes and label sizes differ by a factor of a thousand: this canvas of 0.3 by
        // 0.08 takes a label of 300 by 80. Change the two together.
        SceneObject* nameCanvas = Parts::WindowCanvas(world, regionObject, Vector2(0.3f, 0.08f));
        region->regionNameText = Parts::Label(world, nameCanvas, "RegionName", Vector2(300.0f, 80.0f), Vector2(0.0f, 90.0f), 0, 40);
        nameObject = nameCanvas;
        // Two links of this button are still open here. BuildLocationSelect fills in its window
        // and LobbyMapRegion::Activate its globe; until then the button's handlers skip whichever
        // is missing.
        auto* button = GlobeButton<LobbyLocationSelectRegionButton>(world, regionObject, "Marker", Vector3(0.0f), MARKER_COLLIDER);
        // The pulse sits on the button's object and not on the region's, so growing to 1.2 leaves
        // the region's name and padlock at their size.
        auto* pulse = Tween<ScaleTweener>(&button->Owner(), 0.5f);
        pulse->SetFromToValues(Vector3(1.0f), Vector3(1.2f));
        button->makerScaleTweener = pulse;
        button->regionNameObject = nameObject;
        button->lobbyLock = Lock(world, regionObject, "Lock", Vector3(0.0f, 0.08f, 0.0f));
        button->selectEffects = Effects(regionObject);
        region->regionButton = button;
        // The name stays hidden until the button is selected. ChangeRegion can still write its
        // text and colour meanwhile, since it goes through the reference and not through the
        // active state.
        nameObject->SetActive(false);
        // Added once the region's button is set, because BuildLocationSelect later walks this list
        // to reach the buttons.
        globe->regionList.emplace_back(region);
    }

    // The sun on the left and the moon on the right of the globe, the morning switch first.
    const std::array<std::pair<const char*, LobbyMapTimeZone>, 2> zones = {
        std::pair{"Sun", LobbyMapTimeZone::Morning}, std::pair{"Moon", LobbyMapTimeZone::Afternoon}};
    // Starts at -1 and becomes 1 after the first pass, which puts the sun at x -0.45 and the moon
    // at 0.45.
    float side = -1.0f;
    // The switch list and the name list are filled in the same pass and so share their index: 0 is
    // the morning and 1 the afternoon, the same numbers as in LobbyMapTimeZone. Reordering the
    // zones would break that match.
    for (const auto& [name, zone] : zones) {
        auto* timeZone = GlobeButton<LobbyTimeZone>(world, globeObject, name, Vector3(side * 0.45f, 0.25f, 0.0f), SWITCH_COLLIDER);
        SceneObject& switchObject = timeZone->Owner();
        switchObject.SetActive(false);
        timeZone->timeZone = zone;
        timeZone->lobbyMap = globe;
        timeZone->rotationTweener = Tween<RotationTweener>(&switchObject, 0.4f, true);
        timeZone->timeZoneSounds = Parts::Sounds(world, &switchObject, {{"PlaySelectShort", "PLAY_MV_SE_SELECTS"}});
        // Comes after the time of day, the globe and the rotation tweener are set, so the reset
        // finds the switch fully linked.
        timeZone->ResetRotation();
        SceneObject* canvas = Parts::WindowCanvas(world, &switchObject, Vector2(0.2f, 0.06f));
        globe->timeZoneNameTextList.emplace_back(Parts::Label(world, canvas, "Name", Vector2(200.0f, 60.0f), Vector2(0.0f, -100.0f), 0, 36));
        // The switch itself is active from here, but its parent globe is still off until the end
        // of the function.
        switchObject.SetActive(true);
        globe->timeZoneList.emplace_back(timeZone);
        side = 1.0f;
    }
    // Stands 0.1 above the moon's switch. It is a child of the globe and not of the switch, so it
    // does not turn when the switch does.
    globe->timeZoneLock = Lock(world, globeObject, "TimeZoneLock", Vector3(0.45f, 0.35f, 0.0f));

    // A plain button without a callback at this point: the window that answers it is made later,
    // and BuildLocationSelect finds the button through competitionObject and adds the listener.
    auto* competition = GlobeButton<UI3DButton>(world, globeObject, "CompetitionEntry", Vector3(0.0f, -0.42f, 0.0f), Vector3(0.24f, 0.1f, 0.1f));
    globe->competitionObject = &competition->Owner();
    SceneObject* competitionCanvas = Parts::WindowCanvas(world, &competition->Owner(), Vector2(0.24f, 0.06f));
    globe->competitionNameText = Parts::Label(world, competitionCanvas, "Name", Vector2(240.0f, 60.0f), Vector2(0.0f), 0, 36);
    globe->competitionLock = Lock(world, globeObject, "CompetitionLock", Vector3(0.15f, -0.42f, 0.0f));

    // Switched on last, with lists, tweeners and locks in place. The counter above is still
    // inactive at this moment and follows later.
    globeObject->SetActive(true);
    return globe;
}

/// The fishing counter: a shutter before the hologram, a wall behind, the globe's anchor.
LobbyControlCounter* BuildFishingCounter(World& world, SceneObject* table) {
    SceneObject* object = world.CreateObject("FishingCounter", table);
    object->SetActive(false);
    auto* counter = object->AddComponent<LobbyControlCounter>();
    counter->targetState = S::FishingMapSelect;
    SceneObject* desk = world.CreateObject("Desk", object);
    desk->GetTransform().SetLocalPosition(Vector3(0.0f, 0.5f, -1.2f));
    Mesh(desk, Vector3(1.2f, 1.0f, 0.6f));

    // The globe hangs under this anchor, so scaling the anchor from 0 to 1 makes the whole globe
    // grow out of the counter. The globe's own position and scale tweeners stay free for picking
    // it up and putting it down.
    SceneObject* anchor = world.CreateObject("MapPosition", object);
    anchor->GetTransform().SetLocalPosition(COUNTER_MAP_POSITION);
    counter->mapPosition = &anchor->GetTransform();
    auto* grow = Tween<ScaleTweener>(anchor, 0.5f);
    grow->SetFromToValues(Vector3(0.0f), Vector3(1.0f));
    counter->mapShowScaleTweener = grow;

    SceneObject* shutter = world.CreateObject("Shutter", object);
    shutter->GetTransform().SetLocalPosition(Vector3(0.0f, 1.0f, -1.45f));
    Mesh(shutter, Vector3(1.0f, 0.6f, 0.02f));
    auto* lift = Tween<PositionTweener>(shutter, 0.8f, true);
    // The values are local to the counter. The start repeats the shutter's resting place set
    // above, so the two must be changed together or the shutter jumps when the tween begins; the
    // end lies 0.7 higher.
    lift->SetFromToValues(Vector3(0.0f, 1.0f, -1.45f), Vector3(0.0f, 1.7f, -1.45f));
    counter->shutterTweener = lift;

    SceneObject* wall = world.CreateObject("Wall", object);
    wall->GetTransform().SetLocalPosition(Vector3(0.0f, 1.0f, -0.6f));
    Mesh(wall, Vector3(1.4f, 2.0f, 0.05f));
    counter->wall = wall;
    counter->effectcontainer = Effects(object);
    counter->soundEventContainer = Parts::Sounds(world, object, {
        {"PlaySiege", "PLAY_MV_SE_SIEGE"},
        {"StopSiege", "STOP_MV_SE_SIEGE"},
        {"PlayOpenShatter", "PLAY_MV_SE_SHUTTER_OPEN"},
        {"PlayCloseShatter", "PLAY_MV_SE_SHUTTER"},
    });
    LobbyMap* globe = BuildGlobe(world, anchor);
    counter->lobbyMap = globe;
    // The same object as lobbyMap, kept as a transform, whereas mapPosition is the anchor above
    // it.
    counter->mapTransform = &globe->GetTransform();
    object->SetActive(true);
    return counter;
}

// A counter with nothing but a desk and the lobby state it leads to. The desk has the same size
// and place as the fishing counter's, so the two look alike from the front.
LobbyCounter* BuildPlainCounter(World& world, SceneObject* table, const char* name, S state) {
    SceneObject* object = world.CreateObject(name, table);
    object->SetActive(false);
    auto* counter = object->AddComponent<LobbyCounter>();
    counter->targetState = state;
    SceneObject* desk = world.CreateObject("Desk", object);
    desk->GetTransform().SetLocalPosition(Vector3(0.0f, 0.5f, -1.2f));
    Mesh(desk, Vector3(1.2f, 1.0f, 0.6f));
    object->SetActive(true);
    return counter;
}

/// A door part that swings a quarter turn about the vertical axis (a handle about its own forward axis).
RotationTweener* DoorPart(World& world, SceneObject* door, const char* name, const Vector3& position, const Vector3& size,
                          const Vector3& turn, float seconds) {
    SceneObject* part = world.CreateObject(name, door);
    part->GetTransform().SetLocalPosition(position);
    Mesh(part, size);
    auto* tween = Tween<RotationTweener>(part, seconds, true);
    // The turn is in degrees and starts at zero, the rotation the part is created with. As the
    // tween is local, it is measured against the door and stays right while the turntable carries
    // the counter round.
    tween->SetFromToValues(Vector3(0.0f), turn);
    return tween;
}

/// The aquarium counter: the river door with its centre handle and two wings, the sea door with its handle.
LobbyCounter* BuildAquariumCounter(World& world, SceneObject* table) {
    SceneObject* object = world.CreateObject("AquariumCounter", table);
    object->SetActive(false);
    auto* counter = object->AddComponent<LobbyAquariumCounter>();
    counter->targetState = S::AquariumSelect;
    // The river door has no mesh of its own: its handle and two wings make it up. The sea door
    // below is a single mesh with a handle.
    SceneObject* river = world.CreateObject("RiverDoor", object);
    river->GetTransform().SetLocalPosition(Vector3(-0.6f, 1.0f, -1.2f));
    counter->riverHandleRotationTweener =
        DoorPart(world, river, "Handle", Vector3(0.0f, 0.0f, 0.05f), Vector3(0.2f, 0.04f, 0.04f), Vector3(0.0f, 0.0f, 90.0f), 0.6f);
    // The wings mirror each other: the left one stands at x -0.25 and turns by -90°, the right one
    // at 0.25 and turns by 90°. They share 0.8 seconds, so they stay level when started together.
    counter->riverLeftHandleRotationTweener =
        DoorPart(world, river, "LeftWing", Vector3(-0.25f, 0.0f, 0.0f), Vector3(0.25f, 1.6f, 0.05f), Vector3(0.0f, -90.0f, 0.0f), 0.8f);
    counter->riverRightHandleRotationTweener =
        DoorPart(world, river, "RightWing", Vector3(0.25f, 0.0f, 0.0f), Vector3(0.25f, 1.6f, 0.05f), Vector3(0.0f, 90.0f, 0.0f), 0.8f);
    SceneObject* sea = world.CreateObject("SeaDoor", object);
    sea->GetTransform().SetLocalPosition(Vector3(0.6f, 1.0f, -1.2f));
    Mesh(sea, Vector3(0.5f, 1.6f, 0.05f));
    counter->seaHandleRotationTweener =
        DoorPart(world, sea, "Handle", Vector3(0.0f, 0.0f, 0.05f), Vector3(0.3f, 0.3f, 0.04f), Vector3(0.0f, 0.0f, 180.0f), 0.8f);
    counter->soundEventContainer = Parts::Sounds(world, object, {
        {"PlayOnOpenTurn", "PLAY_MV_SE_HANDLE_LOOP"},
        {"StopOnOpenTurn", "STOP_MV_SE_HANDLE_LOOP"},
        {"PlayOnOpen", "PLAY_MV_SE_HANDLE_OPEN"},
        {"PlayOnGo", "PLAY_MV_SE_TELEPORT"},
    });
    object->SetActive(true);
    return counter;
}

/// The tool box's lid: "openTrigger" lifts it and "closeTrigger" lowers it, each clip saying at its end that it is done.
std::shared_ptr<const Engine::AnimatorController> ToolBoxController() {
    // Made on the first call and then shared. It is const because a change would reach every
    // animator that uses it.
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        constexpr float LID_SECS = 0.6f;
        auto c = std::make_shared<Engine::AnimatorController>();
        c->AddTrigger("openTrigger");
        c->AddTrigger("closeTrigger");
        Engine::AnimatorLayer& base = c->AddLayer("Base Layer");
        base.AddState("Closed", Engine::AnimationClip("ToolBoxClosed", 1.0f, true))
            .AddTransition("Open")
            .When(Engine::AnimatorConditionMode::If, "openTrigger");
        Engine::AnimationClip open("ToolBoxOpen", LID_SECS);
        // At 0.95 of 0.6 seconds the event falls at 0.57, ahead of the exit at the clip's full
        // length. Placed at the very end, it would coincide with the change to the next state.
        open.AddEvent(LID_SECS * 0.95f, std::string(LobbyToolBox::ANIMATION_EVENT_METHOD), std::string("OpenFinish"));
        // The moving states leave by time and the resting ones by trigger, so the cycle is Closed,
        // Open, Opened, Close and back to Closed. A state has just one way out, so closeTrigger
        // starts no transition while the lid is still opening.
        base.AddState("Open", open).AddTransition("Opened").ExitTime(1.0f);
        base.AddState("Opened", Engine::AnimationClip("ToolBoxOpened", 1.0f, true))
            .AddTransition("Close")
            .When(Engine::AnimatorConditionMode::If, "closeTrigger");
        Engine::AnimationClip close("ToolBoxClose", LID_SECS);
        close.AddEvent(LID_SECS * 0.95f, std::string(LobbyToolBox::ANIMATION_EVENT_METHOD), std::string("CloseFinish"));
        base.AddState("Close", close).AddTransition("Closed").ExitTime(1.0f);
        base.defaultState = "Closed";
        return c;
    }();
    return controller;
}

/// The own room's tool box, which the options open from.
LobbyToolBox* BuildToolBox(World& world, SceneObject* counter) {
    // A child of the own room's counter, so it turns away together with it; the offset is local to
    // that counter.
    SceneObject* object = world.CreateObject("ToolBox", counter);
    object->SetActive(false);
    object->GetTransform().SetLocalPosition(Vector3(0.4f, 1.0f, -1.2f));
    Mesh(object, Vector3(0.4f, 0.2f, 0.2f));
    auto* box = object->AddComponent<LobbyToolBox>();
    box->toolBoxAnimator = object->AddComponent<Engine::Animator>(ToolBoxController());
    object->SetActive(true);
    return box;
}

LobbyCounterMeter* BuildMeter(World& world) {
    // Made without a parent, so the meter stands still in the world while the turntable turns.
    SceneObject* object = world.CreateObject("LobbyCounterMeter");
    object->SetActive(false);
    object->GetTransform().SetPosition(Vector3(1.3f, 1.4f, 2.6f));
    auto* meter = object->AddComponent<LobbyCounterMeter>();
    // Four steps, as many as BuildCounters puts counters on the turntable. The three lists share
    // the index: the angles run -45, -15, 15 and 45 degrees and the board heights 0, 0.1, 0.2 and
    // 0.3. Another counter would need another entry in each.
    for (int i = 0; i < 4; ++i) {
        SceneObject* lamp = world.CreateObject("Lamp" + std::to_string(i), object);
        lamp->GetTransform().SetLocalPosition(Vector3(0.0f, 0.1f * static_cast<float>(i), 0.0f));
        meter->meterMaterialLsit.push_back(Mesh(lamp, Vector3(0.04f))->GetMaterial());
        meter->rotationZList.push_back(-45.0f + 30.0f * static_cast<float>(i));
        meter->boardPositionYList.push_back(0.1f * static_cast<float>(i));
    }
    SceneObject* needle = world.CreateObject("Needle", object);
    Mesh(needle, Vector3(0.01f, 0.15f, 0.01f));
    // Needle and board get a duration here but no range, since the angles and heights to choose
    // from are in the meter's lists.
    meter->needleRotationTweener = Tween<RotationTweener>(needle, 0.8f, true);
    SceneObject* board = world.CreateObject("Board", object);
    Mesh(board, Vector3(0.2f, 0.08f, 0.01f));
    meter->boardPositionTweener = Tween<PositionTweener>(board, 0.8f, true);
    object->SetActive(true);
    return meter;
}

void BuildSky(World& world) {
    // Stands at the top level of the world, so the turning counters do not carry it along.
    SceneObject* object = world.CreateObject("LobbySky");
    object->SetActive(false);
    auto* sky = object->AddComponent<LobbySky>();
    sky->skyAnimation = object->AddComponent<Engine::Animator>();
    object->SetActive(true);
}

// --- the windows ---------------------------------------------------------------------------------

LobbyFishingMapSelect* BuildMapSelect(World& world, SceneObject& root, LobbyControlCounter& counter, LobbyRotaryCounter& table) {
    SceneObject* window = Parts::Window(world, &root, "FishingMapSelect", Vector3(0.0f));
    // The arrow buttons are made before the LobbyCounterButton they call, so their callbacks go
    // through this holder. Its target must be set right after the component is added; until then a
    // press has no object to reach.
    Parts::Later<LobbyCounterButton> arrows;
    SceneObject* arrowRoot = world.CreateObject("CounterButtons", window);
    Parts::Button(world, arrowRoot, "LeftButton", Vector3(-0.7f, -0.5f, 0.0f), 0, arrows(&LobbyCounterButton::OnSubmitLeft));
    Parts::Button(world, arrowRoot, "RightButton", Vector3(0.7f, -0.5f, 0.0f), 0, arrows(&LobbyCounterButton::OnSubmitRight));
    auto* counterButton = arrowRoot->AddComponent<LobbyCounterButton>();
    *arrows.target = counterButton;
    Parts::Later<LobbyFishingMapSelect> select;
    // The globe's pressable volume: a button that rides on the globe while the window shows.
    auto* globeButton = GlobeButton<LobbyFishingMapSelectButton>(world, window, "MapSelectButton", Vector3(0.0f), Vector3(0.32f));
    globeButton->rotaryCounter = &table;
    globeButton->OnClick.AddListener(select(&LobbyFishingMapSelect::OnSelectMap));
    SceneObject* guide = world.CreateObject("MapGuide", window);
    guide->GetTransform().SetLocalPosition(Vector3(0.0f, 0.3f, 0.0f));
    auto* group = Parts::FinishWindow<LobbyFishingMapSelect>(world, window);
    *select.target = group;
    // This is the anchor on the counter, not the globe. The globe's position tweener moves the
    // globe object, so the anchor keeps marking the place on the counter while the globe is away
    // from it.
    group->lobbyMapTransform = counter.mapPosition;
    group->mapSelectColliesionTransform = &globeButton->GetTransform();
    group->lobbyMap = counter.lobbyMap;
    group->counterButton = counterButton;
    group->controlCounter = &counter;
    group->mapGuideObject = guide;
    // Selection starts on the globe's volume and not on an arrow.
    group->defaultSelectedObject = &globeButton->Owner();
    return group;
}

LobbyLocationSelect* BuildLocationSelect(World& world, SceneObject& root, LobbyControlCounter& counter) {
    SceneObject* window = Parts::Window(world, &root, "LocationSelect", Vector3(0.0f));
    // An empty object that marks where the globe is held. Together with the counter's anchor it
    // gives the window both ends of the lift.
    SceneObject* held = world.CreateObject("MapSelectMapTransform", window);
    held->GetTransform().SetLocalPosition(HELD_MAP_POSITION);
    // The group takes its globe's controls as it wakes: the globe goes in first.
    LobbyMap* globe = counter.lobbyMap.Get();
    auto* group = Parts::FinishWindow<LobbyLocationSelect>(world, window);
    group->map = globe;
    group->mapSelectMapTransform = &held->GetTransform();
    group->counterMapPositionObject = counter.mapPosition;
    // The listener below is stored on a button of the globe, which is not part of this window and
    // may outlast it. Holding a Ref and asking it at each press keeps the callback from using a
    // window that is gone.
    const Engine::Ref<LobbyLocationSelect> self(group);
    // The markers were built with the counter, before this window existed, so their link back is
    // filled in now. Without it a press on a marker would choose no event. Empty regions and
    // regions without a button are passed over.
    for (const auto& region : globe->regionList)
        if (LobbyLocationSelectRegionButton* button = region ? region->regionButton.Get() : nullptr) button->lobbyLocationSelect = group;
    if (auto* entry = globe->competitionObject ? globe->competitionObject->GetComponent<UI3DButton>() : nullptr)
        entry->OnClick.AddListener([self] {
            if (LobbyLocationSelect* w = self.Get()) w->OnSubmitCompetition();
        });
    return group;
}

// A star count label; x is the offset from the middle of its parent, so -60 and 60 set the current
// and the total count side by side.
Engine::UI::Text* CountText(World& world, SceneObject* parent, const char* name, float x) {
    return Parts::Label(world, parent, name, Vector2(120.0f, 60.0f), Vector2(x, 0.0f), 0, 40);
}

LobbyFishingModeSelect* BuildModeSelect(World& world, SceneObject& root) {
    SceneObject* window = Parts::Window(world, &root, "ModeSelect", Vector3(0.0f));
    Parts::Later<LobbyFishingModeSelect> later;
    UI3DButton* single = Parts::Button(world, window, "SingleButton", Vector3(-0.25f, 0.0f, 0.0f), 0,
                                       later(&LobbyFishingModeSelect::SelectSingle));
    UI3DButton* multi = Parts::Button(world, window, "MultiButton", Vector3(0.25f, 0.0f, 0.0f), 0,
                                      later(&LobbyFishingModeSelect::SelectMulti));
    Parts::Button(world, window, "RoomIdButton", Vector3(0.0f, -0.3f, 0.0f), 0, later(&LobbyFishingModeSelect::OnSubmitRoomId));
    SceneObject* canvas = Parts::WindowCanvas(world, window, Vector2(1.0f, 0.6f));
    // Parts::Element hands the created object back through its last argument. The stars' offsets
    // of -250 and 250 on the canvas match the buttons at -0.25 and 0.25, so each count stands over
    // its own mode.
    SceneObject* singleStars = nullptr;
    Parts::Element(world, canvas, "SingleStars", Vector2(300.0f, 60.0f), Vector2(-250.0f, 120.0f), &singleStars);
    SceneObject* multiStars = nullptr;
    Parts::Element(world, canvas, "MultiStars", Vector2(300.0f, 60.0f), Vector2(250.0f, 120.0f), &multiStars);
    auto* group = Parts::FinishWindow<LobbyFishingModeSelect>(world, window);
    *later.target = group;
    group->singleButton = single;
    group->multiButton = multi;
    group->singleParameterObject = singleStars;
    group->multiParameterObject = multiStars;
    group->currentSingleStarCountText = CountText(world, singleStars, "Current", -60.0f);
    group->totalSingleStarCountText = CountText(world, singleStars, "Total", 60.0f);
    group->currentMultiStarCountText = CountText(world, multiStars, "Current", -60.0f);
    group->totalMultiStarCountText = CountText(world, multiStars, "Total", 60.0f);
    // The room id and its empty variant lie on the same spot with the same size, so they would
    // overlap if both were shown at once.
    group->roomIdText = Parts::Label(world, canvas, "RoomId", Vector2(400.0f, 60.0f), Vector2(0.0f, -200.0f), 0, 40);
    group->emptyRoomIdText = Parts::Label(world, canvas, "EmptyRoomId", Vector2(400.0f, 60.0f), Vector2(0.0f, -200.0f), 0, 40);
    group->defaultSelectedObject = &single->Owner();
    return group;
}

LobbyCompetitionSelect* BuildCompetitionSelect(World& world, SceneObject& root) {
    SceneObject* window = Parts::Window(world, &root, "CompetitionSelect", Vector3(0.0f));
    Parts::Later<LobbyCompetitionSelect> later;
    // Gathered locally because the group that owns the list is not made until FinishWindow; the
    // list is then moved into it, in order from left to right.
    std::vector<Engine::Ref<LobbyCompetitionListItem>> cards;
    for (int i = 0; i < 3; ++i) {
        SceneObject* cardObject = world.CreateObject("Card" + std::to_string(i), window);
        // The three cards stand at x -0.5, 0 and 0.5. A fourth would land at 1.0, outside the
        // window's canvas, which is 1.6 wide.
        cardObject->GetTransform().SetLocalPosition(Vector3(-0.5f + 0.5f * static_cast<float>(i), 0.1f, 0.0f));
        // A new holder for each card, declared inside the loop. One holder shared by the cards
        // would have a single target, and the buttons of different cards could not reach their own
        // items.
        Parts::Later<LobbyCompetitionListItem> card;
        Parts::Button(world, cardObject, "EnterButton", Vector3(0.0f), 0, card(&LobbyCompetitionListItem::OnSubmit));
        Parts::Button(world, cardObject, "InformationButton", Vector3(0.0f, -0.16f, 0.0f), 0,
                      card(&LobbyCompetitionListItem::OnSubmitInformation));
        SceneObject* canvas = Parts::WindowCanvas(world, cardObject, Vector2(0.4f, 0.3f));
        // The item goes on the card's object and not on a button, as both of the card's buttons
        // report to it.
        auto* item = cardObject->AddComponent<LobbyCompetitionListItem>();
        *card.target = item;
        item->eventNameText = Parts::Label(world, canvas, "EventName", Vector2(400.0f, 60.0f), Vector2(0.0f, 110.0f), 0, 36);
        item->medalNumberText = Parts::Label(world, canvas, "MedalNumber", Vector2(200.0f, 60.0f), Vector2(0.0f, 60.0f), 0, 36);
        SceneObject* picture = nullptr;
        Parts::Element(world, canvas, "Background", Vector2(400.0f, 300.0f), Vector2(0.0f), &picture);
        item->backgroundImage = picture->AddComponent<Engine::UI::Image>();
        item->lobbyLock = Lock(world, cardObject, "Lock", Vector3(0.15f, 0.1f, 0.0f));
        cards.emplace_back(item);
    }
    Parts::Button(world, window, "RoomIdButton", Vector3(0.0f, -0.4f, 0.0f), 0, later(&LobbyCompetitionSelect::OnSubmitRoomId));
    SceneObject* canvas = Parts::WindowCanvas(world, window, Vector2(1.6f, 1.0f));
    auto* group = Parts::FinishWindow<LobbyCompetitionSelect>(world, window);
    *later.target = group;
    group->competitionListItemList = std::move(cards);
    group->roomIdText = Parts::Label(world, canvas, "RoomId", Vector2(400.0f, 60.0f), Vector2(0.0f, -480.0f), 0, 40);
    group->emptyRoomIdText = Parts::Label(world, canvas, "EmptyRoomId", Vector2(400.0f, 60.0f), Vector2(0.0f, -480.0f), 0, 40);
    return group;
}

LobbyCompetitionInformation* BuildCompetitionInformation(World& world, SceneObject& root) {
    // Built directly under the root and not through Parts::Window, so it is a panel without a
    // window group of its own.
    SceneObject* panelObject = world.CreateObject("CompetitionInformation", &root);
    panelObject->SetActive(false);
    // Moved 0.05 out of the plane the windows stand in, so that the panel and the competition
    // window do not coincide.
    panelObject->GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, -0.05f));
    SceneObject* canvas = Parts::WindowCanvas(world, panelObject, Vector2(1.4f, 1.0f));
    auto* panel = panelObject->AddComponent<LobbyCompetitionInformation>();
    panel->titleText = Parts::Label(world, canvas, "Title", Vector2(1200.0f, 80.0f), Vector2(0.0f, 420.0f), 0, 56);
    panel->competitionDescriptionText = Parts::Label(world, canvas, "Description", Vector2(1200.0f, 200.0f), Vector2(0.0f, 250.0f), 0, 36);
    panel->limitMinutesText = Parts::Label(world, canvas, "LimitMinutes", Vector2(300.0f, 60.0f), Vector2(-400.0f, 100.0f), 0, 40);
    panel->bestScoreText = Parts::Label(world, canvas, "BestScore", Vector2(300.0f, 60.0f), Vector2(0.0f, 100.0f), 0, 40);
    panel->ownedMedalText = Parts::Label(world, canvas, "OwnedMedal", Vector2(300.0f, 60.0f), Vector2(400.0f, 100.0f), 0, 40);
    SceneObject* picture = nullptr;
    Parts::Element(world, canvas, "CompetitionImage", Vector2(1400.0f, 1000.0f), Vector2(0.0f), &picture);
    panel->competitionImage = picture->AddComponent<Engine::UI::Image>();
    for (int i = 0; i < 4; ++i) {
        SceneObject* slotObject = nullptr;
        // The slots are 300 wide and 300 apart, so they touch: their centres lie at -450, -150,
        // 150 and 450 and the row reaches from -600 to 600 on a canvas 1400 wide.
        Parts::Element(world, canvas, "Prize" + std::to_string(i), Vector2(300.0f, 300.0f),
                       Vector2(-450.0f + 300.0f * static_cast<float>(i), -250.0f), &slotObject);
        auto* slot = slotObject->AddComponent<LobbyCompetitionPrizeListItem>();
        slot->medalText = Parts::Label(world, slotObject, "Medal", Vector2(280.0f, 50.0f), Vector2(0.0f, 120.0f), 0, 32);
        slot->itemText = Parts::Label(world, slotObject, "Item", Vector2(280.0f, 50.0f), Vector2(0.0f, -120.0f), 0, 32);
        SceneObject* image = nullptr;
        Parts::Element(world, slotObject, "ItemImage", Vector2(200.0f, 200.0f), Vector2(0.0f), &image);
        slot->itemImage = image->AddComponent<Engine::UI::Image>();
        SceneObject* check = nullptr;
        Parts::Element(world, slotObject, "Check", Vector2(60.0f, 60.0f), Vector2(100.0f, 100.0f), &check);
        slot->completeCheckImage = check->AddComponent<Engine::UI::Image>();
        // The pointer is used a second time. The item's image component has already been taken
        // from it, and from here on it names the loading object.
        Parts::Element(world, slotObject, "Loading", Vector2(100.0f, 100.0f), Vector2(0.0f), &image);
        slot->loadingObject = image;
        // The position in this list is the slot's position from left to right.
        panel->prizeList.emplace_back(slot);
    }
    panelObject->SetActive(true);
    return panel;
}

} // namespace

// Opens the file's own Lock to other builders, so that their padlocks have the same parts and also
// start hidden.
LobbyLock* BuildLock(World& world, SceneObject& parent, const char* name, const Vector3& position) {
    return Lock(world, &parent, name, position);
}

// Builds the turntable and leaves it, together with the meter, in the manager, where BuildWindows
// looks for it. The counters' order is a rule: the fishing counter must be first, as BuildWindows
// takes its globe from the front of the list.
void BuildCounters(World& world, LobbyManager& manager) {
    SceneObject* tableObject = world.CreateObject("LobbyRotaryCounter");
    tableObject->SetActive(false);
    tableObject->GetTransform().SetPosition(TURNTABLE_POSITION);
    auto* table = tableObject->AddComponent<LobbyRotaryCounter>();
    // The turntable turns its own object, and the counters, being its children, come round with
    // it.
    table->rotationTransform = &tableObject->GetTransform();
    table->rotationTweener = Tween<RotationTweener>(tableObject, 1.2f, true);
    table->soundEventContainer = Parts::Sounds(world, tableObject, {
        {"PlayCounterLoop", "PLAY_MV_SE_COUNTER_LOOP"},
        {"StopCounterLoop", "STOP_MV_SE_COUNTER_LOOP"},
        {"PlayCounterStop", "PLAY_MV_SE_COUNTERSTOP"},
        {"PlayCounterBell", "PLAY_MV_SE_COUNTERBELL"},
    });
    // In the order of the lobby's menu states: fishing, shop, aquarium, own room.
    table->counters.emplace_back(BuildFishingCounter(world, tableObject));
    table->counters.emplace_back(BuildPlainCounter(world, tableObject, "ShopCounter", S::Shop));
    // Kept in a field of its own as well as in the list; both refer to the same counter. The own
    // room's counter below is handled alike.
    table->aquariumCounter = BuildAquariumCounter(world, tableObject);
    table->counters.emplace_back(table->aquariumCounter);
    LobbyMyRoomCounter* myRoom = MyRoomSelect::BuildCounter(world, *tableObject);
    // MyRoomSelect builds the counter itself; the tool box is added here, so the counter has none
    // until this assignment.
    myRoom->toolBox = BuildToolBox(world, &myRoom->Owner());
    table->myRoomCounter = myRoom;
    table->counters.emplace_back(table->myRoomCounter);
    table->counterMeter = BuildMeter(world);
    tableObject->SetActive(true);
    manager.rotaryCounter = table;
    // Taken from the turntable, so the manager and the turntable share one meter.
    manager.counterMeter = table->counterMeter;
    BuildSky(world);
}

void BuildWindows(World& world, SceneObject& root, LobbyUIManager& ui, LobbyManager& manager) {
    LobbyRotaryCounter* table = manager.RotaryCounter();
    // The dynamic_cast yields null when the front counter is of another type, so a missing
    // turntable, an empty list and a wrong first counter end the same way.
    auto* counter = table && !table->counters.empty() ? dynamic_cast<LobbyControlCounter*>(table->counters.front().Get()) : nullptr;
    // Leaves the five window fields of ui as they were, including those for the mode and
    // competition windows, which do not use the counter themselves.
    if (!counter) return;
    ui.fishingMapSelecct = BuildMapSelect(world, root, *counter, *table);
    ui.locationSelect = BuildLocationSelect(world, root, *counter);
    ui.modeSelect = BuildModeSelect(world, root);
    ui.competitionSelect = BuildCompetitionSelect(world, root);
    ui.competitionInformation = BuildCompetitionInformation(world, root);
}

} // namespace ZUNT::VR::Morv::LobbyMenuLayout
