#include "framework/core/visual/LineRendererTextureScaleAdjuster.h"

#include "framework/core/Debug.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/LineRenderer.h"

namespace ZUNT::VR {

void LineRendererTextureScaleAdjuster::OnCreate() {
    TextureScaleAdjuster::OnCreate();
    lineRenderer = dynamic_cast<Engine::LineRenderer*>(rndr.Get());
    if (rndr && !lineRenderer)
        DEBUG_LOG_WARNING("The renderer of {0} is not a line renderer; its texture keeps the base scale", Owner().Name());
}

void LineRendererTextureScaleAdjuster::ScaleReference(Engine::Vector2& scale) {
    // Without a line there is no length to measure: the base tiling stays.
    const Engine::LineRenderer* line = lineRenderer.Get();
    if (!line) return;
    // As the line stores its points, read afresh each frame.
    const float length = line->Length();
    scale = useY ? Engine::Vector2(1.0f, length) : Engine::Vector2(length, 1.0f);
}

} // namespace ZUNT::VR
