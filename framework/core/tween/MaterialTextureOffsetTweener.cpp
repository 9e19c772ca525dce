/*
 * Writes the tweened pair as the texture's offset, and answers the material's present offset when
 * asked for the target's value.
 */
#include "framework/core/tween/MaterialTextureOffsetTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

Engine::Vector2 MaterialTextureOffsetTweener::GetTargetValue() const {
    // Zero stands in when no material was taken.
    return material ? material->GetTextureOffset(texturePropertyName) : Engine::Vector2(0.0f);
}

void MaterialTextureOffsetTweener::UpdateTween(float value) {
    Vector2Tweener::UpdateTween(value);
    if (material) material->SetTextureOffset(texturePropertyName, current);
}

} // namespace ZUNT::VR
