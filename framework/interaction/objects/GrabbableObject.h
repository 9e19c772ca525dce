#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

class GrabCollider;
class MotionController;

/// Something a hand grabs with its trigger and lets go of. The component is
/// enabled only while held, so that per-frame hooks of derived classes run
/// exactly while the object is in a hand.
class GrabbableObject : public Engine::Component {
public:
    /// Required: the trigger that stands for this object on the grab layer.
    Engine::Ref<GrabCollider> grabCollider;
    bool startInteractable = true;
    bool allowHandSwap = false;
    bool unreleasable = false;

    virtual void SetInteractable();
    virtual void SetNoninteractable();
    virtual void EnableColliders();
    virtual void DisableColliders();
    virtual void OnAwake() {}
    virtual void OnEnterHand(MotionController* controller) { (void)controller; }
    virtual void OnExitHand() {}
    virtual void OnGrab(MotionController* controller) { (void)controller; }
    virtual void OnRelease() {}
    virtual void OnSwapHand(MotionController* newController) { (void)newController; }

    bool AllowHandSwap() const { return allowHandSwap; }
    bool Unreleasable() const { return unreleasable; }
    bool Interactable() const { return interactable; }
    bool Grabbed() const { return grabbed; }
    Engine::Transform* CacheTransfrom() const { return cacheTransform.Get(); }
    MotionController* Controller() const { return controller.Get(); }

    void EnterHand(MotionController* controller);
    void ExitHand();
    void Grab(MotionController* controller);
    void Release();
    void SwapHand(MotionController* newController);

protected:
    GrabbableObject() = default;

    void OnCreate() override;
    void OnFirstFrame() override;

    Engine::Ref<Engine::Transform> cacheTransform;
    Engine::Ref<MotionController> controller;

private:
    bool interactable = false;
    bool grabbed = false;
};

} // namespace ZUNT::VR
