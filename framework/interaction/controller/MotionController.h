#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "framework/interaction/controller/MotionControllerAxis.h"
#include "framework/interaction/controller/MotionControllerButton.h"
#include "framework/interaction/controller/MotionControllerInputCode.h"
#include "framework/interaction/controller/MotionControllerTouchpad.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/physics/RaycastHit.h"

namespace Engine {
class Collider;
class SceneObject;
class TemplateAsset;
class Transform;
} // namespace Engine

namespace ZUNT::VR {

class MotionControllerHand;
class MotionControllerPointer;

/// One hand-held controller. A device kind supplies readiness, pose and the raw
/// input edges; this base steps the mapped inputs, carries the hand and the
/// laser pointer, and answers the pointing, touching and holding queries.
///
/// Scene data (defaultHandTemplate) must be set before the component's creation
/// runs: add it to an inactive object, set the fields, then activate.
class MotionController : public Engine::Component {
public:
    template <class T>
    using InputMap = std::vector<std::pair<MotionControllerInputCode, std::shared_ptr<T>>>;

    static constexpr const char* POINTER_TEMPLATE_PATH = "Prefabs/MotionControllerHands/MotionControllerPointer";

    std::shared_ptr<const Engine::TemplateAsset> defaultHandTemplate;
    HandType handType = HandType::Left;

    // --- the device kind's slots --------------------------------------------------
    virtual bool IsControllerReady() = 0;
    virtual void UpdateInput() = 0;
    virtual void OnAwake() {}
    virtual void UpdateTriggerForce() {}
    virtual float ConvertVibrationIntensity(float intensity) { return intensity; }
    virtual void PerformVibration(float secs, float intensity) { (void)secs; (void)intensity; }
    virtual bool IsSupportAcceleration() { return false; }
    virtual Engine::Vector3 GetAcceleration() { return Engine::Vector3{0.0f}; }
    virtual Engine::Vector3 GetGlobalAcceleration() { return Engine::Vector3{0.0f}; }

    // --- fields -----------------------------------------------------------------------
    Engine::Transform* CacheTransform();
    HandType GetHandType() const { return handType; }
    void SetHandType(HandType type) { handType = type; }
    MotionControllerHand* Hand() const { return hand.Get(); }
    MotionControllerHand* DefaultHand() const { return defaultHand.Get(); }
    float TriggerForce() const { return triggerForce; }
    bool AnyButtonPressed() const { return anyButtonPressed; }
    Engine::Transform* HeldObjectTransform() const { return heldObjectTransform.Get(); }
    MotionControllerPointer* Pointer() const { return motionControllerPointer.Get(); }

    // --- input maps ---------------------------------------------------------------------
    /// Registers under the input's own code; a taken code keeps its first input.
    void MapButton(std::shared_ptr<MotionControllerButton> button);
    void MapAxis(std::shared_ptr<MotionControllerAxis> axis);
    void MapTouchpad(std::shared_ptr<MotionControllerTouchpad> touchpad);
    std::shared_ptr<MotionControllerButton> Button(MotionControllerInputCode inputCode) const;
    std::shared_ptr<MotionControllerAxis> Axis(MotionControllerInputCode inputCode) const;
    std::shared_ptr<MotionControllerTouchpad> Touchpad(MotionControllerInputCode inputCode) const;
    const InputMap<MotionControllerButton>& Buttons() const { return buttonMap; }
    const InputMap<MotionControllerTouchpad>& Touchpads() const { return touchpadMap; }

    // --- hands ----------------------------------------------------------------------------
    void SetHand(MotionControllerHand* newHand, MotionControllerHand*& previousHand);
    void RestoreDefaultHand(bool destroyPreviousHand, MotionControllerHand*& previousHand);
    void HideHand();
    void ShowHand();

    // --- pointing and touching ----------------------------------------------------------
    Engine::Ray ForwardRay();
    bool RaycastForward(int layerMask, Engine::RaycastHit& hit, float distance);
    std::vector<Engine::Collider*> OverlapHand(int layerMask);
    Engine::SceneObject* ClosestHandOverlap(int layerMask);
    Engine::Vector3 HandColliderPosition() const;
    Engine::Vector3 GetDirectionFromController(const Engine::Vector3& targetPosition);

    // --- holding -----------------------------------------------------------------------------
    void HoldObject(Engine::Transform& objectTransform, bool keepTransformValues);
    Engine::Transform* ReleaseHeldObject();

    // --- pointer -------------------------------------------------------------------------------
    void SetPointerAsActive();
    void SetPointerAsInactive();
    void ShowPointer();
    void HidePointer();
    void SetPointerHoldValue(float holdValue);
    void SetPointerMaxDistance(float maxDistance);

    void Vibrate(float secs, float intensity);

    /// The per-frame step; public so tests and hosts can step a controller directly.
    void Tick() override;

protected:
    void OnCreate() override;

    /// Steps every mapped button, then every mapped touchpad (the device kind's UpdateInput calls it).
    void TickInputs();
    /// The hand only while it is attached and showing.
    MotionControllerHand* ShowingHand() const;

    InputMap<MotionControllerButton> buttonMap;
    InputMap<MotionControllerAxis> axisMap;
    InputMap<MotionControllerTouchpad> touchpadMap;
    Engine::Ref<Engine::Transform> cacheTransform;
    Engine::Ref<MotionControllerHand> defaultHand;
    Engine::Ref<MotionControllerHand> hand;
    float triggerForce = 0.0f;
    bool anyButtonPressed = false;
    Engine::Ref<Engine::Transform> heldObjectTransform;
    Engine::Ref<MotionControllerPointer> motionControllerPointer;

private:
    void OnSceneLoaded();
    void OnBeforeSceneChange();
};

} // namespace ZUNT::VR
