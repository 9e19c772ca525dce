#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"

namespace ZUNT::VR {

/// A stacked selectable (a card of background, picture and caption): selected
/// by the controller's pointer, its layers move apart along their local z and
/// it tilts towards where the controller's ray meets it, within limits that
/// keep the front layers out of the back ones; deselected, it glides back.
class UISelectTilt : public Engine::Component, public Engine::UI::ISelectHandler, public Engine::UI::IDeselectHandler {
public:
    static constexpr float SMOOTHING_FACTOR = 10.0f;

    struct BaseAnimationSetting {
        Engine::Ref<Engine::Transform> transform;
        Engine::Quaternion targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
        /// Degrees of tilt per unit of distance from the element's centre.
        float rotationFactor = 0.0f;
    };
    struct LayerAnimationSetting {
        Engine::Ref<Engine::Transform> transform;
        Engine::Vector3 targetPosition{0.0f};
        Engine::Vector3 initialPosition{0.0f};
        /// Local z travel when selected, before division by the element's world scale x.
        float offset = 0.0f;
    };

    bool enableRotateAnimation = true;
    bool avoidOverlappingBackObject = true;
    bool inverseHoverTranslation = false;
    BaseAnimationSetting baseAnimationSetting;
    std::vector<LayerAnimationSetting> layerAnimationSettings;

    void OnSelect(Engine::UI::BaseEventData& eventData) override;
    void OnDeselect(Engine::UI::BaseEventData& eventData) override;

    bool Selected() const { return selected; }
    float RotationLimitX() const { return rotationLimitX; }
    float RotationLimitY() const { return rotationLimitY; }
    Engine::Transform* ControllerTransform() const { return controllerTransform.Get(); }

    void CalculateRotationLimit();
    static Engine::Bounds GetRectTransformBounds(const Engine::UI::RectTransform& rectTransform);

protected:
    void OnCreate() override;
    void OnActivated() override;
    void Tick() override;

private:
    const LayerAnimationSetting* MinOffsetLayer() const;

    bool selected = false;
    Engine::Ref<Engine::Transform> controllerTransform;
    Engine::Quaternion initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
    int minOffsetLayerIndex = -1;
    float rotationLimitX = 180.0f;
    float rotationLimitY = 180.0f;
};

} // namespace ZUNT::VR
