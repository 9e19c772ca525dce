/*
 * Picks a teleport target with up to two raycasts from the controller and passes the result to the
 * arc and the marker. Tick and Enable both lead to UpdateTeleport, which makes sure there is a
 * controller, lets UpdateTeleportPosition rewrite the shared selectionResult, and only then runs
 * the extra criteria on it. The criteria can turn a valid target invalid but not the reverse. The
 * angle between straight down and the controller's forward drives the ray's length, its origin
 * height and the arc's peak.
 */
#include "framework/interaction/locomotion/MobileTeleportSelector.h"

#include <algorithm>
#include <cmath>

#include "framework/core/camera/CameraManager.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "framework/interaction/locomotion/MobileTeleportArc.h"
#include "framework/interaction/locomotion/MobileTeleportMarker.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"

namespace ZUNT::VR {

using Engine::Vector3;
namespace M = Engine::Math;

namespace {
const Vector3 DOWN{0.0f, -1.0f, 0.0f};
constexpr float SECOND_RAY_DISTANCE = 1000.0f;
constexpr float DEG_TO_RAD = 0.017453292f;
}

void MobileTeleportSelector::Enable() {
    SetEnabled(true);
    if (MobileTeleportArc* a = arc.Get()) a->Show();
    if (MobileTeleportMarker* m = marker.Get()) m->Show();
    UpdateTeleport();
}

void MobileTeleportSelector::Disable() {
    SetEnabled(false);
    if (MobileTeleportArc* a = arc.Get()) a->Hide();
    if (MobileTeleportMarker* m = marker.Get()) m->Hide();
}

void MobileTeleportSelector::Clear() {
    selectionResult.Reset();
    additionalPositionValidCriteria.clear();
}

void MobileTeleportSelector::AddPositionValidCriteria(AdditionalPositionValidCriteria criteria) {
    // Equality compares receiver and operation but not the function, so a repeated criterion
    // replaces the held one: adding A to [A, B] gives [B, A].
    std::erase(additionalPositionValidCriteria, criteria);
    additionalPositionValidCriteria.push_back(std::move(criteria));
}

void MobileTeleportSelector::Tick() {
    if (!CameraManager::ReadyInstance()) return;
    if (!InputManager::HasInstance() || !InputManager::Instance()->initialized) return;
    UpdateTeleport();
}

Vector3 MobileTeleportSelector::RigRootPosition() const {
    return CameraManager::Instance()->CacheTransform().Position();
}

bool MobileTeleportSelector::EnsureControllerTransform() {
    // A transform already set wins; the right hand is looked up only while the reference is empty,
    // so a failed lookup is tried again at the next update.
    if (controllerTransform) return true;
    MotionControllerContainer* container = InputManager::HasInstance() ? InputManager::Instance()->MotionControl() : nullptr;
    MotionController* right = container ? container->right.Get() : nullptr;
    Engine::Transform* transform = right ? right->CacheTransform() : nullptr;
    if (!transform) return false;
    controllerTransform = transform;
    playerFootPlane.SetNormalAndPosition(DOWN, RigRootPosition());
    return true;
}

void MobileTeleportSelector::UpdateTeleport() {
    // Without a controller there is nothing to select from this frame.
    if (!EnsureControllerTransform()) return;

    UpdateTeleportPosition();

    // Criteria run only on a target that passed the layer test, and the first rejection ends the
    // loop. The position is kept, so arc and marker still receive the invalid target. A criterion
    // must not add or clear criteria, since the loop walks the member vector itself.
    if (selectionResult.valid) {
        for (const AdditionalPositionValidCriteria& criteria : additionalPositionValidCriteria) {
            if (!criteria(selectionResult.selectedPosition)) {
                selectionResult.valid = false;
                break;
            }
        }
    }

    if (MobileTeleportArc* a = arc.Get()) {
        a->SetValid(selectionResult.valid);
        // A peak height of zero or less is not passed on, so the arc's limit is left as it was.
        if (selectionResult.arcPeakHeight > 0.0f) a->SetPeakHeightLimit(selectionResult.arcPeakHeight);
        a->SetPoints(std::make_shared<BezierCurve::Points>(BezierCurve::Points{
            selectionResult.arcStartPosition, selectionResult.arcPeakPosition, selectionResult.selectedPosition}));
    }
    if (MobileTeleportMarker* m = marker.Get()) m->UpdateState(selectionResult);
}

float MobileTeleportSelector::GetControllerAngle() const {
    const Engine::Transform* controller = controllerTransform.Get();
    if (!controller) return 0.0f;
    return M::Angle(DOWN, controller->Forward());
}

void MobileTeleportSelector::UpdateTeleportPosition() {
    const Engine::Transform* controller = controllerTransform.Get();
    if (!controller) return;
    const Vector3 rigRoot = RigRootPosition();
    const Vector3 c = controller->Position();
    const Vector3 f = controller->Forward();

    // The foot plane always follows the rig root, so a miss lands at its height.
    playerFootPlane.SetNormalAndPosition(DOWN, rigRoot);
    PositionSelectionResult& r = selectionResult;
    // When both rays miss, only the position is written below, so without this clearing last
    // frame's valid hit would survive.
    r.valid = false;
    r.layer = 0;
    r.normal = Vector3(0.0f);

    const float range = maxControllerAngle - minControllerAngle;
    const float angle = std::clamp(GetControllerAngle(), std::min(minControllerAngle, maxControllerAngle),
                                   std::max(minControllerAngle, maxControllerAngle));
    float s = range > 0.0f ? (angle - minControllerAngle) / range : 0.0f;
    if (!std::isfinite(s)) s = 0.0f;
    // Cubing keeps the throw short for the first part of the sweep: with angles 0 to 90 and
    // distances 1 to 9, a 45 degree angle gives s = 0.5, k = 0.125 and a ray of 2, not 5.
    const float k = s * s * s;

    const float rayLength = M::Lerp(minRaycastDistance, maxRaycastDistance, k);
    const float originHeight = M::Lerp(minRaycastOriginHeightOffset, maxRaycastOriginHeightOffset, k);
    // Without an upper end there is no height limit: nothing builds up frame after frame.
    r.arcPeakHeight = arcPeakMaxHeight > 0.0f ? M::Lerp(minRaycastDistance, arcPeakMaxHeight, k) : 0.0f;

    const Vector3 origin = c + Vector3(0.0f, originHeight, 0.0f);
    Vector3 direction = DOWN;
    // The ray leans from straight down toward the controller's forward by at most maxRaycastAngle
    // degrees; a zero forward leaves it pointing down.
    if (glm::length(f) > 0.0f) direction = M::RotateTowards(DOWN, glm::normalize(f), maxRaycastAngle * DEG_TO_RAD, 0.0f);
    if (glm::length(direction) > 0.0f) direction = glm::normalize(direction);
    r.arcStartPosition = c;

    auto take = [&](const Engine::RaycastHit& hit) {
        r.selectedPosition = hit.point;
        const Engine::SceneObject* object = hit.GetSceneObject();
        r.layer = object ? object->Layer() : 0;
        r.normal = hit.normal;
        r.valid = IsValidLayer(r.layer);
    };

    Engine::RaycastHit hit;
    float d = 0.0f;
    if (Raycast(origin, direction, hit, rayLength, raycastLayers)) {
        take(hit);
        // The target's height above the rig root lifts the peak with it: root at 0, controller at
        // 1.2, hit at 0.5 and offset 0.3 put the peak at 2.0, straight above the target.
        d = r.selectedPosition.y - rigRoot.y;
        r.arcPeakPosition = Vector3(r.selectedPosition.x, c.y + d + arcPeakPositionMaxOffset, r.selectedPosition.z);
    } else {
        const Vector3 end = origin + direction * rayLength;
        if (Raycast(end, DOWN, hit, SECOND_RAY_DISTANCE, raycastLayers)) {
            take(hit);
        } else {
            // Neither ray found ground: the target takes the rig root's height, d becomes 0 and
            // valid stays false.
            r.selectedPosition = Vector3(end.x, rigRoot.y, end.z);
        }
        const Vector3& sp = r.selectedPosition;
        d = sp.y - rigRoot.y;
        // The blend uses the linear s, not k: at 0 the peak is above the target at controller
        // height plus d, at 1 it is the ray's end raised by d and the offset.
        r.arcPeakPosition = M::Lerp(Vector3(sp.x, c.y + d, sp.z),
                                    Vector3(end.x, end.y + d + arcPeakPositionMaxOffset, end.z), s);
    }
    if (arcPeakMaxHeight > 0.0f) r.arcPeakHeight += d;
}

bool MobileTeleportSelector::Raycast(const Vector3& origin, const Vector3& direction, Engine::RaycastHit& hit,
                                     float distance, int layerMask) const {
    if (validLayerOverlapLeeway <= 0.0f) return Engine::Physics::Raycast(origin, direction, hit, distance, layerMask);

    std::vector<Engine::RaycastHit> hits = Engine::Physics::RaycastAll(origin, direction, distance, layerMask);
    if (hits.empty()) {
        hit = Engine::RaycastHit{};
        return false;
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Engine::RaycastHit& a, const Engine::RaycastHit& b) { return a.distance < b.distance; });
    auto layerOf = [](const Engine::RaycastHit& h) {
        const Engine::SceneObject* object = h.GetSceneObject();
        return object ? object->Layer() : 0;
    };
    hit = hits.front();
    if (hits.size() == 1 || IsValidLayer(layerOf(hit))) return true;
    // With a leeway of 0.1, an invalid hit at 2.00 yields to a valid one at 2.05 but not to one at
    // 2.20. If none is close enough the nearest hit is still returned, and its layer makes the
    // target invalid.
    for (const Engine::RaycastHit& candidate : hits) {
        if (IsValidLayer(layerOf(candidate)) && glm::length(candidate.point - hits.front().point) < validLayerOverlapLeeway) {
            hit = candidate;
            break;
        }
    }
    return true;
}

} // namespace ZUNT::VR
