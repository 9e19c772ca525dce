/*
 * Drives the game's hand manager on a rig of two controllers and watches which hand each
 * controller holds. Creating the manager builds its hand sets, hidden and parented to itself;
 * InitializeCustomHands and SetHands then put a set on the controllers, and RestoreDefaultHands
 * returns the default hands. A hand that comes off goes back under the manager, hidden, with its
 * pose unchanged. The manager is a singleton apart from the framework's class of the same name, so
 * the scene's opening hook doesn't reach it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/scene/VRSceneInputHooks.h"
#include "framework/interaction/controller/MotionControllerHandManager.h"
#include "framework/interaction/input/InputManager.h"
#include "game/foundation/MotionControllerHandManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/World.h"
#include "tests/framework/interaction/ControllerRigSupport.h"

namespace {

using ControllerTesting::ControllerRig;
using Engine::SceneObject;
using Engine::World;
using HandManager = ZUNT::VR::Morv::MotionControllerHandManager;
using ZUNT::VR::MotionControllerHand;

// The name is copied into the builder, which runs only when the template is instantiated, after
// the caller's temporary string is gone. Tests tell hands apart by it, for example "ALeft" and
// "BLeft".
std::shared_ptr<Engine::TemplateAsset> HandTemplate(const std::string& name) {
    auto asset = std::make_shared<Engine::TemplateAsset>();
    asset->builder = [name](World& w) {
        SceneObject* root = ControllerTesting::BuildHand(w);
        root->SetName(name);
        return root;
    };
    return asset;
}

class GameHandManagerTest : public ::testing::Test {
protected:
    GameHandManagerTest() : rig(world) { ZUNT::VR::InputManager::InstallHooks(world); }

    HandManager* MakeManager() {
        SceneObject* object = world.CreateObject("GameHandManager");
        // Kept inactive while the component is added and its sets are filled in, so that
        // activation below finds a complete list.
        object->SetActive(false);
        auto* manager = object->AddComponent<HandManager>();
        // Only set A gets true as its last field. The comparison goes through std::string because
        // two char pointers would compare addresses.
        for (const char* name : {"A", "B"})
            manager->handModelSets.push_back({name, HandTemplate(std::string(name) + "Left"),
                                              HandTemplate(std::string(name) + "Right"), name == std::string("A")});
        object->SetActive(true);
        return manager;
    }

    // Declared first, because the capture and the rig are both built from it and must be destroyed
    // before it.
    World world;
    Engine::ConsoleCapture capture{world.console};
    ControllerRig rig;
};

TEST_F(GameHandManagerTest, ItMakesItsSetsHiddenUnderItselfAndTheSceneOpeningLeavesThemThere) {
    // Taken before the manager exists, to show later that neither creating it nor opening the
    // scene swaps the hand.
    MotionControllerHand* leftDefault = rig.left->Hand();
    HandManager* manager = MakeManager();
    ASSERT_NE(manager->InitialHandSet(), nullptr);
    for (const char* name : {"A", "B"}) {
        const auto* set = manager->FindHandSet(name);
        ASSERT_NE(set, nullptr);
        EXPECT_FALSE(set->leftHand->IsShowing());
        EXPECT_EQ(set->rightHand->GetTransform().Parent(), &manager->GetTransform());
    }
    // The opening asks the framework's hand manager only.
    ZUNT::VR::VRSceneInputHooks::Of(world).initializeCustomHands();
    EXPECT_EQ(rig.left->Hand(), leftDefault);
    EXPECT_EQ(HandManager::Instance(), manager);
    EXPECT_FALSE(ZUNT::VR::MotionControllerHandManager::HasInstance());
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(GameHandManagerTest, AHandTakenBackKeepsItsPose) {
    HandManager* manager = MakeManager();
    // Called directly, since neither creation nor the opening hook puts the initial set on the
    // controllers.
    manager->InitializeCustomHands();
    MotionControllerHand* aLeft = rig.left->Hand();
    ASSERT_EQ(aLeft->Owner().Name(), "ALeft");
    // Posed while still worn; the check after the swap would otherwise prove nothing about the
    // pose being kept.
    aLeft->SetBasePose(MotionControllerHand::BASE_POSE_POINTING);
    manager->SetHands("B");
    EXPECT_EQ(rig.left->Hand()->Owner().Name(), "BLeft");
    EXPECT_FALSE(aLeft->IsShowing());
    EXPECT_EQ(aLeft->GetTransform().Parent(), &manager->GetTransform());
    EXPECT_TRUE(aLeft->GripIsPoseBlend());  // the framework's manager would have relaxed it

    // The same rule on the other hand and the other way off the controller: restoring defaults
    // hides the hand but keeps its pose.
    MotionControllerHand* bRight = rig.right->Hand();
    bRight->SetBasePose(MotionControllerHand::BASE_POSE_POINTING);
    manager->RestoreDefaultHands();
    EXPECT_EQ(rig.right->Hand(), rig.right->DefaultHand());
    EXPECT_FALSE(bRight->IsShowing());
    EXPECT_TRUE(bRight->GripIsPoseBlend());
}

} // namespace
