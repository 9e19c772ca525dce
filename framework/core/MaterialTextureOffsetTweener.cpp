/*
 * Moves a material's texture offset with a two-component tween. Creation takes the renderer's
 * material, each update writes the base's current value to it, and teardown destroys it.
 */
#include "framework/core/MaterialTextureOffsetTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void MaterialTextureOffsetTweener::OnAwake() {
    Vector2Tweener::OnAwake();
    if (!target) target = GetComponent<Engine::Renderer>();
    TakeMaterial();
}

Engine::Vector2 MaterialTextureOffsetTweener::GetTargetValue() const {
    // Without a material the offset reads as zero.
    return material ? material->GetTextureOffset(texturePropertyName) : Engine::Vector2(0.0f);
}

void MaterialTextureOffsetTweener::UpdateTween(float value) {
    Vector2Tweener::UpdateTween(value);
    // The texture is addressed by name on each write, so a changed texturePropertyName takes
    // effect at the next update.
    if (material) material->SetTextureOffset(texturePropertyName, current);
}

void MaterialTextureOffsetTweener::OnTeardown() {
    if (material) material->Destroy();
}

void MaterialTextureOffsetTweener::SetTarget(Engine::Renderer* renderer) {
    target = renderer;
    material = renderer ? renderer->GetMaterial() : nullptr;
}

void MaterialTextureOffsetTweener::TakeMaterial() {
    // Its own instance, so that writing it changes this renderer alone.
    if (Engine::Renderer* r = target.Get()) material = r->GetMaterial();

}

} // namespace ZUNT::VR
