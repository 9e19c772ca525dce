/*
 * Feeds control points through a BezierCurve and hands the samples to a line renderer. SetPoints
 * caps and stores the points, and LateTick draws whatever the curve then holds. Showing and hiding
 * switch the whole scene object, not just the line.
 */
#include "framework/interaction/locomotion/MobileTeleportArc.h"

#include <algorithm>

#include "framework/core/camera/CameraManager.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void MobileTeleportArc::OnCreate() {
    if (!lineRenderer) lineRenderer = GetSceneObject()->GetComponent<Engine::LineRenderer>();
    if (Engine::LineRenderer* line = lineRenderer.Get()) mat = line->GetMaterial();
    bezier = BezierCurve::Generate(SEGMENT_LENGTH);
    Hide();
}

void MobileTeleportArc::OnTeardown() {
    // The material is this arc's own instance, so it is destroyed here along with the arc.
    if (mat) mat->Destroy();
    mat.reset();
}

void MobileTeleportArc::Show() { GetSceneObject()->SetActive(true); }

void MobileTeleportArc::Hide() { GetSceneObject()->SetActive(false); }

void MobileTeleportArc::SetValid(bool valid) {
    if (!mat) return;
    mat->SetMainColor(valid ? Engine::Color(0.0f, 1.0f, 0.0f, 1.0f) : Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
}

void MobileTeleportArc::SetPoints(BezierCurve::PointsRef points) {
    if (points && peakHeightLimit > 0.0f && points->size() > 2) {
        const float rootY = CameraManager::Instance()->CacheTransform().Position().y;
        Engine::Vector3& peak = (*points)[1];
        // With the rig root at y = 0 and a limit of 2, a peak at 3.5 drops to 2. This comes before
        // the curve is built because the sample count depends on the polygon's length.
        peak.y = std::min(peak.y, rootY + peakHeightLimit);
    }
    bezier.SetPointsFromArray(std::move(points));
}

void MobileTeleportArc::LateTick() {
    Engine::LineRenderer* line = lineRenderer.Get();
    if (!line) return;
    line->SetPositions(bezier.GetCurvePoints());
}

} // namespace ZUNT::VR
