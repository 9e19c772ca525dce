/*
 * Pairs each hand with the touchable object nearest to it and reports changes to the objects.
 * Every tick looks up what a hand overlaps, compares it with that hand's slot and calls ExitHand
 * and EnterHand only when the two differ. Each hand's check is given the other hand's slot, which
 * keeps one object from being in both.
 */
#include "framework/interaction/objects/TouchableObjectManager.h"

#include "framework/core/Layers.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "framework/interaction/objects/TouchCollider.h"

namespace ZUNT::VR {

void TouchableObjectManager::Tick() {
    if (!touchingEnabled) return;
    InputManager* input = InputManager::Instance();
    MotionControllerContainer* container = input ? input->motionControl.Get() : nullptr;
    if (!container) return;
    // The left hand goes first and the right hand's check reads the updated left slot, so when
    // both reach a free object in the same tick, the left one gets it.
    CheckTouchObject(container->left.Get(), leftSelectedObject, rightSelectedObject.Get());
    CheckTouchObject(container->right.Get(), rightSelectedObject, leftSelectedObject.Get());
}

TouchableObject* TouchableObjectManager::GetHandEnterObject(MotionController* controller,
                                                            TouchableObject* oppositeHandTouchable) const {
    if (!controller) return nullptr;
    Engine::SceneObject* found = controller->ClosestHandOverlap(Layers::GenerateLayerMask({Layers::TouchableObject}));
    if (!found) return nullptr;
    TouchCollider* touchCollider = found->GetComponent<TouchCollider>();
    TouchableObject* target = touchCollider ? touchCollider->TargetObject() : nullptr;
    if (!target || !target->Interactable()) return nullptr;
    // Only the closest overlap is considered: when the other hand has it, this hand gets nothing,
    // even if another object is also within reach.
    return target == oppositeHandTouchable ? nullptr : target;
}

void TouchableObjectManager::CheckTouchObject(MotionController* controller,
                                              Engine::Ref<TouchableObject>& touchableObject,
                                              TouchableObject* oppositeHandObject) {
    TouchableObject* found = GetHandEnterObject(controller, oppositeHandObject);
    TouchableObject* entry = touchableObject.Get();
    if (!entry) {
        touchableObject = found;
        if (found) found->EnterHand(controller);
        return;
    }
    // An unchanged touch must not enter again, or the object would vibrate the controller every
    // tick.
    if (found == entry) return;
    // The old object is left before the new one is entered; when nothing is found, the slot simply
    // becomes empty.
    entry->ExitHand();
    if (found) found->EnterHand(controller);
    touchableObject = found;
}

void TouchableObjectManager::ExitAllObjects() {
    for (Engine::Ref<TouchableObject>* entry : {&leftSelectedObject, &rightSelectedObject}) {
        if (TouchableObject* object = entry->Get()) object->ExitHand();
        entry->Reset();
    }
}

} // namespace ZUNT::VR
