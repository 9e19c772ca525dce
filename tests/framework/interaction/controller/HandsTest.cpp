/*
 * Checks hands on their own, then the hands of the shipped device, then the manager that swaps
 * hand sets on a pair of controllers. Single hands are built inactive, given their collider,
 * anchor and optional animator, and woken; poses and trigger pulls are then read back from the
 * animator. The manager tests use a ControllerRig whose controllers already wear default hands,
 * and follow each hand by its name, its parent and whether it is showing.
 */
#include <gtest/gtest.h>

#include "tests/framework/interaction/ControllerRigSupport.h"

#include <memory>

#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "framework/interaction/controller/MotionControllerHand.h"
#include "framework/interaction/controller/MotionControllerPointer.h"
#include "framework/interaction/controller/MotionControllerHandManager.h"
#include "framework/interaction/controller/MotionControllerHandTemplates.h"
#include "framework/core/Layers.h"
#include "platform/animation/Animator.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"

using namespace ZUNT::VR;
using Engine::SceneObject;
using Engine::Vector3;
using Engine::World;

namespace {

// Has just the two float parameters and the one state that the hand looks up by name, so the
// strings here must match those lookups.
std::shared_ptr<Engine::AnimatorController> HandController() {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddFloat("TriggerForce").AddFloat("FloatBasePose");
    Engine::AnimationClip idle;
    // At a length of one second, time in seconds and normalised time are the same number.
    idle.length = 1.0f;
    controller->AddLayer("Base Layer").AddState("Idle", idle);
    return controller;
}

/// A hand as its template builds it: data set while inactive, then shown.
MotionControllerHand* MakeHand(World& world, bool withAnimator, const char* name = "Hand") {
    SceneObject* root = world.CreateObject(name);
    root->SetActive(false);
    SceneObject* view = world.CreateObject("View", root);
    auto* hand = root->AddComponent<MotionControllerHand>();
    hand->interactionCollider = root->AddComponent<Engine::SphereCollider>();
    hand->holdAnchor = &world.CreateObject("HoldAnchor", root)->GetTransform();
    // The animator sits on the View child and not on the root, so hiding the view leaves the hand
    // component active but takes its animator out of play.
    if (withAnimator) hand->animator = view->AddComponent<Engine::Animator>(HandController());
    root->SetActive(true);
    return hand;
}

class HandsTest : public ::testing::Test {
protected:
    World world;
    Engine::ConsoleCapture capture{world.console};
};

TEST_F(HandsTest, CreationFindsTheViewAndResolvesTheAnimatorIds) {
    MotionControllerHand* hand = MakeHand(world, true);
    ASSERT_NE(hand->View(), nullptr);
    EXPECT_EQ(hand->View()->Name(), "View");
    EXPECT_EQ(hand->HASH_PARAM_TRIGGER_FORCE, Engine::Animator::StringToHash("TriggerForce"));
    EXPECT_EQ(hand->HASH_PARAM_FLOAT_BASE_POSE, Engine::Animator::StringToHash("FloatBasePose"));
    // The state's id is made from the full path with its layer name, unlike the parameter ids,
    // which use the bare name.
    EXPECT_EQ(hand->HASH_STATE_IDLE, Engine::Animator::StringToHash("Base Layer.Idle"));
    EXPECT_EQ(&hand->CacheTransform(), &hand->GetTransform());
    EXPECT_EQ(hand->HandCollider(), hand->interactionCollider.Get());
    EXPECT_EQ(hand->HoldAnchor()->Owner().Name(), "HoldAnchor");
}

// Switches the parent off first, so that the hand's own flag and its visibility in the scene
// differ. IsShowing has to report the former: true under an inactive parent, and false after Hide
// even once the parent is active again.
TEST_F(HandsTest, ShowingFollowsTheHandsOwnFlagWhateverItsParents) {
    SceneObject* parent = world.CreateObject("Controller");
    MotionControllerHand* hand = MakeHand(world, false);
    hand->GetTransform().SetParent(&parent->GetTransform(), false);
    parent->SetActive(false);
    EXPECT_TRUE(hand->IsShowing());
    hand->Hide();
    EXPECT_FALSE(hand->IsShowing());
    parent->SetActive(true);
    EXPECT_FALSE(hand->Owner().ActiveInHierarchy());
    hand->Show();
    EXPECT_TRUE(hand->Owner().ActiveInHierarchy());
}

TEST_F(HandsTest, CollidersSwitchOnAndOff) {
    MotionControllerHand* hand = MakeHand(world, false);
    hand->DisableColliders();
    EXPECT_FALSE(hand->interactionCollider->IsEnabled());
    hand->EnableColliders();
    EXPECT_TRUE(hand->interactionCollider->IsEnabled());
}

TEST_F(HandsTest, TheRelaxedPoseHoldsTheIdleAnimationAtTheTriggerForce) {
    MotionControllerHand* hand = MakeHand(world, true);
    // In the relaxed pose a trigger pull sets how far the idle animation has run, instead of
    // writing the TriggerForce parameter.
    hand->SetBasePose(MotionControllerHand::BASE_POSE_RELAXED);
    EXPECT_FALSE(hand->GripIsPoseBlend());
    hand->OnTriggerPulled(0.5f);
    // A zero-length update lets the animator take up the requested time without moving past it, so
    // a pull of 0.5 reads back as a normalised time of 0.5.
    hand->animator->Update(0.0f);
    const Engine::AnimatorStateInfo info = hand->animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-4f);
    // Still at its initial value, because the pull went into the animation time.
    EXPECT_FLOAT_EQ(hand->animator->GetFloat("TriggerForce"), 0.0f);
}

TEST_F(HandsTest, ThePointingPoseDrivesTheTriggerForceParameter) {
    MotionControllerHand* hand = MakeHand(world, true);
    hand->SetBasePose(MotionControllerHand::BASE_POSE_POINTING);
    EXPECT_TRUE(hand->GripIsPoseBlend());
    // The pose itself is written as a number: 1 for pointing and, further down, 0 for relaxed.
    EXPECT_FLOAT_EQ(hand->animator->GetFloat("FloatBasePose"), 1.0f);
    hand->OnTriggerPulled(0.7f);
    EXPECT_FLOAT_EQ(hand->animator->GetFloat("TriggerForce"), 0.7f);
    // Returning to relaxed has to undo both effects, the blend flag kept by the hand and the
    // animator's pose value.
    hand->SetBasePose(MotionControllerHand::BASE_POSE_RELAXED);
    EXPECT_FALSE(hand->GripIsPoseBlend());
    EXPECT_FLOAT_EQ(hand->animator->GetFloat("FloatBasePose"), 0.0f);
}

TEST_F(HandsTest, APoseSetWhileTheViewIsHiddenStillDecidesHowTheTriggerShows) {
    MotionControllerHand* hand = MakeHand(world, true);
    hand->View()->SetActive(false);
    hand->SetBasePose(MotionControllerHand::BASE_POSE_POINTING);
    // The hand remembers the pose by itself, although the hidden animator received nothing.
    EXPECT_TRUE(hand->GripIsPoseBlend());
    hand->OnTriggerPulled(0.3f);  // hidden view: nothing is animated
    hand->View()->SetActive(true);
    // Showing the view does not replay what was missed, so both parameters are still at their
    // initial 0.
    EXPECT_FLOAT_EQ(hand->animator->GetFloat("FloatBasePose"), 0.0f);
    EXPECT_FLOAT_EQ(hand->animator->GetFloat("TriggerForce"), 0.0f);
    // This pull reaches TriggerForce because the remembered pose is pointing, even though the
    // animator's own pose value is still 0.
    hand->OnTriggerPulled(0.3f);
    EXPECT_FLOAT_EQ(hand->animator->GetFloat("TriggerForce"), 0.3f);
}

TEST_F(HandsTest, ADisabledHandOrOneWithoutAnAnimatorIgnoresPoseCalls) {
    MotionControllerHand* bare = MakeHand(world, false, "Bare");
    // Without an animator the call has nothing to write to, yet the pose is still remembered and
    // no message is logged.
    bare->SetBasePose(MotionControllerHand::BASE_POSE_POINTING);
    bare->OnTriggerPulled(1.0f);
    EXPECT_TRUE(bare->GripIsPoseBlend());

    MotionControllerHand* hand = MakeHand(world, true);
    hand->SetBasePose(MotionControllerHand::BASE_POSE_POINTING);
    // Disabled after pointing was applied, so the expected values below are a force that was never
    // written and a pose value that stays at 1 in spite of the later relaxed call.
    hand->SetEnabled(false);
    hand->OnTriggerPulled(0.9f);
    hand->SetBasePose(MotionControllerHand::BASE_POSE_RELAXED);
    EXPECT_FLOAT_EQ(hand->animator->GetFloat("TriggerForce"), 0.0f);
    EXPECT_FLOAT_EQ(hand->animator->GetFloat("FloatBasePose"), 1.0f);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(HandsTest, TheShippedDeviceWearsTheShippedHandOnEachSide) {
    // The device is instantiated by its path below, so its template has to be registered first.
    InputManager::RegisterTemplates(world);
    SceneObject* device = world.Instantiate("Prefabs/InputDevices/DaydreamInputDevice");
    ASSERT_NE(device, nullptr);
    MotionControllerContainer* container = device->GetComponent<MotionControllerContainer>();
    ASSERT_NE(container, nullptr);
    struct Side {
        MotionController* controller;
        const char* handName;
    };
    for (const Side& side : {Side{container->left.Get(), "LeftHand"}, Side{container->right.Get(), "RightHand"}}) {
        SCOPED_TRACE(side.handName);
        MotionControllerHand* hand = side.controller->Hand();
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->Owner().Name(), side.handName);
        // Nothing has swapped hands yet, so the worn hand and the default one have to be the same
        // object.
        EXPECT_EQ(side.controller->DefaultHand(), hand);
        EXPECT_EQ(hand->GetTransform().Parent(), &side.controller->GetTransform());
        ASSERT_NE(hand->View(), nullptr);
        ASSERT_NE(hand->HoldAnchor(), nullptr);
        Engine::SphereCollider* touch = hand->HandCollider();
        ASSERT_NE(touch, nullptr);
        EXPECT_EQ(touch->GetSceneObject()->Layer(), Layers::MotionControllerHand);
        EXPECT_TRUE(touch->IsTrigger());
        EXPECT_FLOAT_EQ(touch->Radius(), MotionControllerHandTemplates::TOUCH_SPHERE_RADIUS);
        // The expected point lies straight ahead of the controller in its own space. It is turned
        // into world space because HandColliderPosition is compared as a world position.
        const Vector3 ahead = side.controller->GetTransform().TransformPoint(
            {0.0f, 0.0f, MotionControllerHandTemplates::TOUCH_SPHERE_FORWARD});
        EXPECT_NEAR(glm::distance(side.controller->HandColliderPosition(), ahead), 0.0f, 1e-5f);
        // Reading the pose back as 1 shows that the shipped hand's animator has the parameter and
        // accepts it.
        hand->SetBasePose(MotionControllerHand::BASE_POSE_POINTING);
        ASSERT_NE(hand->animator.Get(), nullptr);
        EXPECT_FLOAT_EQ(hand->animator->GetFloat("FloatBasePose"), 1.0f);
    }
    EXPECT_NE(container->left->Hand(), container->right->Hand());
    // Counts errors alone; messages of other severities would not fail this test.
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Error), 0);
}

using namespace ControllerTesting;


std::shared_ptr<Engine::TemplateAsset> HandTemplate(const std::string& name) {
    auto asset = std::make_shared<Engine::TemplateAsset>();
    // The name is captured by value because the builder runs later, after this function's argument
    // is gone.
    asset->builder = [name](World& w) {
        // The hand is already awake when BuildHand returns; the new name serves to tell hands
        // apart in the checks.
        SceneObject* root = BuildHand(w);
        root->SetName(name);
        return root;
    };
    return asset;
}

class HandManagerTest : public ::testing::Test {
protected:
    // The rig is made with the fixture, so both controllers exist before a test creates its
    // manager. The world is declared before the rig because the rig is built from it.
    HandManagerTest() : rig(world) {}

    // The sets and the hide flag are assigned while the object is inactive, since the manager
    // creates its hands on waking: tests can find a set's hands before calling
    // InitializeCustomHands.
    MotionControllerHandManager* MakeManager(std::vector<MotionControllerHandManager::HandModelSet> sets, bool hideOnStart = false) {
        SceneObject* object = world.CreateObject("HandManager");
        object->SetActive(false);
        auto* manager = object->AddComponent<MotionControllerHandManager>();
        manager->handModelSets = std::move(sets);
        manager->hideHandsOnStart = hideOnStart;
        object->SetActive(true);
        return manager;
    }
    static MotionControllerHandManager::HandModelSet Set(const std::string& name, bool initial) {
        // The side is appended to the set's name, so Set("A", true) yields hands called ALeft and
        // ARight, the names the tests compare.
        return {name, HandTemplate(name + "Left"), HandTemplate(name + "Right"), initial};
    }
    // Requires the controller to be wearing a hand, as its result is dereferenced directly.
    static std::string HandName(MotionController* controller) { return controller->Hand()->Owner().Name(); }

    World world;
    Engine::ConsoleCapture capture{world.console};
    ControllerRig rig;
};

TEST_F(HandManagerTest, TheInitialSetGoesOnBothControllersAndTheDefaultsHide) {
    MotionControllerHand* leftDefault = rig.left->Hand();
    MotionControllerHandManager* manager = MakeManager({Set("Plain", false), Set("Glove", true)});
    // Looked up before the custom hands are initialised: the hands of a set that is not worn
    // already exist, hidden and parented to the manager.
    const auto* plain = manager->FindHandSet("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->leftHand->IsShowing());
    EXPECT_EQ(plain->leftHand->GetTransform().Parent(), &manager->GetTransform());
    manager->InitializeCustomHands();
    EXPECT_EQ(HandName(rig.left), "GloveLeft");
    EXPECT_EQ(HandName(rig.right), "GloveRight");
    EXPECT_TRUE(rig.left->Hand()->IsShowing());
    EXPECT_FALSE(leftDefault->IsShowing());
    // The replaced default hand is hidden but stays under its controller, whereas unworn custom
    // hands are kept under the manager.
    EXPECT_EQ(leftDefault->GetTransform().Parent(), &rig.left->GetTransform());
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(HandManagerTest, HideHandsOnStartLeavesTheWornHandsHidden) {
    MotionControllerHandManager* manager = MakeManager({Set("Glove", true)}, true);
    manager->InitializeCustomHands();
    // The set is put on as usual and only its visibility differs, so the hands can be shown later
    // without another swap.
    EXPECT_EQ(HandName(rig.left), "GloveLeft");
    EXPECT_FALSE(rig.left->Hand()->IsShowing());
    EXPECT_FALSE(rig.right->Hand()->IsShowing());
}

TEST_F(HandManagerTest, TwoInitialSetsAreReportedAndTheFirstStays) {
    MotionControllerHandManager* manager = MakeManager({Set("A", true), Set("B", true)});
    // The conflict is reported while the manager wakes; nothing else has been called on it yet.
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Error, "Multiple HandSets are defined as initial"), 1);
    ASSERT_NE(manager->InitialHandSet(), nullptr);
    EXPECT_EQ(manager->InitialHandSet()->leftHand->Owner().Name(), "ALeft");
    // Losing the initial role does not remove the second set, which can still be found by its
    // name.
    EXPECT_NE(manager->FindHandSet("B"), nullptr);
}

TEST_F(HandManagerTest, SwitchingSetsTakesTheFirstBackHiddenAndRelaxed) {
    MotionControllerHandManager* manager = MakeManager({Set("A", true), Set("B", false)});
    manager->InitializeCustomHands();
    MotionControllerHand* aLeft = rig.left->Hand();
    // Pointing is set so that the relaxed check after the swap proves a reset; otherwise the hand
    // would have been relaxed all along.
    aLeft->SetBasePose(MotionControllerHand::BASE_POSE_POINTING);
    manager->SetHands("A");  // already worn: nothing changes
    EXPECT_EQ(rig.left->Hand(), aLeft);
    EXPECT_TRUE(aLeft->IsShowing());
    manager->SetHands("B");
    EXPECT_EQ(HandName(rig.left), "BLeft");
    EXPECT_EQ(HandName(rig.right), "BRight");
    EXPECT_FALSE(aLeft->IsShowing());
    EXPECT_FALSE(aLeft->GripIsPoseBlend());
    EXPECT_EQ(aLeft->GetTransform().Parent(), &manager->GetTransform());
    // Changes one side only, leaving the right controller with BRight. The left gets the very hand
    // it wore before, because a set's hands are reused and not built again.
    manager->SetHand(HandType::Left, "A");
    EXPECT_EQ(rig.left->Hand(), aLeft);
    EXPECT_EQ(HandName(rig.right), "BRight");
}

TEST_F(HandManagerTest, RestoringTheDefaultsTakesTheCustomHandsBack) {
    MotionControllerHand* leftDefault = rig.left->Hand();
    MotionControllerHandManager* manager = MakeManager({Set("A", true)});
    manager->RestoreDefaultHands();  // only the defaults worn: nothing changes
    EXPECT_EQ(rig.left->Hand(), leftDefault);
    manager->InitializeCustomHands();
    // Kept while it is still worn, since after the restore the controller no longer leads to it.
    MotionControllerHand* aRight = rig.right->Hand();
    manager->RestoreDefaultHands();
    EXPECT_EQ(rig.left->Hand(), leftDefault);
    EXPECT_TRUE(leftDefault->IsShowing());
    EXPECT_FALSE(aRight->IsShowing());
    // The custom hand goes back under the manager, ready to be worn again.
    EXPECT_EQ(aRight->GetTransform().Parent(), &manager->GetTransform());
}

} // namespace
