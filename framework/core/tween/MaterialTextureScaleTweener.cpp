/*
 * Writes the tweened pair as the texture's scale, and answers the material's present scale, or
 * zero without a material, as the target's value.
 */
#include "framework/core/tween/MaterialTextureScaleTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

Engine::Vector2 MaterialTextureScaleTweener::GetTargetValue() const {
    return material ? material->GetTextureScale(texturePropertyName) : Engine::Vector2(0.0f);
}

void MaterialTextureScaleTweener::UpdateTween(float value) {
    Vector2Tweener::UpdateTween(value);
    if (material) material->SetTextureScale(texturePropertyName, current);
}

} // namespace ZUNT::VR
