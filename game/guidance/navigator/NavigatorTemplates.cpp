/*
 * Builds the guide's object tree in code and registers it as a resource template. Register stores
 * BuildFishingNavigator under its path; when that runs, it creates an inactive root, has
 * BuildParts assemble character, balloon and panel below the manager's object, hands the parts to
 * the manager and activates the root last. The animator controller is the one thing shared between
 * guides; the objects and components are made anew for each.
 */
#include "game/guidance/navigator/NavigatorTemplates.h"

#include <memory>
#include <string>

#include "framework/core/Layers.h"
#include "framework/core/camera/Billboard.h"
#include "framework/core/tween/ScaleTweener.h"
#include "framework/core/visual/CharacterLookAtIK.h"
#include "framework/interaction/objects/GazeCollider.h"
#include "game/foundation/localization/LocalizationUI.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/navigator/Navigator.h"
#include "game/guidance/navigator/NavigatorGaze.h"
#include "game/guidance/navigator/NavigatorPanel.h"
#include "game/guidance/navigator/NavigatorWindow.h"
#include "game/guidance/navigator/RealtimeLipsync.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/sound/SoundObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

namespace {

// Measured from the manager's object, where the character also stands: with the face at 1.45 the
// balloon's origin sits 0.45 above it, and the important mark, 0.4 higher at balloon scale 1, is
// at 2.3.
constexpr float BALLOON_HEIGHT = 1.9f;
constexpr float BALLOON_TWEEN_SECS = 0.25f;

// The function-local static is built on the first call and then shared by every guide, so it is
// handed out as const and nothing particular to one guide belongs in it.
std::shared_ptr<const Engine::AnimatorController> NavigatorController() {
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        auto c = std::make_shared<Engine::AnimatorController>();
        const std::string idle(Navigator::IDLE_MOTION_TRIGGER);
        c->AddTrigger(idle);
        Engine::AnimatorLayer& base = c->AddLayer("Base Layer");
        base.AddState(idle, Engine::AnimationClip(idle, 2.0f, true));
        // Starting from any state, the idle trigger can cut an emote short, which is how a speech
        // returns the guide to idle at its end.
        base.AddAnyStateTransition(idle).When(Engine::AnimatorConditionMode::If, idle);
        // State, clip and trigger of an emote share one name, so a new entry in EMOTES needs no
        // other change here. A speech record's animationTriggerName has to match one of these
        // names to find its trigger.
        for (std::string_view emote : NavigatorTemplates::EMOTES) {
            const std::string name(emote);
            c->AddTrigger(name);
            base.AddState(name, Engine::AnimationClip(name, 1.5f));
            base.AddAnyStateTransition(name).When(Engine::AnimatorConditionMode::If, name);
        }
        // The look-at gets a layer of its own with the IK pass on, so triggers that change states
        // on the base layer leave its single state running.
        Engine::AnimatorLayer& look = c->AddLayer("Look");
        look.ikPass = true;
        look.AddState("Look");
        return c;
    }();
    return controller;
}

Engine::SceneObject* Child(Engine::World& world, const char* name, Engine::SceneObject& parent,
                           const Engine::Vector3& localPosition = Engine::Vector3(0.0f)) {
    Engine::SceneObject* child = world.CreateObject(name, &parent);
    child->GetTransform().SetLocalPosition(localPosition);
    return child;
}

} // namespace

// The manager's object should be under an inactive root when this is called, because components
// are added first and their references filled in afterwards.
NavigatorTemplates::Parts NavigatorTemplates::BuildParts(Engine::World& world, Engine::SceneObject& managerObject) {
    Parts parts;

    Engine::SceneObject* character = Child(world, "Navigator", managerObject);
    auto* animator = character->AddComponent<Engine::Animator>(NavigatorController());
    character->AddComponent<CharacterLookAtIK>();
    character->AddComponent<Platform::SoundObject>();
    auto* voice = character->AddComponent<Platform::AudioSource>();
    // This source only feeds the clip to the lip sync; the voice heard is the sound event, so any
    // volume above zero would play the line twice.
    voice->SetVolume(0.0f);
    parts.navigator = character->AddComponent<Navigator>();
    parts.navigator->animator = animator;
    parts.navigator->voice = voice;

    Engine::SceneObject* face = Child(world, "Face", *character, Engine::Vector3(0.0f, 1.45f, 0.1f));
    auto* faceMesh = face->AddComponent<Engine::SkinnedMeshRenderer>();
    // The blend shapes have to be set before the index lookup below, which finds the mouth by name
    // in this list.
    faceMesh->SetBlendShapes({std::string(MOUTH_BLEND_SHAPE)});
    auto* lipsync = face->AddComponent<RealtimeLipsync>();
    lipsync->mouthBlendShape = faceMesh->GetBlendShapeIndex(MOUTH_BLEND_SHAPE);
    parts.navigator->lipsync = lipsync;

    Engine::SceneObject* rod = Child(world, "Rod", *character, Engine::Vector3(0.3f, 1.0f, 0.2f));
    parts.navigator->rod = rod;

    Engine::SceneObject* gaze = Child(world, "Gaze", *character, Engine::Vector3(0.0f, 1.2f, 0.0f));
    gaze->SetLayer(Layers::GazeObject);
    auto* sphere = gaze->AddComponent<Engine::SphereCollider>();
    // A trigger, so the sphere can be hit by gaze queries without physically pushing anything that
    // touches it.
    sphere->SetTrigger(true);
    auto* gazeCollider = gaze->AddComponent<GazeCollider>();
    gazeCollider->gazeCollider = sphere;
    auto* navigatorGaze = gaze->AddComponent<NavigatorGaze>();
    navigatorGaze->gazeCollider = gazeCollider;
    navigatorGaze->navigator = parts.navigator;

    // A sibling of the character rather than its child, so moving or turning the character's
    // object does not carry the balloon along.
    Engine::SceneObject* balloon = Child(world, "NavigatorWindow", managerObject, Engine::Vector3(0.0f, BALLOON_HEIGHT, 0.0f));
    // Matches the tweener's starting scale, so the balloon is invisible until it is first opened
    // and the opening tween begins without a jump.
    balloon->GetTransform().SetLocalScale(Engine::Vector3(0.0f));
    auto* tweener = balloon->AddComponent<ScaleTweener>();
    tweener->durationSecs = BALLOON_TWEEN_SECS;
    tweener->from = Engine::Vector3(0.0f);
    tweener->to = Engine::Vector3(1.0f);
    auto* billboard = balloon->AddComponent<Billboard>();
    billboard->flipForCanvas = true;
    balloon->AddComponent<Engine::UI::Canvas>();
    parts.navigatorWindow = balloon->AddComponent<NavigatorWindow>();
    parts.navigatorWindow->scaleTweener = tweener;
    parts.navigatorWindow->minWindowScale = 0.6f;
    parts.navigatorWindow->maxWindowScale = 3.0f;
    parts.navigatorWindow->scalePerUnit = 0.3f;
    parts.navigatorWindow->normalBalloon = Child(world, "NormalBalloon", *balloon);
    Engine::SceneObject* important = Child(world, "ImportantBalloon", *balloon);
    // Both important parts start inactive while the normal balloon stays active, so the first
    // state is that of an ordinary line.
    important->SetActive(false);
    parts.navigatorWindow->importantBalloon = important;
    Engine::SceneObject* mark = Child(world, "ImportantMark", *balloon, Engine::Vector3(0.0f, 0.4f, 0.0f));
    mark->SetActive(false);
    parts.navigatorWindow->importantMark = mark;

    Engine::SceneObject* panelObject = Child(world, "Panel", *balloon);
    auto* text = panelObject->AddComponent<Engine::UI::Text>();
    // Authored in the game's font like every label, so a scene's localisation can swap it.
    text->font = world.resources.Load<Engine::FontAsset>(std::string(LocalizationUI::RESOURCE_PATH_ZUNT_FONTS) + "ja/" +
                                                         std::string(LocalizationUI::DEFAULT_FONT_NAME));
    text->fontSize = 24;
    text->alignment = Engine::UI::TextAnchor::MiddleCenter;
    parts.panel = panelObject->AddComponent<NavigatorPanel>();
    parts.panel->text = text;
    return parts;
}

Engine::SceneObject* NavigatorTemplates::BuildFishingNavigator(Engine::World& world) {
    Engine::SceneObject* root = world.CreateObject("FishingNavigator");
    // Scene data is read at creation, so the tree is filled in while inactive.
    root->SetActive(false);
    Engine::SceneObject* managerObject = world.CreateObject("FishingNavigatorManager", root);
    // The parts come first because the manager plays through these three references, and all are
    // set before the root is activated.
    Parts parts = BuildParts(world, *managerObject);
    auto* manager = managerObject->AddComponent<FishingNavigatorManager>();
    manager->navigator = parts.navigator;
    manager->navigatorWindow = parts.navigatorWindow;
    manager->panel = parts.panel;
    root->SetActive(true);
    return root;
}

void NavigatorTemplates::Register(Engine::World& world) {
    // Only the builder function is stored here; no object is created until the template is asked
    // for.
    world.resources.RegisterTemplate(std::string(FISHING_NAVIGATOR_PATH), BuildFishingNavigator);
}

} // namespace ZUNT::VR::Morv
