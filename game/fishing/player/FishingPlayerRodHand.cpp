/*
 * Moves the rod hand and drives its animation. On the owner's copy, instantiation finds the right
 * controller's hand and each Tick copies its world pose; on other copies Tick adds nothing to the
 * base step. The hold and release methods only set animator flags, while HoldObject does the
 * actual attaching. Scene references may be unset, so they are checked before use.
 */
#include "game/fishing/player/FishingPlayerRodHand.h"

#include <algorithm>

#include "framework/core/Debug.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/controller/MotionControllerHand.h"
#include "framework/interaction/input/InputDevices.h"
#include "framework/interaction/input/InputManager.h"
#include "game/avatar/AvatarSharedTintable.h"
#include "game/fishing/player/FishingPlayer.h"
#include "game/fishing/player/FishingPlayerHead.h"
#include "game/foundation/TransformFollower.h"
#include "platform/animation/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Renderer.h"

namespace ZUNT::VR::Morv {

// The parameter names are hashed once here, so later calls pass the stored hashes to the animator.
FishingPlayerRodHand::FishingPlayerRodHand()
    : HASH_PARAM_HOLD_ROD_BOOL(Engine::Animator::StringToHash("BoolHandRHoldRod")),
      HASH_PARAM_HOLD_TROPHY_BOOL(Engine::Animator::StringToHash("BoolHoldTrophy")) {
    kind = Kind::RodHand;
}

void FishingPlayerRodHand::OnNetworkInstantiate(const Platform::RoomMessageInfo& info) {
    FishingPlayerPart::OnNetworkInstantiate(info);
    if (IsMine()) {
        InputManager* input = InputManager::Instance();
        MotionController* right = input ? InputDevices::Right(input->MotionControl()) : nullptr;
        if (right && right->Hand()) followTransform = &right->Hand()->GetTransform();
        else DEBUG_LOG_WARNING("No right controller hand; the rod hand of player {0} stays where it is", OwnerId());
        // The local player does not see its own hand model.
        if (handRenderer) handRenderer->SetEnabled(false);
    }
    // Runs on every copy, so each hand starts in the rod pose whether or not a controller was
    // found.
    HoldRod();
}

void FishingPlayerRodHand::Tick() {
    FishingPlayerPart::Tick();
    // followTransform is set only for the owner with a tracked hand; without it the pose is left
    // alone.
    if (!IsMine() || !followTransform) return;
    GetTransform().SetPositionAndRotation(followTransform->Position(), followTransform->Rotation());
}

void FishingPlayerRodHand::HoldRod() {
    if (animator) animator->SetBool(HASH_PARAM_HOLD_ROD_BOOL, true);
}

void FishingPlayerRodHand::ReleaseRod() {
    if (animator) animator->SetBool(HASH_PARAM_HOLD_ROD_BOOL, false);
}

void FishingPlayerRodHand::HoldTrophy() {
    if (animator) animator->SetBool(HASH_PARAM_HOLD_TROPHY_BOOL, true);
}

void FishingPlayerRodHand::ReleaseTrophy() {
    if (animator) animator->SetBool(HASH_PARAM_HOLD_TROPHY_BOOL, false);
}

void FishingPlayerRodHand::HoldObject(Engine::Transform& transform) {
    holdTransform = &transform;
    Engine::Transform* anchor = holdAnchor ? holdAnchor.Get() : &GetTransform();
    // With false the object does not keep its world pose, and the two resets below then put it
    // exactly on the anchor, or on the hand itself when no anchor is set.
    transform.SetParent(anchor, false);
    transform.SetLocalPosition(Engine::Vector3(0.0f));
    transform.SetLocalRotation(Engine::IdentityRotation());
}

void FishingPlayerRodHand::ShowHand() {
    // Switches the animator's whole object; the renderer flag cleared for the owner in
    // OnNetworkInstantiate is separate and stays as it was.
    if (animator) animator->Owner().SetActive(true);
}

void FishingPlayerRodHand::HideHand() {
    if (animator) animator->Owner().SetActive(false);
}

void FishingPlayerRodHand::Tint(const std::vector<Color32>& tintColors) {
    AvatarSharedTintable::TintHand(Owner(), tintColors);
    tinted = true;
}

} // namespace ZUNT::VR::Morv
