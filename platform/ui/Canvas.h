#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Camera; // the render module's camera
}

namespace Engine::UI {

class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// The root of a tree of canvas elements. Graphics belong to the nearest
/// canvas above them (their own object included); the canvas's rectangle is
/// the rect transform on its object, which it adds when there is none.
///
/// Headless: nothing is drawn, but the drawing order is kept: every drawn
/// graphic of a root canvas has a depth (its place in that order, hierarchy
/// order depth-first), and a graphic that is not drawn has depth -1.
class Canvas : public Component {
public:
    /// The VR game uses world-space canvases only; the other modes are kept for completeness.
    RenderMode renderMode = RenderMode::WorldSpace;
    int sortingOrder = 0;
    int sortingLayerID = 0;

    /// The camera that views this canvas (a world-space canvas's event camera).
    Camera* WorldCamera() const { return worldCamera.Get(); }
    void SetWorldCamera(Ref<Camera> camera) { worldCamera = std::move(camera); }

    /// The canvas is not nested under another canvas.
    bool IsRootCanvas() const;
    /// The topmost canvas above this one (itself when it is a root).
    Canvas* RootCanvas() const;
    RectTransform& GetRectTransform() const;

    /// The graphics registered with this canvas: active and enabled graphics
    /// whose nearest canvas is this one, in hierarchy order. A nested canvas keeps its own.
    std::vector<Graphic*> GetGraphics() const;
    /// The graphics drawn by this canvas's root canvas, in drawing order; a
    /// graphic's depth is its index here. Empty while the root canvas is not
    /// active and enabled; a disabled nested canvas draws nothing of its own.
    std::vector<Graphic*> DrawOrder() const;

    /// The nearest canvas on the object or above it.
    static Canvas* Of(const SceneObject& object);

protected:
    void OnCreate() override;

private:
    Ref<Camera> worldCamera;
};

} // namespace Engine::UI
