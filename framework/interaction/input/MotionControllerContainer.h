#pragma once

#include "framework/interaction/controller/MotionController.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {

/// Holds the left and the right controller of the input rig.
/// left and right are scene data: set them before the component's creation runs.
class MotionControllerContainer : public Engine::Component {
public:
    Engine::Ref<MotionController> left;
    Engine::Ref<MotionController> right;
    bool dontApplyOffsets = false;

    bool AnyButtonPressed() const;
    Engine::Transform* CacheTransform();
    bool IsAvailable() const;
    void VibrateBoth(float secs, float intensity);
    virtual void ApplyEyeLevelOffset(float eyeLevelOffset);
    virtual void ApplyHorizontalOffset(const Engine::Vector3& horizontalOffset);

protected:
    void OnCreate() override;

    Engine::Ref<Engine::Transform> cacheTransform;
};

} // namespace ZUNT::VR
