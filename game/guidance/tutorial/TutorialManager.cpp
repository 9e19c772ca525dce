/*
 * Builds the tutorial stage from packaged data and serves the lesson steps that run on it.
 * BuildStage loads and checks the data before it creates anything, then fills the manager's anchor
 * lists, props and window while the root is inactive, so OnCreate finds them ready. After that,
 * callers pick places by step number, with one index shared by the teleport lists. Flights and the
 * window's closing report back through callbacks, which also run when the drone or the window is
 * missing, so a lesson can go on. Progress goes to the player data, upwards only.
 */
#include "game/guidance/tutorial/TutorialManager.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "framework/core/Debug.h"
#include "framework/core/Layers.h"
#include "framework/core/tween/FloatTweener.h"
#include "framework/core/tween/OneShotTweenerGroup.h"
#include "framework/core/tween/UITweenerContainer.h"
#include "game/fishing/match/FishingStageData.h"
#include "game/foundation/AnalyticsBridge.h"
#include "game/foundation/RecordJson.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/guidance/controller/ControllerGuideLabel.h"
#include "game/guidance/controller/ControllerGuideManager.h"
#include "game/guidance/controller/ControllerGuideTweenerContainer.h"
#include "game/guidance/windows/FishingMatchWindows.h"
#include "game/guidance/windows/FishingTutorialWindow.h"
#include "game/guidance/windows/FishingUIWindow.h"
#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

namespace {

constexpr Debug::From FROM{"TutorialManager"};

/// One teleport lesson of the stage: the surface to land on, the ground marker's and the guide's places.
struct TutorialTeleportStepData {
    // Used twice by BuildStage: the position places both the teleport anchor and the collider
    // object, the size goes to the box collider.
    FishingStageBox area;
    FishingStagePlace ground;
    FishingStagePlace guide;
    static constexpr auto Fields() {
        return std::make_tuple(Zunt::Field("area", &TutorialTeleportStepData::area),
                               Zunt::Field("ground", &TutorialTeleportStepData::ground),
                               Zunt::Field("guide", &TutorialTeleportStepData::guide));
    }
};

/// One controller guide event of the panel.
struct TutorialGuideData {
    // The same string names the event's tween group and its entry in the manager's settings, so
    // both sides carry one key.
    std::string eventName;
    // A ControllerGuideManager::ButtonType as a number; BuildControllerGuide turns a value outside
    // 0 to Home into None.
    int button = 0;
    int titleTextId = 0;
    int buttonTextId = 0;
    bool longTap = false;
    std::string soundEventName;
    static constexpr auto Fields() {
        return std::make_tuple(Zunt::Field("eventName", &TutorialGuideData::eventName),
                               Zunt::Field("button", &TutorialGuideData::button),
                               Zunt::Field("titleTextId", &TutorialGuideData::titleTextId),
                               Zunt::Field("buttonTextId", &TutorialGuideData::buttonTextId),
                               Zunt::Field("longTap", &TutorialGuideData::longTap),
                               Zunt::Field("soundEventName", &TutorialGuideData::soundEventName));
    }
};

/// The packaged places of the tutorial stage.
struct TutorialStageData {
    std::vector<TutorialTeleportStepData> teleports;
    // The place in this list is the step number that GetNavigatorAnchor takes, so reordering the
    // data moves the guide to other places.
    std::vector<FishingStagePlace> navigators;
    FishingStagePlace fishingGuide;
    FishingStagePlace backToLobbyGuide;
    std::vector<TutorialGuideData> guides;
    static constexpr auto Fields() {
        return std::make_tuple(Zunt::Field("teleports", &TutorialStageData::teleports),
                               Zunt::Field("navigators", &TutorialStageData::navigators),
                               Zunt::Field("fishingGuide", &TutorialStageData::fishingGuide),
                               Zunt::Field("backToLobbyGuide", &TutorialStageData::backToLobbyGuide),
                               Zunt::Field("guides", &TutorialStageData::guides));
    }
};

// Gives the data complete or not at all: a missing file, a failed read and a wrong count each log
// an error and return nullopt.
std::optional<TutorialStageData> LoadStageData() {
    const std::optional<std::string> text = Engine::Resources::LoadText(TutorialManager::RESOURCE_PATH);
    if (!text) {
        Debug::LogError(FROM, "Tutorial stage data {0} is not in the package", TutorialManager::RESOURCE_PATH);
        return std::nullopt;
    }
    TutorialStageData data;
    Zunt::JsonReadReport report;
    // Both tests are needed to accept the data: the read has to succeed and its report has to be
    // clean. Whatever was already filled in is dropped on failure.
    if (!Zunt::RecordJson::FromJson(*text, data, report) || !report.Ok()) {
        Debug::LogError(FROM, "Tutorial stage data {0} cannot be read: {1}", TutorialManager::RESOURCE_PATH,
                        report.Summary());
        return std::nullopt;
    }
    // The step getters index lists built from these two, so their lengths are fixed here. The
    // guides list is not counted; an empty one gives a panel without events.
    if (data.teleports.size() != TutorialManager::TELEPORT_STEP_COUNT ||
        data.navigators.size() != TutorialManager::NAVIGATOR_ANCHOR_COUNT) {
        Debug::LogError(FROM, "Tutorial stage data {0} needs {1} teleports and {2} guide places", TutorialManager::RESOURCE_PATH,
                        TutorialManager::TELEPORT_STEP_COUNT, TutorialManager::NAVIGATOR_ANCHOR_COUNT);
        return std::nullopt;
    }
    return data;
}

// Position and yaw are relative to the parent, and yaw is the one angle set, so the object is
// turned about its vertical axis without tilt.
Engine::SceneObject* Child(Engine::World& world, Engine::SceneObject* parent, std::string name,
                           const Engine::Vector3& position, float yaw = 0.0f) {
    Engine::SceneObject* object = world.CreateObject(std::move(name), parent);
    object->GetTransform().SetLocalPosition(position);
    object->GetTransform().SetLocalRotation(Engine::Math::Euler(0.0f, yaw, 0.0f));
    return object;
}

Engine::Transform* Place(Engine::World& world, Engine::SceneObject* parent, std::string name, const FishingStagePlace& place) {
    return &Child(world, parent, std::move(name), place.Position(), place.yaw)->GetTransform();
}

FloatTweener* Tween(Engine::World& world, Engine::SceneObject* parent, std::string name, float seconds) {
    auto* tween = world.CreateObject(std::move(name), parent)->AddComponent<FloatTweener>();
    tween->SetFromToValues(0.0f, 1.0f);
    tween->SetDurationSecs(seconds);
    return tween;
}

// The tween child is made while the object is inactive, so it is in place before the group is
// added and switched on.
OneShotTweenerGroup* Group(Engine::World& world, Engine::SceneObject* parent, std::string_view name, float seconds) {
    Engine::SceneObject* object = world.CreateObject(std::string(name), parent);
    object->SetActive(false);
    Tween(world, object, "Tween", seconds);
    auto* group = object->AddComponent<OneShotTweenerGroup>();
    object->SetActive(true);
    return group;
}

/// The floating panel that shows which button the lesson is about: a quarter-second pop in and out,
/// a half-second round of each event's animation and a short highlight per button.
void BuildControllerGuide(Engine::World& world, Engine::SceneObject* parent, const std::vector<TutorialGuideData>& guides) {
    using ButtonType = ControllerGuideManager::ButtonType;
    Engine::SceneObject* root = world.CreateObject("ControllerGuideManager", parent);
    root->SetActive(false);
    Engine::SceneObject* panel = world.CreateObject("Panel", root);
    FloatTweener* pop = Tween(world, panel, "Pop", 0.25f);
    auto* tweens = panel->AddComponent<UITweenerContainer>();
    // One pop tween serves both names; the flag is what sets Hide apart from Show, so a change of
    // its duration alters both.
    tweens->tweeners.emplace_back("Show", pop, false);
    tweens->tweeners.emplace_back("Hide", pop, true);
    auto* events = world.CreateObject("Events", panel)->AddComponent<ControllerGuideTweenerContainer>();
    for (const TutorialGuideData& guide : guides)
        events->tweeners.push_back({guide.eventName, Group(world, panel, guide.eventName, 0.5f), {}});
    auto* highlights = world.CreateObject("Highlights", panel)->AddComponent<ControllerGuideTweenerContainer>();
    // ButtonType::None is left out, so an event without a button has no highlight group. Each key
    // comes from ButtonTypeName, which keeps the names here in step with the enum.
    for (ButtonType type : {ButtonType::Touchpad, ButtonType::TouchpadLeft, ButtonType::TouchpadRight, ButtonType::App,
                            ButtonType::Home}) {
        const std::string_view name = ControllerGuideManager::ButtonTypeName(type);
        highlights->tweeners.push_back({std::string(name), Group(world, panel, name, 0.3f), {}});
    }

    auto* manager = root->AddComponent<ControllerGuideManager>();
    manager->panel = panel;
    manager->titleText = world.CreateObject("Title", panel)->AddComponent<Engine::UI::Text>();
    // Pointers to the manager's members, so one loop can create and assign all the labels. The
    // short forms come first and the long-tap forms follow in the same button order: index 1 is
    // the left touchpad label and index 6 its long form. The index also names the object, as in
    // Label6.
    Engine::Ref<ControllerGuideLabel>* labels[] = {
        &manager->touchpadLabel,      &manager->touchpadLeftLabel,     &manager->touchpadRightLabel,
        &manager->appButtonLabel,     &manager->homeButtonLabel,       &manager->touchpadLabelLong,
        &manager->touchpadLeftLabelLong, &manager->touchpadRightLabelLong, &manager->appButtonLabelLong,
        &manager->homeButtonLabelLong};
    for (size_t i = 0; i < std::size(labels); ++i) {
        Engine::SceneObject* object = world.CreateObject("Label" + std::to_string(i), panel);
        auto* label = object->AddComponent<ControllerGuideLabel>();
        label->text = world.CreateObject("Text", object)->AddComponent<Engine::UI::Text>();
        *labels[i] = label;
    }
    manager->tweenerContainer = tweens;
    manager->eventTweenerContainer = events;
    manager->buttonColorTweenerContainer = highlights;
    for (const TutorialGuideData& guide : guides) {
        // Checked as a number before the cast, so that -1 or a value above Home in the data
        // becomes None and not an enum value without a name.
        const ButtonType button = guide.button >= 0 && guide.button <= static_cast<int>(ButtonType::Home)
                                      ? static_cast<ButtonType>(guide.button)
                                      : ButtonType::None;
        manager->settings.push_back(
            {guide.eventName, button, guide.titleTextId, guide.buttonTextId, guide.longTap, guide.soundEventName});
    }
    // Switched on last, once the labels, tween containers and settings are all assigned.
    root->SetActive(true);
}

} // namespace

// --- the stage ------------------------------------------------------------------------------

void TutorialManager::OnCreate() {
    // Each prop is tested for null here and in the methods below, so a stage lacking one still
    // runs its steps.
    if (FishingUIWindow* window = tutorialWindow.Get()) window->Initialize();
    for (Engine::SceneObject* effect : {teleportLightEffect.Get(), teleportGroundEffect.Get(), rootGuide.Get()})
        if (effect) effect->SetActive(false);
    // The areas are built active; from here on a surface has to be switched on by
    // EnableTeleportArea for its step.
    DisableTeleportArea();
}

void TutorialManager::EnableTeleportArea(int step) {
    // Runs before the range check, so at most one area is on afterwards, and a bad step leaves
    // none on.
    DisableTeleportArea();
    if (step < 0 || step >= static_cast<int>(teleportAreaList.size())) {
        Debug::LogError(FROM, "The tutorial stage has no teleport area {0}", step);
        return;
    }
    if (Engine::SceneObject* area = teleportAreaList[static_cast<size_t>(step)].Get()) area->SetActive(true);
}

void TutorialManager::DisableTeleportArea() {
    for (const Engine::Ref<Engine::SceneObject>& area : teleportAreaList)
        if (Engine::SceneObject* a = area.Get()) a->SetActive(false);
}

void TutorialManager::ShowMovementEffect(Engine::Transform* droneTransform, int step) {
    if (Engine::SceneObject* light = teleportLightEffect.Get()) {
        if (droneTransform) {
            // The light hangs from the drone's Root child when there is one and from the drone
            // itself otherwise, so it follows the flight. The local position is set after the
            // change of parent because it is measured from the new one.
            Engine::Transform* root = droneTransform->Find("Root");
            light->GetTransform().SetParent(root ? root : droneTransform, false);
            light->GetTransform().SetLocalPosition(LIGHT_EFFECT_LOCAL_POSITION);
        }
        light->SetActive(true);
    }
    if (Engine::SceneObject* ground = teleportGroundEffect.Get()) {
        // Copies the anchor's world position and leaves the rotation alone. With a step out of
        // range the marker is still shown, at the place it had before.
        if (step >= 0 && step < static_cast<int>(teleportGroundAnchorList.size()))
            if (Engine::Transform* anchor = teleportGroundAnchorList[static_cast<size_t>(step)].Get())
                ground->GetTransform().SetPosition(anchor->Position());
        ground->SetActive(true);
    }
}

void TutorialManager::HideMovementEffect() {
    if (Engine::SceneObject* light = teleportLightEffect.Get()) light->SetActive(false);
    if (Engine::SceneObject* ground = teleportGroundEffect.Get()) ground->SetActive(false);
}

void TutorialManager::ShowRootGuide() {
    if (Engine::SceneObject* guide = rootGuide.Get()) guide->SetActive(true);
}

void TutorialManager::HideTutorialWindow(Callback onFinish) {
    // The window keeps its hide callback after running it, and drops a hide it refuses: the
    // caller's step must go on exactly once either way.
    auto once = std::make_shared<Callback>(std::move(onFinish));
    // Copies of this lambda share one callback slot through the shared pointer. The first run
    // empties the slot before calling, so a second run, even one started from inside the callback,
    // finds nothing to do.
    auto finish = [once] {
        Callback callback = std::exchange(*once, nullptr);
        if (callback) callback();
    };
    FishingUIWindow* window = tutorialWindow.Get();
    // A window still opening counts as up and is hidden like an open one. In any other state, or
    // without a window, the callback runs before this method returns.
    const bool up = window && (window->GetState() == FishingUIWindow::State::Showing ||
                               window->GetState() == FishingUIWindow::State::Idle);
    if (!up) {
        finish();
        return;
    }
    window->Hide(finish);
}

// An unknown step logs an error and yields the origin, a valid-looking position. The two transform
// getters below differ: they return null without a log, so their callers have to test the result.
Engine::Vector3 TutorialManager::GetTeleportPosition(int step) const {
    if (step >= 0 && step < static_cast<int>(teleportAnchorList.size()))
        if (const Engine::Transform* anchor = teleportAnchorList[static_cast<size_t>(step)].Get()) return anchor->Position();
    Debug::LogError(FROM, "The tutorial stage has no teleport position {0}", step);
    return Engine::Vector3(0.0f);
}

Engine::Transform* TutorialManager::GetTeleportGuideTransform(int step) const {
    if (step < 0 || step >= static_cast<int>(teleportGuideAnchorList.size())) return nullptr;
    return teleportGuideAnchorList[static_cast<size_t>(step)].Get();
}

Engine::Transform* TutorialManager::GetNavigatorAnchor(int step) const {
    if (step < 0 || step >= static_cast<int>(navigatorAnchorList.size())) return nullptr;
    return navigatorAnchorList[static_cast<size_t>(step)].Get();
}

// --- the drone's flights ----------------------------------------------------------------------

void TutorialManager::FlyDrone(Engine::Transform* drone, Engine::Vector3 position, float moveSecs,
                               Engine::Quaternion rotation, float turnSecs, Callback onArrived) {
    // One flight runs at a time, since two would write to the transform in the same frames. A
    // flight stopped here does not reach its end, so its onArrived is not run; the new flight has
    // its own.
    StopRoutine(flight);
    flight = StartRoutine(Flight(Engine::Ref<Engine::Transform>(drone), position, moveSecs, rotation, turnSecs,
                                 std::move(onArrived)));
}

void TutorialManager::TurnDrone(Engine::Transform* drone, Engine::Quaternion rotation, float secs, Callback onFinished) {
    // The current position is the target and the move time is zero, so the drone turns on the
    // spot. The zero vector for a null drone is not used, because Flight then goes straight to the
    // callback.
    const Engine::Vector3 here = drone ? drone->Position() : Engine::Vector3(0.0f);
    FlyDrone(drone, here, 0.0f, rotation, secs, std::move(onFinished));
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references to the caller's values could dangle after the first wait.
Engine::Routine TutorialManager::Flight(Engine::Ref<Engine::Transform> drone, Engine::Vector3 position, float moveSecs,
                                        Engine::Quaternion rotation, float turnSecs, Callback onArrived) {
    if (Engine::Transform* d = drone.Get()) {
        const Engine::Vector3 from = d->Position();
        const Engine::Quaternion turnFrom = d->Rotation();
        // Move and turn run side by side, each on its own clock, and the longer one sets the
        // length. With a 2 s move and a 1 s turn, at 1.5 s the move is at 0.75 and the turn has
        // been held at 1 since the first second.
        const float total = std::max(moveSecs, turnSecs);
        float elapsed = 0.0f;
        while (elapsed < total) {
            co_await Engine::NextFrame();
            // Fetched again after each wait, as the drone may have been removed between frames.
            Engine::Transform* t = drone.Get();
            if (!t) break;
            elapsed += GetWorld().time.deltaTime;
            // A zero duration counts as finished at once, which also avoids dividing by zero.
            const float move = moveSecs > 0.0f ? std::min(elapsed / moveSecs, 1.0f) : 1.0f;
            const float turn = turnSecs > 0.0f ? std::min(elapsed / turnSecs, 1.0f) : 1.0f;
            t->SetPositionAndRotation(Engine::Math::Lerp(from, position, move), glm::slerp(turnFrom, rotation, turn));
        }
        // Sets the exact target at the end. When both durations are zero the loop is skipped and
        // this line alone places the drone.
        if (Engine::Transform* t = drone.Get()) t->SetPositionAndRotation(position, rotation);
    }
    // A drone that is gone does not hold the lesson up.
    if (onArrived) onArrived();
}

// --- progress ---------------------------------------------------------------------------------

bool TutorialManager::UpdateTutorialStep(int step) {
    PlayerData& player = UserDataManager::Instance()->Player();
    // Progress does not go back, and a repeated step is not reported twice. With 3 stored, steps 2
    // and 3 return false; step 5 is stored as it is and sends one event, with none for 4.
    if (player.TutorialStep() >= step) return false;
    player.SetTutorialStep(step);
    AnalyticsBridge::SendTutorialStep(step);
    return true;
}

// --- building -----------------------------------------------------------------------------------

TutorialManager* TutorialManager::BuildStage(Engine::World& world, Engine::SceneObject& stageRoot, std::string_view layout) {
    // Null means either another layout, which is no error and logs nothing, or stage data that
    // LoadStageData has already reported. In both cases the world is unchanged.
    if (layout != STAGE_LAYOUT) return nullptr;
    const std::optional<TutorialStageData> data = LoadStageData();
    if (!data) return nullptr;

    Engine::SceneObject* root = world.CreateObject("TutorialManager", &stageRoot);
    // OnCreate reads the window, the effects and the area list, which are still empty when the
    // component is added.
    root->SetActive(false);
    auto* manager = root->AddComponent<TutorialManager>();
    // Each pass adds one entry to all four teleport lists, so the same index means the same lesson
    // in each of them.
    for (size_t step = 0; step < data->teleports.size(); ++step) {
        const TutorialTeleportStepData& lesson = data->teleports[step];
        const std::string suffix = std::to_string(step);
        // The anchor is an object of its own at the area's position, so GetTeleportPosition does
        // not depend on the area, which is switched on and off.
        Engine::SceneObject* anchor = Child(world, root, "TeleportAnchor" + suffix, lesson.area.Position());
        manager->teleportAnchorList.emplace_back(&anchor->GetTransform());
        Engine::SceneObject* area = Child(world, root, "TeleportArea" + suffix, lesson.area.Position());
        area->SetLayer(Layers::Ground);
        area->AddComponent<Engine::BoxCollider>()->SetSize(lesson.area.Size());
        manager->teleportAreaList.emplace_back(area);
        manager->teleportGroundAnchorList.emplace_back(Place(world, root, "TeleportGroundAnchor" + suffix, lesson.ground));
        manager->teleportGuideAnchorList.emplace_back(Place(world, root, "TeleportGuideAnchor" + suffix, lesson.guide));
    }
    // Guide places form a separate list with its own count, so their index is not tied to the
    // teleport lessons.
    for (size_t i = 0; i < data->navigators.size(); ++i)
        manager->navigatorAnchorList.emplace_back(Place(world, root, "NavigatorAnchor" + std::to_string(i), data->navigators[i]));
    manager->fishingTutorialAnchor = Place(world, root, "FishingTutorialAnchor", data->fishingGuide);
    manager->backToLobbyTutorialAnchor = Place(world, root, "BackToLobbyTutorialAnchor", data->backToLobbyGuide);
    manager->teleportLightEffect = world.CreateObject("TeleportLightEffect", root);
    manager->teleportGroundEffect = world.CreateObject("TeleportGroundEffect", root);
    manager->rootGuide = world.CreateObject("RootGuide", root);
    manager->tutorialWindow = FishingMatchWindows::BuildTutorialWindow(world, root);
    BuildControllerGuide(world, root, data->guides);
    // The stage is built inactive: the manager sets its props up when the stage wakes.
    root->SetActive(true);
    return manager;
}

} // namespace ZUNT::VR::Morv
