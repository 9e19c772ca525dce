/*
 * Tweens a texture's scale and offset together as one four-part value, which is packed when read
 * from the material and split again when written.
 */
#include "framework/core/tween/MaterialTextureTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

Engine::Vector4 MaterialTextureTweener::GetTargetValue() const {
    if (!material) return Engine::Vector4(0.0f);
    const Engine::Vector2 scale = material->GetTextureScale(texturePropertyName);
    const Engine::Vector2 offset = material->GetTextureOffset(texturePropertyName);
    // Scale (2, 3) and offset (0.5, 0) give (2, 3, 0.5, 0); UpdateTween relies on this order.
    return Engine::Vector4(scale.x, scale.y, offset.x, offset.y);
}

void MaterialTextureTweener::UpdateTween(float value) {
    Vector4Tweener::UpdateTween(value);
    if (!material) return;
    material->SetTextureScale(texturePropertyName, Engine::Vector2(current.x, current.y));
    material->SetTextureOffset(texturePropertyName, Engine::Vector2(current.z, current.w));
}

} // namespace ZUNT::VR
