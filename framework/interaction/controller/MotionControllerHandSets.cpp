/*
 * Makes named pairs of hands from templates, keeps them hidden under the manager and swaps them
 * onto the two controllers. A swap puts the new hand on first, and the hand it replaces comes back
 * through TakeBack. InitializeCustomHands lends the initial set that MakeHandSets noted, so it has
 * to run after it. The map and the initial set refer to the same hands, not to separate copies.
 */
#include "framework/interaction/controller/MotionControllerHandSets.h"

#include "framework/core/Debug.h"
#include "framework/core/Utils.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace ZUNT::VR {

namespace {

// Looked up at each use and null while there is no input manager or container; the callers then do
// nothing.
MotionControllerContainer* Container() {
    InputManager* input = InputManager::Instance();
    return input ? input->motionControl.Get() : nullptr;
}

} // namespace

void MotionControllerHandSets::MakeHandSets() {
    handSets.clear();
    for (const HandModelSet& set : handModelSets) {
        HandSet made = MakeHandSet(set);
        if (set.useAsInitialHand) {
            // The first set marked initial wins; a later one is logged but still registered under
            // its name.
            if (hasInitialHandSet) {
                DEBUG_LOG_ERROR("Multiple HandSets are defined as initial");
            } else {
                hasInitialHandSet = true;
                initialHandSet = made;
            }
        }
        handSets[set.name] = made;
    }
}

// Gives null for an empty template, a failed instantiation or a root without the hand component,
// so a set can end up with one side only.
MotionControllerHand* MotionControllerHandSets::MakeHand(
    const std::shared_ptr<const Engine::TemplateAsset>& handTemplate) {
    if (!handTemplate) return nullptr;
    Engine::Component& owner = SetsOwner();
    Engine::SceneObject* instance = owner.GetWorld().Instantiate(*handTemplate);
    MotionControllerHand* hand = instance ? instance->GetComponent<MotionControllerHand>() : nullptr;
    if (!hand) return nullptr;
    Utils::AttachChild(hand->GetTransform(), owner.GetTransform(), false);
    hand->Hide();
    return hand;
}

MotionControllerHandSets::HandSet MotionControllerHandSets::MakeHandSet(const HandModelSet& set) {
    HandSet made;
    made.leftHand = MakeHand(set.leftHandTemplate);
    made.rightHand = MakeHand(set.rightHandTemplate);
    return made;
}

// Replaces an entry of the same name. The useAsInitialHand flag plays no part here, so the initial
// set stays as MakeHandSets left it.
void MotionControllerHandSets::AddHandModelSet(const HandModelSet& set) { handSets[set.name] = MakeHandSet(set); }

// The pointer leads into the map: adding other names keeps it valid, but MakeHandSets clears the
// map and ends it.
const MotionControllerHandSets::HandSet* MotionControllerHandSets::FindHandSet(const std::string& name) const {
    auto it = handSets.find(name);
    return it == handSets.end() ? nullptr : &it->second;
}

void MotionControllerHandSets::TakeBack(MotionControllerHand* hand) {
    if (!hand) return;
    Utils::AttachChild(hand->GetTransform(), SetsOwner().GetTransform(), false);
    // Pose comes before force, because the relaxed pose makes the zero force play idle from its
    // start. Both come before Hide, since an inactive hand ignores animator calls.
    if (RelaxesReturnedHands()) hand->SetBasePose(MotionControllerHand::BASE_POSE_RELAXED);
    hand->OnTriggerPulled(0.0f);
    hand->Hide();
}

void MotionControllerHandSets::SetHandToController(MotionController* controller, MotionControllerHand* hand) {
    // Lending nothing would leave the controller without a hand to show.
    if (!controller || !hand) return;
    // Filled by SetHand with the hand being replaced; if it stays null, TakeBack does nothing.
    MotionControllerHand* previousHand = nullptr;
    controller->SetHand(hand, previousHand);
    TakeBack(previousHand);
}

void MotionControllerHandSets::InitializeCustomHands() {
    MotionControllerContainer* container = Container();
    if (!container) return;
    if (hasInitialHandSet) {
        SetHandToController(container->left.Get(), initialHandSet.leftHand.Get());
        SetHandToController(container->right.Get(), initialHandSet.rightHand.Get());
    }
    // Comes after the lending, so that HideHand meets the hands just put on.
    if (hideHandsOnStart) {
        if (MotionController* left = container->left.Get()) left->HideHand();
        if (MotionController* right = container->right.Get()) right->HideHand();
    }
}

// An unknown name changes nothing, and a set with one hand changes only that side.
void MotionControllerHandSets::SetHands(const std::string& name) {
    MotionControllerContainer* container = Container();
    const HandSet* set = FindHandSet(name);
    if (!container || !set) return;
    SetHandToController(container->left.Get(), set->leftHand.Get());
    SetHandToController(container->right.Get(), set->rightHand.Get());
}

void MotionControllerHandSets::SetHand(HandType handType, const std::string& name) {
    MotionControllerContainer* container = Container();
    const HandSet* set = FindHandSet(name);
    if (!container || !set) return;
    if (handType == HandType::Left) SetHandToController(container->left.Get(), set->leftHand.Get());
    else SetHandToController(container->right.Get(), set->rightHand.Get());
}

void MotionControllerHandSets::RestoreDefaultHands() {
    MotionControllerContainer* container = Container();
    if (!container) return;
    // Both start null, so a missing controller leaves nothing to take back.
    MotionControllerHand* leftPrevious = nullptr;
    MotionControllerHand* rightPrevious = nullptr;
    if (MotionController* left = container->left.Get()) left->RestoreDefaultHand(false, leftPrevious);
    if (MotionController* right = container->right.Get()) right->RestoreDefaultHand(false, rightPrevious);
    TakeBack(leftPrevious);
    TakeBack(rightPrevious);
}

// The names stay in the map with empty references, so a later SetHands finds the set but lends
// nothing.
void MotionControllerHandSets::DropHandSets() {
    for (auto& [name, set] : handSets) {
        set.leftHand.Reset();
        set.rightHand.Reset();
    }
    initialHandSet = HandSet{};
}

} // namespace ZUNT::VR
