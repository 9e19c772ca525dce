/*
 * Runs the part of a hand-held controller that does not depend on the device kind. OnCreate builds
 * the default hand and the pointer, then lets the device kind map its inputs in OnAwake. Each Tick
 * has the device kind refresh pose, inputs and trigger force, and passes the results to the hand
 * and the pointer. The current hand is either the default one or a replacement on loan, and a
 * scene change releases the held object and brings the default back.
 */
#include "framework/interaction/controller/MotionController.h"

#include <glm/geometric.hpp>
#include <limits>

#include "framework/core/scene/ResourceLoader.h"
#include "framework/core/scene/SceneLoader.h"
#include "framework/core/Utils.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/controller/MotionControllerHand.h"
#include "framework/interaction/controller/MotionControllerPointer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace ZUNT::VR {

namespace {

template <class T>
void MapInto(MotionController::InputMap<T>& map, std::shared_ptr<T> input) {
    if (!input) return;
    // Read before the move below empties the pointer. The map keeps this copy as its key, so
    // changing the input's code later does not re-register it.
    const MotionControllerInputCode code = input->InputCode();
    for (const auto& entry : map)
        if (entry.first == code) return; // first input of a code wins, silently
    map.emplace_back(code, std::move(input));
}

template <class T>
std::shared_ptr<T> Find(const MotionController::InputMap<T>& map, MotionControllerInputCode code) {
    for (const auto& entry : map)
        if (entry.first == code) return entry.second;
    return nullptr;
}

} // namespace

void MotionController::OnCreate() {
    // The maps must be empty before OnAwake fills them: a taken code keeps its first input, so
    // leftovers would shut out the new ones.
    buttonMap.clear();
    axisMap.clear();
    touchpadMap.clear();
    Engine::World& world = GetWorld();

    if (defaultHandTemplate) {
        if (Engine::SceneObject* handObject = world.Instantiate(*defaultHandTemplate)) {
            if (MotionControllerHand* made = handObject->GetComponent<MotionControllerHand>()) {
                // Both references start out equal. SetHand and RestoreDefaultHand compare them to
                // tell the default hand from a replacement.
                defaultHand = made;
                hand = made;
            }
            Utils::AttachChild(handObject->GetTransform(), GetTransform(), false);
        }
    }

    // The pointer is optional: if the loader, the template or its component is missing, the
    // reference stays empty and the pointer methods below do nothing.
    if (ResourceLoader* loader = ResourceLoader::Instance()) {
        auto resource = loader->Load(POINTER_TEMPLATE_PATH, ResourceLoader::ResourceLoadType::Temporary);
        auto pointerTemplate = resource ? resource->GetAsset<Engine::TemplateAsset>() : nullptr;
        if (pointerTemplate) {
            if (Engine::SceneObject* pointerObject = world.Instantiate(*pointerTemplate)) {
                motionControllerPointer = pointerObject->GetComponent<MotionControllerPointer>();
                Utils::AttachChild(pointerObject->GetTransform(), GetTransform(), false);
            }
        }
    }

    if (SceneLoader* loader = SceneLoader::Instance()) {
        loader->AddOnBeforeSceneChangeDelegate(this, &MotionController::OnBeforeSceneChange);
        loader->AddOnSceneLoadedDelegate(this, &MotionController::OnSceneLoaded);
    }

    // Runs last, so a device kind's OnAwake can already use the hand and the pointer.
    OnAwake();
}

void MotionController::OnSceneLoaded() {
    // Before-change handlers are dropped after each change: sign up for the next one.
    if (SceneLoader* loader = SceneLoader::Instance())
        loader->AddOnBeforeSceneChangeDelegate(this, &MotionController::OnBeforeSceneChange);
}

void MotionController::OnBeforeSceneChange() {
    // The held object is parented to the hand's anchor, so it has to come off before the
    // replacement hand is destroyed.
    ReleaseHeldObject();
    MotionControllerHand* previous = nullptr;
    // With destruction requested nothing is handed back, so previous stays null and can be
    // ignored.
    RestoreDefaultHand(true, previous);
}

Engine::Transform* MotionController::CacheTransform() {
    if (!cacheTransform) cacheTransform = &GetTransform();
    return cacheTransform.Get();
}

void MotionController::MapButton(std::shared_ptr<MotionControllerButton> button) { MapInto(buttonMap, std::move(button)); }
void MotionController::MapAxis(std::shared_ptr<MotionControllerAxis> axis) { MapInto(axisMap, std::move(axis)); }
void MotionController::MapTouchpad(std::shared_ptr<MotionControllerTouchpad> touchpad) {
    MapInto(touchpadMap, std::move(touchpad));
}
std::shared_ptr<MotionControllerButton> MotionController::Button(MotionControllerInputCode code) const {
    return Find(buttonMap, code);
}
std::shared_ptr<MotionControllerAxis> MotionController::Axis(MotionControllerInputCode code) const {
    return Find(axisMap, code);
}
std::shared_ptr<MotionControllerTouchpad> MotionController::Touchpad(MotionControllerInputCode code) const {
    return Find(touchpadMap, code);
}

// Buttons count real time, so hold durations do not stretch when the game slows down; touchpads
// follow game time. At half speed, a 0.02 s frame advances buttons by 0.02 and touchpads by 0.01.
// Axes are not stepped.
void MotionController::TickInputs() {
    const float unscaled = GetWorld().time.unscaledDeltaTime;
    const float scaled = GetWorld().time.deltaTime;
    for (auto& entry : buttonMap) entry.second->Tick(unscaled);
    for (auto& entry : touchpadMap) entry.second->Tick(scaled);
}

void MotionController::Tick() {
    // While the controller is not ready the whole step is skipped, so trigger force and
    // anyButtonPressed keep their last values.
    if (!IsControllerReady()) return;
    // Comes first because the device kind steps the mapped buttons here, through TickInputs, and
    // the scan below reads the result.
    UpdateInput();
    UpdateTriggerForce();
    if (MotionControllerHand* current = hand.Get()) current->OnTriggerPulled(triggerForce);
    anyButtonPressed = false;
    for (const auto& entry : buttonMap) {
        if (entry.second->Pressed()) {
            anyButtonPressed = true;
            break;
        }
    }
    if (MotionControllerPointer* pointer = motionControllerPointer.Get()) pointer->Draw();
}

// Puts newHand in place of the current hand. previousHand is set only when a replacement hand was
// displaced, and the caller then has to deal with it; it is null when the default hand was
// displaced, when there was no hand, or when nothing changed.
void MotionController::SetHand(MotionControllerHand* newHand, MotionControllerHand*& previousHand) {
    previousHand = nullptr;
    MotionControllerHand* current = hand.Get();
    if (newHand == current) return;
    if (!newHand) return; // detaching without a replacement is not offered
    if (current) {
        // The default hand is only hidden, because RestoreDefaultHand needs it again.
        if (current == defaultHand.Get()) current->Hide();
        else previousHand = current; // the caller puts it away
    }
    Utils::AttachChild(newHand->GetTransform(), GetTransform(), false);
    newHand->Show();
    // A new hand has not seen the earlier trigger updates, so it gets the current force at once
    // instead of waiting for the next Tick.
    newHand->OnTriggerPulled(triggerForce);
    hand = newHand;
}

// Ends the loan of a replacement hand and shows the default one. With destroyPreviousHand the
// replacement is destroyed and previousHand stays null; otherwise it is hidden and returned, and
// the caller takes it over. Nothing happens if the default hand is already current or there is no
// hand at all.
void MotionController::RestoreDefaultHand(bool destroyPreviousHand, MotionControllerHand*& previousHand) {
    previousHand = nullptr;
    MotionControllerHand* current = hand.Get();
    if (!current || current == defaultHand.Get()) return;
    if (destroyPreviousHand) {
        GetWorld().Destroy(current->GetSceneObject());
        hand = nullptr;
    } else {
        current->Hide();
        previousHand = current;
    }
    if (MotionControllerHand* fallback = defaultHand.Get()) {
        hand = fallback;
        fallback->Show();
        fallback->OnTriggerPulled(triggerForce);
    } else {
        // No default hand was made, so the controller is left without a hand.
        hand = nullptr;
    }
}

void MotionController::HideHand() {
    if (MotionControllerHand* current = hand.Get(); current && current->IsShowing()) current->Hide();
}

void MotionController::ShowHand() {
    if (MotionControllerHand* current = hand.Get(); current && !current->IsShowing()) {
        current->Show();
        // Tick also sends the force to hidden hands, but repeating it here makes the pose right as
        // soon as the hand appears.
        current->OnTriggerPulled(triggerForce);
    }
}

MotionControllerHand* MotionController::ShowingHand() const {
    MotionControllerHand* current = hand.Get();
    return current && current->IsShowing() ? current : nullptr;
}

Engine::Ray MotionController::ForwardRay() {
    Engine::Transform* t = CacheTransform();
    return Engine::Ray(t->Position(), t->Forward());
}

bool MotionController::RaycastForward(int layerMask, Engine::RaycastHit& hit, float distance) {
    // Cleared first, so an early return does not leave the caller with an older hit.
    hit = Engine::RaycastHit{};
    // Pointing needs a visible hand: after HideHand this finds nothing, even though ForwardRay
    // still works.
    if (!IsControllerReady() || !ShowingHand()) return false;
    return Engine::Physics::Raycast(ForwardRay(), hit, distance, layerMask);
}

namespace {

Engine::Vector3 ColliderWorldPosition(const Engine::SphereCollider& collider) {
    // The collider's centre is in its local space and has to be taken through the transform to
    // compare with world positions.
    return collider.GetTransform().TransformPoint(collider.Center());
}

} // namespace

std::vector<Engine::Collider*> MotionController::OverlapHand(int layerMask) {
    if (!IsControllerReady()) return {};
    MotionControllerHand* current = ShowingHand();
    Engine::SphereCollider* collider = current ? current->HandCollider() : nullptr;
    if (!collider) return {};
    // The radius as set, not scaled by the hand's transform.
    return Engine::Physics::OverlapSphere(ColliderWorldPosition(*collider), collider->Radius(), layerMask);
}

Engine::SceneObject* MotionController::ClosestHandOverlap(int layerMask) {
    const std::vector<Engine::Collider*> overlaps = OverlapHand(layerMask);
    if (overlaps.empty()) return nullptr;
    const Engine::Vector3 centre = HandColliderPosition();
    Engine::SceneObject* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (Engine::Collider* collider : overlaps) {
        if (!collider) continue;
        Engine::SceneObject* object = collider->GetSceneObject();
        const float d = glm::length(object->GetTransform().Position() - centre);
        // Strictly less, so the earlier collider wins a tie.
        if (d < best) {
            best = d;
            closest = object;
        }
    }
    return closest;
}

// Unlike OverlapHand this also answers for a hidden hand. Without a hand or collider it returns
// the zero vector, which cannot be told from a collider at the world origin.
Engine::Vector3 MotionController::HandColliderPosition() const {
    MotionControllerHand* current = hand.Get();
    Engine::SphereCollider* collider = current ? current->HandCollider() : nullptr;
    return collider ? ColliderWorldPosition(*collider) : Engine::Vector3{0.0f};
}

Engine::Vector3 MotionController::GetDirectionFromController(const Engine::Vector3& targetPosition) {
    const Engine::Vector3 d = targetPosition - CacheTransform()->Position();
    const float length = glm::length(d);
    // The guard avoids dividing by zero when the target sits exactly on the controller. An offset
    // of (0, 3, 4) has length 5 and gives (0, 0.6, 0.8).
    return length > 0.0f ? d / length : Engine::Vector3{0.0f};
}

// Parents the object to the current hand's anchor, so it moves with that hand. Without a hand or
// an anchor nothing changes, and HeldObjectTransform shows whether the hold took effect.
void MotionController::HoldObject(Engine::Transform& objectTransform, bool keepTransformValues) {
    MotionControllerHand* current = hand.Get();
    Engine::Transform* anchor = current ? current->HoldAnchor() : nullptr;
    if (!anchor) return; // nothing to hold it with
    Utils::AttachChild(objectTransform, *anchor, keepTransformValues);
    heldObjectTransform = &objectTransform;
}

Engine::Transform* MotionController::ReleaseHeldObject() {
    Engine::Transform* held = heldObjectTransform.Get();
    // Forgotten before unparenting, so the controller no longer reports the object as held while
    // its parent changes.
    heldObjectTransform = nullptr;
    if (held) held->SetParent(nullptr, true);
    return held;
}

void MotionController::SetPointerAsActive() {
    if (auto* p = motionControllerPointer.Get()) p->SetAsActive();
}
void MotionController::SetPointerAsInactive() {
    if (auto* p = motionControllerPointer.Get()) p->SetAsInactive();
}
void MotionController::ShowPointer() {
    if (auto* p = motionControllerPointer.Get()) p->Show();
}
void MotionController::HidePointer() {
    if (auto* p = motionControllerPointer.Get()) p->Hide();
}
void MotionController::SetPointerHoldValue(float holdValue) {
    if (auto* p = motionControllerPointer.Get()) p->SetHoldValue(holdValue);
}
void MotionController::SetPointerMaxDistance(float maxDistance) {
    if (auto* p = motionControllerPointer.Get()) {
        p->maxDistance = maxDistance;
        // Reset to a value no real distance can have, so the distance from before the new limit is
        // not kept.
        p->lastDistance = -1.0f;
    }
}

void MotionController::Vibrate(float secs, float intensity) {
    // Asked before Instance, so a vibration request does not create the input manager.
    if (!InputManager::HasInstance()) return;
    // Intensity is passed on as given; ConvertVibrationIntensity is not applied here. A device
    // kind that does not override PerformVibration stays still.
    if (InputManager* input = InputManager::Instance(); input && input->VibrationEnabled()) PerformVibration(secs, intensity);
}

} // namespace ZUNT::VR
