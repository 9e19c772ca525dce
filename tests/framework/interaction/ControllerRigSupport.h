/*
 * Provides a scripted pair of motion controllers with simple hands, so tests can drive triggers,
 * readiness and positions without a device. Constructing a ControllerRig registers the pointer
 * template, builds both controllers under an inactive object, wakes them together and hands their
 * container to the InputManager instance. From then on a test changes the public flags of a
 * controller or its trigger, and the controller's update turns them into button edges.
 */
#pragma once

// A rig of two scripted controllers wearing test hands, for the hand, touch,
// grab and pick-up tests.

#include <memory>
#include <string>

#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/controller/MotionControllerButton.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "framework/interaction/controller/MotionControllerHand.h"
#include "framework/interaction/controller/MotionControllerPointer.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"

namespace ControllerTesting {

using namespace ZUNT::VR;
using Engine::SceneObject;
using Engine::Vector3;
using Engine::World;

/// A controller kind for tests: always ready unless told otherwise, with a trigger held by the test.
class TestTrigger : public MotionControllerButton {
public:
    TestTrigger() : MotionControllerButton(MotionControllerInputCode::Trigger1) {}
    bool down = false;
    bool wasDown = false;
    // Edges come from comparing two flags. With down true and wasDown false this is a press; once
    // wasDown has caught up it is a hold, and down false with wasDown true is a release.
    bool InputDown() override { return down && !wasDown; }
    bool Input() override { return down; }
    bool InputUp() override { return !down && wasDown; }
};

class TestController : public MotionController {
public:
    bool ready = true;
    // Counts calls and ignores both arguments, so a test can tell that a vibration was asked for
    // but not how strong or long it was.
    int vibrations = 0;
    std::shared_ptr<TestTrigger> trigger = std::make_shared<TestTrigger>();

    bool IsControllerReady() override { return ready; }
    void UpdateInput() override {
        // Ticking has to come before wasDown is overwritten. In the reverse order both flags would
        // already be equal during the tick, and neither a press nor a release would be seen.
        TickInputs();
        trigger->wasDown = trigger->down;
    }
    void OnAwake() override { MapButton(trigger); }
    void PerformVibration(float, float) override { ++vibrations; }
};

/// A hand with a small touch sphere, as the hand template makes it.
inline Engine::SceneObject* BuildHand(World& world) {
    SceneObject* root = world.CreateObject("TestHand");
    // Stays inactive until the collider and the hold anchor are assigned, so the hand does not
    // wake with those fields empty.
    root->SetActive(false);
    world.CreateObject("View", root);
    auto* hand = root->AddComponent<MotionControllerHand>();
    auto* sphere = root->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(0.1f);
    sphere->SetTrigger(true);
    hand->interactionCollider = sphere;
    hand->holdAnchor = &world.CreateObject("HoldAnchor", root)->GetTransform();
    root->SetActive(true);
    return root;
}

/// A rig of two test controllers wearing test hands, installed as the input hub's controllers.
class ControllerRig {
public:
    explicit ControllerRig(World& world) {
        MotionControllerPointer::RegisterTemplate(world);
        auto handTemplate = std::make_shared<Engine::TemplateAsset>();
        handTemplate->builder = [](World& w) { return BuildHand(w); };
        SceneObject* rig = world.CreateObject("MotionControllers");
        // Make fills in the hand type and template after adding each controller, which relies on
        // the rig being inactive until both are complete.
        rig->SetActive(false);
        container = rig->AddComponent<MotionControllerContainer>();
        left = Make(world, rig, "Left", HandType::Left, handTemplate);
        right = Make(world, rig, "Right", HandType::Right, handTemplate);
        container->left = left;
        container->right = right;
        rig->SetActive(true);
        // Done last, when the container already has both sides and has been woken.
        InputManager::Instance()->motionControl = container;
    }
    static void Place(TestController* controller, const Vector3& position) {
        controller->GetTransform().SetPosition(position);
    }

    MotionControllerContainer* container = nullptr;
    TestController* left = nullptr;
    TestController* right = nullptr;

private:
    static TestController* Make(World& world, SceneObject* rig, const char* name, HandType handType,
                                const std::shared_ptr<Engine::TemplateAsset>& handTemplate) {
        SceneObject* object = world.CreateObject(name, rig);
        auto* controller = object->AddComponent<TestController>();
        controller->handType = handType;
        controller->defaultHandTemplate = handTemplate;
        return controller;
    }
};

} // namespace ControllerTesting
