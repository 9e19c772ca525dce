/*
 * Spreads the layers of a selected element and tilts its base towards the controller's ray.
 * OnCreate records the rest pose and derives the tilt limits from it, and OnActivated returns
 * everything to that pose. OnSelect and OnDeselect set targets without moving anything; Tick then
 * brings the transforms to them over several frames. Tick works once a controller pointer has
 * selected the element, and that controller stays remembered after deselection so that the glide
 * back can finish.
 */
#include "framework/interaction/ui/UISelectTilt.h"

#include <algorithm>
#include <cmath>

#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/controller/MotionControllerPointerEventData.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace ZUNT::VR {

namespace {

constexpr float RAD_TO_DEG = 57.29577951308232f;

// The absolute value is taken because q and -q are the same rotation. The dot product is the
// cosine of half the angle, so rotations up to about 0.16 degrees pass as identity.
bool IsIdentity(const Engine::Quaternion& q) {
    return std::fabs(Engine::Math::Dot(q, Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f))) >= 1.0f - 1e-6f;
}

/// An asin in degrees that stays defined when the separation outgrows the element.
float LimitDegrees(float ratio) {
    // Zero offset over zero size is NaN and means no limit. A nonzero offset over zero size is
    // infinite and clamps to a ratio of 1, which gives 90 degrees.
    if (std::isnan(ratio)) return 180.0f;
    return std::fabs(std::asin(std::clamp(ratio, -1.0f, 1.0f)) * RAD_TO_DEG);
}

} // namespace

const UISelectTilt::LayerAnimationSetting* UISelectTilt::MinOffsetLayer() const {
    if (minOffsetLayerIndex < 0 || minOffsetLayerIndex >= static_cast<int>(layerAnimationSettings.size())) return nullptr;
    return &layerAnimationSettings[static_cast<size_t>(minOffsetLayerIndex)];
}

// Initial positions and rotation are taken here, before any animation, because later targets are
// measured from them.
void UISelectTilt::OnCreate() {
    initialRotation = GetTransform().LocalRotation();
    for (LayerAnimationSetting& layer : layerAnimationSettings)
        if (layer.transform) layer.initialPosition = layer.transform->LocalPosition();
    minOffsetLayerIndex = -1;
    for (size_t i = 0; i < layerAnimationSettings.size(); ++i) {
        // The index test comes first so that MinOffsetLayer() is not null when it is read. The
        // strict comparison keeps the earliest of equal sizes: offsets 0.05, -0.02, 0.02 choose
        // index 1.
        if (minOffsetLayerIndex < 0 ||
            std::fabs(layerAnimationSettings[i].offset) < std::fabs(MinOffsetLayer()->offset))
            minOffsetLayerIndex = static_cast<int>(i);
    }
    if (MinOffsetLayer()) CalculateRotationLimit();
}

// The box is centred on the origin whatever the element's position; only its world width and
// height matter to the limits.
Engine::Bounds UISelectTilt::GetRectTransformBounds(const Engine::UI::RectTransform& rectTransform) {
    const Engine::Vector3 scale = rectTransform.GetTransform().LossyScale();
    return Engine::Bounds(Engine::Vector3(0.0f),
                          Engine::Vector3(rectTransform.Width() * scale.x, rectTransform.Height() * scale.y, 0.0f));
}

void UISelectTilt::CalculateRotationLimit() {
    const LayerAnimationSetting* minLayer = MinOffsetLayer();
    if (!minLayer) return;
    // The headless renderer has no meshes, so the element's size comes from its rect transforms.
    const std::vector<Engine::UI::RectTransform*> rects =
        Owner().GetComponentsInChildren<Engine::UI::RectTransform>(true);
    // This zero-sized box is used only when there are no rect transforms.
    Engine::Bounds box(GetTransform().Position(), Engine::Vector3(0.0f));
    if (!rects.empty()) box = GetRectTransformBounds(*rects.front());
    // As the boxes share one centre, the union holds the largest width and the largest height: 2
    // by 1 with 1 by 3 gives 2 by 3.
    for (const Engine::UI::RectTransform* rect : rects) box.Encapsulate(GetRectTransformBounds(*rect));
    const Engine::Vector3 size = box.extents * 2.0f;
    // Tilting about x moves the top and bottom edges, so this limit uses the height, and the one
    // about y uses the width. An offset of 0.02 and a height of 0.2 give asin(0.05), about 2.87
    // degrees.
    rotationLimitX = LimitDegrees(0.5f * minLayer->offset / size.y);
    rotationLimitY = LimitDegrees(0.5f * minLayer->offset / size.x);
}

// Jumps to the rest pose without a glide, so an element deactivated halfway through an animation
// starts clean. It relies on the values stored by OnCreate.
void UISelectTilt::OnActivated() {
    selected = false;
    baseAnimationSetting.targetRotation = initialRotation;
    if (baseAnimationSetting.transform) baseAnimationSetting.transform->SetLocalRotation(initialRotation);
    for (LayerAnimationSetting& layer : layerAnimationSettings) {
        layer.targetPosition = layer.initialPosition;
        if (layer.transform) layer.transform->SetLocalPosition(layer.initialPosition);
    }
}

void UISelectTilt::OnSelect(Engine::UI::BaseEventData& eventData) {
    selected = true;
    // A selection made without a pointer, such as by navigation, keeps the controller remembered
    // from before.
    if (auto* pointerData = dynamic_cast<MotionControllerPointerEventData*>(&eventData))
        if (MotionController* controller = pointerData->Controller()) controllerTransform = &controller->GetTransform();
    const float scaleX = GetTransform().LossyScale().x;
    const size_t count = layerAnimationSettings.size();
    for (size_t i = 0; i < count; ++i) {
        // Dividing by the world scale turns the offset into local units: 0.1 at scale 0.5 becomes
        // 0.2. The scale must not be zero.
        const float travel = layerAnimationSettings[i].offset / scaleX;
        // The inverse mode moves layers the other way along z and hands out the offsets in reverse
        // order: with 0.1, 0.2, 0.3 the last layer travels 0.1 and the first 0.3.
        if (inverseHoverTranslation) {
            LayerAnimationSetting& layer = layerAnimationSettings[count - 1 - i];
            layer.targetPosition = layer.initialPosition - Engine::Vector3(0.0f, 0.0f, travel);
        } else {
            LayerAnimationSetting& layer = layerAnimationSettings[i];
            layer.targetPosition = layer.initialPosition + Engine::Vector3(0.0f, 0.0f, travel);
        }
    }
}

// Changes targets only; the controller is kept because Tick stops early without one.
void UISelectTilt::OnDeselect(Engine::UI::BaseEventData&) {
    selected = false;
    baseAnimationSetting.targetRotation = initialRotation;
    for (LayerAnimationSetting& layer : layerAnimationSettings) layer.targetPosition = layer.initialPosition;
}

void UISelectTilt::Tick() {
    Engine::Transform* controller = controllerTransform.Get();
    if (!controller) return;
    Engine::Transform& element = GetTransform();

    if (selected && enableRotateAnimation) {
        const Engine::Vector3 f = element.Forward();
        const Engine::Vector3 d = controller->Forward();
        const float facing = glm::dot(f, d);
        // A ray parallel to the element meets it nowhere: keep the last tilt.
        if (std::fabs(facing) > 1e-6f) {
            const Engine::Vector3 c = controller->Position();
            // Distance along the ray to the element's plane, from f·(c + d·t) = f·position. With
            // the plane at z 2, the controller at z 0 and both facing along z, t is 2.
            const float t = (glm::dot(f, element.Position()) - glm::dot(f, c)) / facing;
            const Engine::Vector3 local = element.InverseTransformPoint(c + d * t);
            const Engine::Vector3 scale = element.LossyScale();
            float k = 1.0f;
            const LayerAnimationSetting* minLayer = MinOffsetLayer();
            // Scales the limits by how far the least-offset layer has already moved, so the tilt
            // opens up together with the gap: half of the travel gives k 0.5. A zero offset or a
            // missing transform leaves k at 0 and so allows no tilt.
            if (avoidOverlappingBackObject && minLayer) {
                k = 0.0f;
                if (minLayer->offset != 0.0f && minLayer->transform) {
                    const float moved = minLayer->initialPosition.z - minLayer->transform->LocalPosition().z;
                    k = std::fabs(moved * minLayer->transform->LossyScale().z / minLayer->offset);
                }
            }
            const float factor = baseAnimationSetting.rotationFactor;
            // Local distance times scale is world distance, and the factor turns it into degrees.
            // At local x 0.5, scale 0.2 and factor 30 the tilt about y is 3 degrees, cut to 2.87
            // if that is the limit. Both k and the limits are non-negative, which std::clamp needs
            // for its bounds to be in order.
            const float ax = std::clamp(-(local.y * scale.y * factor), -k * rotationLimitX, k * rotationLimitX);
            const float ay = std::clamp(local.x * scale.x * factor, -k * rotationLimitY, k * rotationLimitY);
            // The tilt is added to the rest angles, so an element that starts out rotated keeps
            // its own orientation, roll included.
            const Engine::Vector3 e = Engine::Math::EulerAngles(initialRotation);
            baseAnimationSetting.targetRotation = Engine::Math::Euler(ax + e.x, ay + e.y, e.z);
        }
    }

    // Capped at 1 so that a long frame lands on the target instead of passing it: 0.016 s gives
    // 0.16, while 0.2 s would give 2.
    const float step = std::min(1.0f, GetWorld().time.deltaTime * SMOOTHING_FACTOR);
    if (Engine::Transform* base = baseAnimationSetting.transform.Get()) {
        // Blended from the element's own local rotation toward the target.
        const Engine::Quaternion from = element.LocalRotation();
        const Engine::Quaternion& target = baseAnimationSetting.targetRotation;
        // If either end is the identity, the target is applied directly instead of being blended.
        if (!IsIdentity(from) && !IsIdentity(target))
            base->SetLocalRotation(Engine::Math::Slerp(from, target, step));
        else
            base->SetLocalRotation(target);
    }
    // Each frame covers a share of the distance that is left, so the layers slow down as they near
    // their targets.
    for (LayerAnimationSetting& layer : layerAnimationSettings)
        if (layer.transform)
            layer.transform->SetLocalPosition(Engine::Math::Lerp(layer.transform->LocalPosition(), layer.targetPosition, step));
}

} // namespace ZUNT::VR
