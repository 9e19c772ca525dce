/*
 * Casts a world-space ray against the graphics of one canvas, in place of a screen position.
 * Creation adds a CanvasSelector object under the canvas. Raycast first finds how far the ray gets
 * before a physical object blocks it, then has GraphicRaycast collect the graphics hit, topmost
 * first, and appends those that are nearer than the blocker and face the right way. Two member
 * lists serve as scratch space and are cleared for each cast, so their contents do not outlast it.
 */
#include "framework/interaction/ui/UICanvasPhysicalRaycaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/core/Utils.h"
#include "framework/interaction/ui/UICanvasSelector.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace ZUNT::VR {

Engine::UI::Canvas* UICanvasPhysicalRaycaster::Canvas() const {
    // Looked up on first use and kept; a failed lookup is tried again on the next call.
    if (!canvas) canvas = GetComponent<Engine::UI::Canvas>();
    return canvas.Get();
}

Engine::Camera* UICanvasPhysicalRaycaster::EventCamera() const {
    const Engine::UI::Canvas* c = Canvas();
    // A camera set on the canvas wins over the main camera of the world.
    if (c && c->WorldCamera()) return c->WorldCamera();
    return Engine::Camera::Main(GetWorld());
}

void UICanvasPhysicalRaycaster::OnCreate() {
    GraphicRaycaster::OnCreate();
    CreateCanvasSelector(Canvas());
}

void UICanvasPhysicalRaycaster::CreateCanvasSelector(Engine::UI::Canvas* rootCanvas) {
    if (!rootCanvas) {
        DEBUG_LOG_ERROR("No canvas on {0} to make a canvas selector for", GetSceneObject()->Name());
        return;
    }
    Engine::SceneObject* selectorObject = GetWorld().CreateObject("CanvasSelector");
    auto* selector = selectorObject->AddComponent<UICanvasSelector>();
    selector->Setup(rootCanvas);
    // The selector gets its canvas in Setup before it is attached, so it already knows its target
    // when it joins the hierarchy. Raycast relies on that target to tell its own selector from
    // others.
    Utils::AttachChild(selectorObject->GetTransform(), rootCanvas->GetTransform(), false);
}

void UICanvasPhysicalRaycaster::Raycast(const Engine::Ray& ray,
                                        std::vector<Engine::UI::RaycastResult>& resultAppendList) {
    Engine::UI::Canvas* c = Canvas();
    if (!c) return;

    // The largest float stands for no blocker, so the distance test below lets every graphic
    // through.
    float blockingDistance = std::numeric_limits<float>::max();
    if (blockingObjects != Engine::UI::BlockingObjects::None) {
        const Engine::Camera* camera = EventCamera();
        const float far = camera ? camera->farClipPlane : Engine::Physics::INFINITE_DISTANCE;
        if (blockingObjects == Engine::UI::BlockingObjects::ThreeD ||
            blockingObjects == Engine::UI::BlockingObjects::All) {
            // The canvas's own selector box stands in front of its graphics and must not hide them.
            for (const Engine::RaycastHit& hit : Engine::Physics::RaycastAll(ray, far, blockingMask)) {
                const Engine::SceneObject* object = hit.GetSceneObject();
                const UICanvasSelector* selector = object ? object->GetComponent<UICanvasSelector>() : nullptr;
                // Another canvas's selector does block; only the one that leads to this canvas is
                // passed over.
                if (selector && selector->TargetCanvas() == c) continue;
                if (hit.distance < blockingDistance) blockingDistance = hit.distance;
                break;
            }
        }
        // The platform has no two-dimensional colliders, so nothing blocks in 2D.
    }

    m_RaycastResults.clear();
    GraphicRaycast(c, ray, m_RaycastResults);

    for (const GraphicRaycastHit& hit : m_RaycastResults) {
        Engine::UI::Graphic* graphic = hit.graphic.Get();
        if (!graphic) continue;
        bool counts = true;
        if (ignoreReversedGraphics) {
            const Engine::Vector3 forward = graphic->GetTransform().Rotation() * Engine::Vector3(0.0f, 0.0f, 1.0f);
            // A graphic faces the ray when its forward axis points along it. For a ray along (0,
            // 0, 1), an unrotated graphic gives 1 and counts; one turned half round gives -1 and
            // is skipped.
            counts = Engine::Math::Dot(ray.direction, forward) > 0.0f;
        }
        const float distance = Engine::Math::Distance(ray.origin, hit.point);
        // A graphic level with the blocker is hidden too: with a blocker at 2.0, a hit at 1.5 is
        // reported and one at 2.0 is not.
        if (distance >= blockingDistance || !counts) continue;
        Engine::UI::RaycastResult result;
        result.gameObject = graphic->GetSceneObject();
        result.module = this;
        result.distance = distance;
        // Indices continue from what the list already holds, since results are appended and never
        // replace those of earlier casts.
        result.index = static_cast<int>(resultAppendList.size());
        result.depth = graphic->Depth();
        result.worldPosition = hit.point;
        resultAppendList.push_back(result);
    }
}

void UICanvasPhysicalRaycaster::GraphicRaycast(Engine::UI::Canvas* targetCanvas, const Engine::Ray& ray,
                                               std::vector<GraphicRaycastHit>& results) {
    m_SortedGraphics.clear();
    if (!targetCanvas) return;
    for (Engine::UI::Graphic* graphic : targetCanvas->GetGraphics()) {
        if (!graphic || graphic->Depth() == -1 || !graphic->raycastTarget) continue;
        Engine::Vector3 point{0.0f};
        if (RayIntersectsRectTransform(graphic->GetRectTransform(), ray, point))
            m_SortedGraphics.push_back(GraphicRaycastHit{graphic, point});
    }
    // Highest depth first; the stable sort keeps graphics of equal depth in the canvas's order, so
    // the result does not flicker between casts.
    std::stable_sort(m_SortedGraphics.begin(), m_SortedGraphics.end(),
                     [](const GraphicRaycastHit& a, const GraphicRaycastHit& b) {
                         return a.graphic->Depth() > b.graphic->Depth();
                     });
    // Appends without clearing, so the caller must empty the list beforehand.
    results.insert(results.end(), m_SortedGraphics.begin(), m_SortedGraphics.end());
}

bool UICanvasPhysicalRaycaster::RayIntersectsRectTransform(const Engine::UI::RectTransform& rectTransform,
                                                           const Engine::Ray& ray, Engine::Vector3& hitPoint) {
    namespace M = Engine::Math;
    hitPoint = Engine::Vector3(0.0f);
    const auto corners = rectTransform.GetWorldCorners();
    const Engine::Vector3& c0 = corners[0];
    const Engine::Vector3& c1 = corners[1];
    const Engine::Vector3& c2 = corners[2];
    const Engine::Vector3& c3 = corners[3];

    // Corners 0, 1 and 3 share the edges used below: 0 to 1 is the left side, 0 to 3 the bottom.
    // The sign of the normal does not matter, as it cancels in the division for t, so both faces
    // can be hit.
    const Engine::Vector3 normal = M::Cross(c1 - c0, c2 - c0);
    const float normalLength = M::Magnitude(normal);
    if (!(normalLength > 0.0f)) return false; // a rectangle of no area has no plane
    const Engine::Vector3 n = normal / normalLength;
    const float denom = M::Dot(n, ray.direction);
    // A ray parallel to the plane would divide by almost zero.
    if (std::abs(denom) < std::numeric_limits<float>::epsilon()) return false;
    const float t = M::Dot(n, c0 - ray.origin) / denom;
    // Planes behind the origin, or passing through it, do not count; the negated test also rejects
    // a NaN.
    if (!(t > 0.0f)) return false;

    const Engine::Vector3 p = ray.GetPoint(t);
    const Engine::Vector3 bottom = c3 - c0;
    const Engine::Vector3 left = c1 - c0;
    const float b = M::Dot(p - c0, bottom);
    const float l = M::Dot(p - c0, left);
    const float bottomSq = M::Dot(bottom, bottom);
    const float leftSq = M::Dot(left, left);
    // Each projection is compared with the squared edge length, which avoids square roots. For a
    // rectangle 2 wide and 1 high, a point at (0.5, 0.25) from corner 0 gives b = 1 of 4 and l =
    // 0.25 of 1, so it is inside. The far edges are excluded: at x = 2, b is 4 and misses, so two
    // rectangles side by side do not both claim their shared edge.
    if (b >= 0.0f && b < bottomSq && l >= 0.0f && l < leftSq) {
        // Rebuilt from the edge fractions, which puts the point back on the rectangle's plane
        // despite rounding in t.
        hitPoint = c0 + left * (l / leftSq) + bottom * (b / bottomSq);
        return true;
    }
    return false;
}

} // namespace ZUNT::VR
