#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/render/Material.h"

namespace Engine {

class World;
class Camera;
class Renderer;
class RenderTexture;

/// Implemented by a component on a camera's object that draws after that
/// camera has rendered (full-screen overlays such as a fade quad). Inherit it
/// next to Component; it is called while both are active and enabled.
class PostRenderReceiver {
public:
    virtual ~PostRenderReceiver() = default;
    virtual void OnPostRender(Camera& camera) = 0;
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// A quad drawn after a camera rendered: the material as it was at the draw
/// (a copy, so later changes do not rewrite history), the pass and the
/// corners in the camera's screen space (-1..1 on both axes covers the view).
struct OverlayDraw {
    std::shared_ptr<Material> material;
    std::shared_ptr<Material> materialAtDraw;
    int pass = 0;
    std::array<Vector3, 4> corners{};
};

/// A camera, headless: rendering gathers what it would draw and runs the
/// after-render hooks, but draws no pixels except the clear colour into its
/// target texture. Every enabled camera renders once per frame in the
/// world's Render phase, in order of depth; Render() renders one on demand
/// (also a disabled one).
class Camera : public Component {
public:
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float fieldOfView = 60.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    /// Bit n set: objects on layer n are drawn.
    int32_t cullingMask = -1;
    float depth = 0.0f;
    /// Stands in for the main-camera tag: Main() finds the first such camera.
    bool isMainCamera = false;
    /// Null renders to the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    /// The first enabled main camera on an active object, in creation order; null when none.
    static Camera* Main(World& world);
    static Camera* Main();
    /// Every enabled camera on an active object, in creation order.
    static std::vector<Camera*> AllCameras(World& world);

    void Render();

    using AfterRenderHandler = std::function<void(Camera&)>;
    int AddAfterRenderHandler(AfterRenderHandler handler);
    void RemoveAfterRenderHandler(int id);

    /// Records a quad drawn with the material (from an after-render hook).
    void DrawQuad(std::shared_ptr<Material> material, const std::array<Vector3, 4>& corners, int pass = 0);
    /// The quad (-1,-1,0), (1,-1,0), (1,1,0), (-1,1,0): the whole view.
    void DrawFullScreenQuad(std::shared_ptr<Material> material, int pass = 0);

    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(cullingMask) >> layer) & 1u); }

    // --- what the last render did -------------------------------------------
    int RenderCount() const { return renderCount; }
    int64_t LastRenderFrame() const { return lastRenderFrame; }
    /// Renderers drawn, in drawing order (sorting order, then creation order).
    std::vector<Renderer*> RenderedRenderers() const;
    const std::vector<OverlayDraw>& OverlayDraws() const { return overlays; }

protected:
    void OnCreate() override;
    void OnTeardown() override;

private:
    int renderCount = 0;
    int64_t lastRenderFrame = -1;
    std::vector<Ref<Renderer>> rendered;
    std::vector<Renderer*> drawScratch;  // a render's renderers before sorting, kept for its capacity
    std::vector<OverlayDraw> overlays;
    std::vector<std::pair<int, AfterRenderHandler>> handlers;
    int nextHandlerId = 1;
    bool registered = false;
    bool rendering = false;
};

} // namespace Engine
