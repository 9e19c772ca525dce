#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

class MotionController;
class TouchCollider;

/// Something a controller's hand touches. The component is enabled only while
/// a hand touches it, so that OnHandStay runs every frame of the touch.
class TouchableObject : public Engine::Component {
public:
    /// The touch vibration: a tenth of a second at full strength.
    static constexpr float TOUCH_VIBRATION_SECS = 0.1f;

    Engine::Ref<TouchCollider> touchCollider;
    bool startInteractable = true;
    bool vibrateOnTouch = true;

    virtual void SetInteractable();
    virtual void SetNoninteractable();
    virtual void EnableColliders();
    virtual void DisableColliders();
    virtual void OnAwake() {}
    virtual void OnHandEnter(MotionController* controller) { (void)controller; }
    virtual void OnHandStay() {}
    virtual void OnHandExit() {}

    bool Interactable() const { return interactable; }
    bool Touched() const { return touched; }
    Engine::Transform* CacheTransfrom() const { return cacheTransform.Get(); }
    MotionController* Controller() const { return controller.Get(); }

    void EnterHand(MotionController* controller);
    void ExitHand();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void Tick() override;

private:
    bool interactable = false;
    bool touched = false;
    Engine::Ref<Engine::Transform> cacheTransform;
    Engine::Ref<MotionController> controller;
};

} // namespace ZUNT::VR
