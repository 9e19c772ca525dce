/*
 * Tweens the scale of one named texture on a renderer's material. Waking finds the renderer and
 * takes its material, each update runs the base tween and then writes current to the material, and
 * teardown destroys that material.
 */
#include "framework/core/MaterialTextureScaleTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void MaterialTextureScaleTweener::OnAwake() {
    Vector2Tweener::OnAwake();
    // A target assigned beforehand wins; the object's own renderer is only the fallback.
    if (!target) target = GetComponent<Engine::Renderer>();
    TakeMaterial();
}

Engine::Vector2 MaterialTextureScaleTweener::GetTargetValue() const {
    return material ? material->GetTextureScale(texturePropertyName) : Engine::Vector2(0.0f);
}

void MaterialTextureScaleTweener::UpdateTween(float value) {
    Vector2Tweener::UpdateTween(value);
    if (material) material->SetTextureScale(texturePropertyName, current);
}

void MaterialTextureScaleTweener::OnTeardown() {
    if (material) material->Destroy();
}

void MaterialTextureScaleTweener::SetTarget(Engine::Renderer* renderer) {
    target = renderer;
    // A null renderer also drops the material, after which GetTargetValue answers zero and updates
    // write nothing.
    material = renderer ? renderer->GetMaterial() : nullptr;
}

void MaterialTextureScaleTweener::TakeMaterial() {
    // Its own instance, so that writing it changes this renderer alone.
    if (Engine::Renderer* r = target.Get()) material = r->GetMaterial();

}

} // namespace ZUNT::VR
