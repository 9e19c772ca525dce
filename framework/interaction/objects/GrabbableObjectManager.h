#pragma once

#include "framework/core/scene/SingletonComponent.h"
#include "framework/interaction/objects/GrabbableObject.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {

class MotionController;

/// One slot per hand: the object the hand has entered or holds. Each frame a
/// hand enters what it touches, grabs it with a trigger press on a later
/// frame, and lets go when the trigger is released or the hand leaves it.
/// Idle until Enable.
class GrabbableObjectManager : public SingletonComponent<GrabbableObjectManager> {
public:
    bool GrabbingEnabled() const { return grabbingEnabled; }
    void Enable() { grabbingEnabled = true; }
    void Disable() { grabbingEnabled = false; }

    GrabbableObject* LeftSelectedObject() const { return leftSelectedObject.Get(); }
    GrabbableObject* RightSelectedObject() const { return rightSelectedObject.Get(); }

    void CheckGrabObject(MotionController* controller, Engine::Ref<GrabbableObject>& slot,
                         GrabbableObject* oppositeHandObject);
    void UpdateGrabbedObject(Engine::Ref<GrabbableObject>& slot);
    GrabbableObject* GetHandEnterObject(MotionController* controller, GrabbableObject* oppositeHandGrabbable) const;
    bool HandIsInHandSwapArea(MotionController* controller, GrabbableObject* grabbable) const;
    bool HandIsInGrabbableArea(MotionController* controller, GrabbableObject* grabbable) const;

    void IgnoreCollisionOnPickUpObjects(bool ignore);
    void ForceGrabObject(MotionController* controller, GrabbableObject* grabbableObject);
    void ForceReleaseObject(GrabbableObject* grabbableObject);
    void ReleaseAllObjects();

protected:
    void Tick() override;

private:
    /// The other hand's controller of the rig; null when there is no rig.
    static MotionController* OppositeController(MotionController* controller);
    static bool TriggerPressed(MotionController* controller);
    static bool TriggerReleased(MotionController* controller);
    void UpdateHand(MotionController* controller, Engine::Ref<GrabbableObject>& slot, GrabbableObject* opposite);

    Engine::Ref<GrabbableObject> leftSelectedObject;
    Engine::Ref<GrabbableObject> rightSelectedObject;
    bool grabbingEnabled = false;
};

} // namespace ZUNT::VR
