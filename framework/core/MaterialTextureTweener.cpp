/*
 * Tweens a texture's scale and offset together as one four-part value on a renderer's material.
 * The material is taken on waking or by SetTarget, written after each base update and destroyed on
 * teardown. Without a material, reads give zero and writes are skipped.
 */
#include "framework/core/MaterialTextureTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void MaterialTextureTweener::OnAwake() {
    Vector4Tweener::OnAwake();
    if (!target) target = GetComponent<Engine::Renderer>();
    TakeMaterial();
}

Engine::Vector4 MaterialTextureTweener::GetTargetValue() const {
    if (!material) return Engine::Vector4(0.0f);
    const Engine::Vector2 scale = material->GetTextureScale(texturePropertyName);
    const Engine::Vector2 offset = material->GetTextureOffset(texturePropertyName);
    // Scale goes in x and y, offset in z and w: scale (2, 3) with offset (0.5, 0) becomes (2, 3,
    // 0.5, 0). UpdateTween unpacks in the same order, so the two must change together.
    return Engine::Vector4(scale.x, scale.y, offset.x, offset.y);
}

void MaterialTextureTweener::UpdateTween(float value) {
    Vector4Tweener::UpdateTween(value);
    if (!material) return;
    material->SetTextureScale(texturePropertyName, Engine::Vector2(current.x, current.y));
    material->SetTextureOffset(texturePropertyName, Engine::Vector2(current.z, current.w));
}

void MaterialTextureTweener::OnTeardown() {
    if (material) material->Destroy();
}

void MaterialTextureTweener::SetTarget(Engine::Renderer* renderer) {
    target = renderer;
    material = renderer ? renderer->GetMaterial() : nullptr;
}

void MaterialTextureTweener::TakeMaterial() {
    // Its own instance, so that writing it changes this renderer alone.
    if (Engine::Renderer* r = target.Get()) material = r->GetMaterial();

}

} // namespace ZUNT::VR
