/*
 * Each frame multiplies a base tiling by the measure from ScaleReference, which subclasses
 * replace, and writes the product to the material taken from the renderer at creation; teardown
 * destroys the material held then.
 */
#include "framework/core/visual/TextureScaleAdjuster.h"

#include "framework/core/Debug.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace ZUNT::VR {

void TextureScaleAdjuster::OnCreate() {
    cacheTransform = &GetTransform();
    Engine::Renderer* renderer = rndr.Get();
    if (!renderer) {
        DEBUG_LOG_WARNING("No renderer set on {0}; its texture scale is left alone", Owner().Name());
        return;
    }
    // The renderer's own copy, so other users of the material keep their tiling.
    mat = renderer->GetMaterial();
}

void TextureScaleAdjuster::ScaleReference(Engine::Vector2& scale) {
    const Engine::Transform* t = cacheTransform.Get();
    if (!t) return;
    scale = Engine::Vector2(t->LocalScale().x, t->LocalScale().y);
}

void TextureScaleAdjuster::Tick() {
    if (!mat || mat->IsDestroyed()) return;
    // Starts at (1, 1), so a ScaleReference that returns early leaves the base tiling. Base (2, 3)
    // with scale (4, 1) gives (8, 3).
    Engine::Vector2 scale(1.0f, 1.0f);
    ScaleReference(scale);
    mat->SetMainTextureScale(Engine::Vector2(textureScaleBase.x * scale.x, textureScaleBase.y * scale.y));
}

void TextureScaleAdjuster::OnTeardown() {
    if (mat) mat->Destroy();
    mat.reset();
}

} // namespace ZUNT::VR
