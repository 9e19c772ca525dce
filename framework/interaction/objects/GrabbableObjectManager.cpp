/*
 * Keeps one selected object per hand and takes it from entered to grabbed to released. Each Tick
 * serves the left hand, then the right: UpdateHand sends a grabbed object to UpdateGrabbedObject,
 * which may swap or release it, and any other slot to CheckGrabObject, which follows what the hand
 * overlaps and grabs on a trigger press. The slots say which object belongs to which hand, while
 * the object's own Grabbed() state decides the path. ForceGrabObject, ForceReleaseObject and
 * ReleaseAllObjects change both directly, outside that flow.
 */
#include "framework/interaction/objects/GrabbableObjectManager.h"

#include "framework/core/Layers.h"
#include "framework/interaction/objects/GrabCollider.h"
#include "framework/interaction/objects/HandSwapCollider.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "framework/interaction/objects/PickUpObject.h"

namespace ZUNT::VR {

namespace {

MotionControllerContainer* Container() {
    InputManager* input = InputManager::Instance();
    return input ? input->motionControl.Get() : nullptr;
}

} // namespace

void GrabbableObjectManager::Tick() {
    // While grabbing is off both slots freeze: a held object stays held, whatever the trigger
    // does.
    if (!grabbingEnabled) return;
    MotionControllerContainer* container = Container();
    if (!container) return;
    UpdateHand(container->left.Get(), leftSelectedObject, rightSelectedObject.Get());
    // Reads the left slot after its update, so when both hands reach the same free object in one
    // frame, the left takes it and the right is refused.
    UpdateHand(container->right.Get(), rightSelectedObject, leftSelectedObject.Get());
}

void GrabbableObjectManager::UpdateHand(MotionController* controller, Engine::Ref<GrabbableObject>& slot,
                                        GrabbableObject* opposite) {
    GrabbableObject* object = slot.Get();
    if (object && object->Grabbed()) UpdateGrabbedObject(slot);
    else CheckGrabObject(controller, slot, opposite);
}

MotionController* GrabbableObjectManager::OppositeController(MotionController* controller) {
    MotionControllerContainer* container = Container();
    if (!container || !controller) return nullptr;
    return controller->GetHandType() == HandType::Left ? container->right.Get() : container->left.Get();
}

bool GrabbableObjectManager::TriggerPressed(MotionController* controller) {
    const std::shared_ptr<MotionControllerButton> trigger =
        controller ? controller->Button(MotionControllerInputCode::Trigger1) : nullptr;
    return trigger && trigger->Pressed();
}

// A missing controller or button counts as not released, so it does not drop an object by itself.
bool GrabbableObjectManager::TriggerReleased(MotionController* controller) {
    const std::shared_ptr<MotionControllerButton> trigger =
        controller ? controller->Button(MotionControllerInputCode::Trigger1) : nullptr;
    return trigger && trigger->Released();
}

void GrabbableObjectManager::CheckGrabObject(MotionController* controller, Engine::Ref<GrabbableObject>& slot,
                                             GrabbableObject* oppositeHandObject) {
    GrabbableObject* candidate = GetHandEnterObject(controller, oppositeHandObject);
    GrabbableObject* current = slot.Get();
    if (!current) {
        slot = candidate;
        if (candidate) candidate->EnterHand(controller);
        return;
    }
    // Exit comes before enter. A missing controller yields no candidate, so the object it had
    // entered is exited here too.
    if (candidate != current) {
        current->ExitHand();
        slot = candidate;
        if (candidate) candidate->EnterHand(controller);
        return;
    }
    // Entered on an earlier frame: a press now grabs it.
    if (TriggerPressed(controller)) current->Grab(controller);
}

void GrabbableObjectManager::UpdateGrabbedObject(Engine::Ref<GrabbableObject>& slot) {
    GrabbableObject* object = slot.Get();
    if (!object) return;
    MotionController* holder = object->Controller();
    // Tested before the unreleasable check, so an unreleasable object that allows swaps can still
    // change hands.
    if (object->AllowHandSwap()) {
        MotionController* other = OppositeController(holder);
        if (other && HandIsInHandSwapArea(other, object) && TriggerPressed(other)) {
            object->SwapHand(other);
            slot.Reset();
            return;
        }
    }
    if (object->Unreleasable()) return;
    // Leaving the grab area drops the object even with the trigger held. A holder that is gone
    // counts as outside, so that releases it too.
    if (HandIsInGrabbableArea(holder, object) && !TriggerReleased(holder)) return;
    object->Release();
    slot.Reset();
}

GrabbableObject* GrabbableObjectManager::GetHandEnterObject(MotionController* controller,
                                                            GrabbableObject* oppositeHandGrabbable) const {
    if (!controller) return nullptr;
    // Only the nearest overlap counts: if it is not interactable or is in the other hand's slot,
    // no farther object is tried.
    Engine::SceneObject* nearest = controller->ClosestHandOverlap(Layers::GenerateLayerMask({Layers::GrabbableObject}));
    if (!nearest) return nullptr;
    GrabCollider* grabCollider = nearest->GetComponent<GrabCollider>();
    GrabbableObject* target = grabCollider ? grabCollider->TargetObject() : nullptr;
    if (!target || !target->Interactable() || target == oppositeHandGrabbable) return nullptr;
    return target;
}

bool GrabbableObjectManager::HandIsInHandSwapArea(MotionController* controller, GrabbableObject* grabbable) const {
    if (!controller || !grabbable) return false;
    for (Engine::Collider* collider : controller->OverlapHand(Layers::GenerateLayerMask({Layers::GrabbableObjectHandSwap}))) {
        HandSwapCollider* zone = collider ? collider->Owner().GetComponent<HandSwapCollider>() : nullptr;
        if (zone && zone->TargetObject() && static_cast<GrabbableObject*>(zone->TargetObject()) == grabbable) return true;
    }
    return false;
}

bool GrabbableObjectManager::HandIsInGrabbableArea(MotionController* controller, GrabbableObject* grabbable) const {
    if (!controller || !grabbable) return false;
    // Looks through the overlaps until it finds this object, not just at the nearest, so another
    // object closer to the hand does not cause a release.
    for (Engine::Collider* collider : controller->OverlapHand(Layers::GenerateLayerMask({Layers::GrabbableObject}))) {
        GrabCollider* grabCollider = collider ? collider->Owner().GetComponent<GrabCollider>() : nullptr;
        if (grabCollider && grabCollider->TargetObject() == grabbable) return true;
    }
    return false;
}

// Reaches only what the slots hold at the call, entered or grabbed; dynamic_cast passes over empty
// slots and other kinds of object.
void GrabbableObjectManager::IgnoreCollisionOnPickUpObjects(bool ignore) {
    for (Engine::Ref<GrabbableObject>* slot : {&leftSelectedObject, &rightSelectedObject})
        if (auto* pickUp = dynamic_cast<PickUpObject*>(slot->Get())) pickUp->ignoreCollisionCheck = ignore;
}

// Skips the trigger, overlap and interactable tests. Later Ticks still apply the release rules, so
// unless it is unreleasable, the object must overlap the hand by then or it is let go.
void GrabbableObjectManager::ForceGrabObject(MotionController* controller, GrabbableObject* grabbableObject) {
    if (!controller || !grabbableObject) return;
    Engine::Ref<GrabbableObject>& slot =
        controller->GetHandType() == HandType::Left ? leftSelectedObject : rightSelectedObject;
    if (GrabbableObject* current = slot.Get(); current && current->Grabbed()) current->Release();
    // An object only entered is dropped from the slot without being told.
    slot = grabbableObject;
    grabbableObject->Grab(controller);
}

// Checks both slots, so the caller need not know which hand has the object.
void GrabbableObjectManager::ForceReleaseObject(GrabbableObject* grabbableObject) {
    if (!grabbableObject) return;
    grabbableObject->Release();
    for (Engine::Ref<GrabbableObject>* slot : {&leftSelectedObject, &rightSelectedObject})
        if (slot->Get() == grabbableObject) slot->Reset();
}

void GrabbableObjectManager::ReleaseAllObjects() {
    for (Engine::Ref<GrabbableObject>* slot : {&leftSelectedObject, &rightSelectedObject}) {
        // An object merely entered gets Release too, so OnRelease must cope with having had no
        // OnGrab before it.
        if (GrabbableObject* object = slot->Get()) object->Release();
        slot->Reset();
    }
}

} // namespace ZUNT::VR
