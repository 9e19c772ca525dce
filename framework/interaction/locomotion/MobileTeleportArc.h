#pragma once

#include <memory>

#include "framework/interaction/locomotion/BezierCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"

namespace ZUNT::VR {

/// The curve drawn from the controller to the teleport target, green when the
/// target is valid and red otherwise. Hidden at creation; the selector shows it.
class MobileTeleportArc : public Engine::Component {
public:
    static constexpr float SEGMENT_LENGTH = 0.1f;

    /// Draws the arc; the object's own line renderer when not set.
    Engine::Ref<Engine::LineRenderer> lineRenderer;
    /// Upper bound of the middle control point above the rig root, when above 0.
    float peakHeightLimit = 0.0f;

    virtual void Show();
    virtual void Hide();
    virtual void SetValid(bool valid);

    void SetPeakHeightLimit(float limit) { peakHeightLimit = limit; }
    /// Lowers the middle point in the caller's array to the height limit, then builds the curve.
    void SetPoints(BezierCurve::PointsRef points);

    Engine::Material* Mat() const { return mat.get(); }
    const BezierCurve& Bezier() const { return bezier; }

protected:
    void OnCreate() override;
    void OnTeardown() override;
    void LateTick() override;

    /// The line renderer's own material instance.
    std::shared_ptr<Engine::Material> mat;
    BezierCurve bezier;
};

} // namespace ZUNT::VR
