/*
 * Registers a builder for each default hand, which assembles the object tree in code instead of
 * loading it. BuildHand makes the view, touch sphere and anchor under an inactive root, passes
 * their references to the MotionControllerHand, and activates the root last.
 */
#include "framework/interaction/controller/MotionControllerHandTemplates.h"

#include <memory>
#include <string>

#include "framework/core/Layers.h"
#include "framework/interaction/controller/MotionControllerHand.h"
#include "framework/interaction/controller/MotionControllerInputCode.h"
#include "platform/animation/Animator.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/vr/ControllerTooltip.h"

namespace ZUNT::VR {

namespace {

/// The two base poses blend on "FloatBasePose"; the relaxed grip is held along the idle clip.
std::shared_ptr<const Engine::AnimatorController> HandAnimatorController() {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddFloat("TriggerForce").AddFloat("FloatBasePose");
    // MotionControllerHand hashes "Base Layer.Idle" and the two parameter names above, so renaming
    // any of them here without changing it there cuts its calls off from this animator.
    controller->AddLayer("Base Layer").AddState("Idle", Engine::AnimationClip("HandIdle", 1.0f, false));
    return controller;
}

Engine::SceneObject* BuildHand(Engine::World& world, HandType side) {
    const char* name = side == HandType::Left ? "LeftHand" : "RightHand";
    Engine::SceneObject* root = world.CreateObject(name);
    // Inactive while the references go in, so the hand's creation finds its "View".
    root->SetActive(false);

    // The name matters: the hand's OnCreate searches for exactly this child.
    Engine::SceneObject* view = world.CreateObject("View", root);
    auto* animator = view->AddComponent<Engine::Animator>(HandAnimatorController());
    // The VR SDK's controller model in the hand, with its tooltip labels, hidden until a screen fills them.
    Engine::SceneObject* model = world.CreateObject("ControllerModel", view);
    for (std::string_view label : MotionControllerHandTemplates::TOOLTIP_NAMES) {
        Engine::SceneObject* tooltip = world.CreateObject(std::string(label), model);
        tooltip->AddComponent<Platform::ControllerTooltip>();
        tooltip->SetActive(false);
    }

    // An object of its own gives the sphere a layer and an offset separate from the root's.
    Engine::SceneObject* touch = world.CreateObject("InteractionCollider", root);
    touch->SetLayer(Layers::MotionControllerHand);
    // Centred 0.08 ahead with a radius of 0.03, the sphere covers 0.05 to 0.11 along the root's
    // local z axis.
    touch->GetTransform().SetLocalPosition({0.0f, 0.0f, MotionControllerHandTemplates::TOUCH_SPHERE_FORWARD});
    auto* sphere = touch->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(MotionControllerHandTemplates::TOUCH_SPHERE_RADIUS);
    // A trigger reports overlaps without pushing other bodies away.
    sphere->SetTrigger(true);

    Engine::SceneObject* anchor = world.CreateObject("HoldAnchor", root);

    auto* hand = root->AddComponent<MotionControllerHand>();
    hand->interactionCollider = sphere;
    hand->holdAnchor = &anchor->GetTransform();
    hand->animator = animator;

    root->SetActive(true);
    return root;
}

} // namespace

// Any value other than Left gives the right hand's path.
std::string_view MotionControllerHandTemplates::PathOf(HandType hand) {
    return hand == HandType::Left ? LEFT_HAND_TEMPLATE_PATH : RIGHT_HAND_TEMPLATE_PATH;
}

void MotionControllerHandTemplates::Register(Engine::World& world) {
    for (HandType side : {HandType::Left, HandType::Right}) {
        const std::string path(PathOf(side));
        if (world.resources.HasTemplate(path)) continue;
        // The side is captured by value because the builder may run after this loop has ended.
        world.resources.RegisterTemplate(path, [side](Engine::World& w) { return BuildHand(w, side); });
    }
}

} // namespace ZUNT::VR
