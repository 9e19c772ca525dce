#pragma once

#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/RectTransform.h"

namespace ZUNT::VR {

/// The raycaster of a world-space canvas that works from world rays instead
/// of screen points: the laser first hits the canvas's selector box, then
/// Raycast finds which raycast-target graphics the ray crosses, topmost first.
class UICanvasPhysicalRaycaster : public Engine::UI::GraphicRaycaster {
public:
    struct GraphicRaycastHit {
        Engine::Ref<Engine::UI::Graphic> graphic;
        Engine::Vector3 point{0.0f};
    };

    /// The canvas on this object, looked up once.
    Engine::UI::Canvas* Canvas() const;
    /// The canvas's world camera, else the scene's main camera.
    Engine::Camera* EventCamera() const override;

    using Engine::UI::GraphicRaycaster::Raycast;
    /// Appends the canvas graphics the ray hits in front of any blocking
    /// object, topmost first; nothing without a canvas.
    void Raycast(const Engine::Ray& ray, std::vector<Engine::UI::RaycastResult>& resultAppendList);
    /// Appends every raycast-target graphic of the canvas whose rectangle the
    /// ray crosses, with its hit point, highest depth first.
    void GraphicRaycast(Engine::UI::Canvas* canvas, const Engine::Ray& ray, std::vector<GraphicRaycastHit>& results);
    /// The ray against the rectangle's world corners; the bottom and left edges
    /// count, the top and right ones do not. hitPoint is zero on a miss.
    static bool RayIntersectsRectTransform(const Engine::UI::RectTransform& rectTransform, const Engine::Ray& ray,
                                           Engine::Vector3& hitPoint);

    /// Makes the "CanvasSelector" child carrying the canvas's trigger box.
    void CreateCanvasSelector(Engine::UI::Canvas* rootCanvas);

protected:
    void OnCreate() override;

private:
    mutable Engine::Ref<Engine::UI::Canvas> canvas;
    std::vector<GraphicRaycastHit> m_RaycastResults;
    std::vector<GraphicRaycastHit> m_SortedGraphics;
};

} // namespace ZUNT::VR
