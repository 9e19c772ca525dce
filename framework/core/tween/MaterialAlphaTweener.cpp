/*
 * Blends the float first, then writes it as the alpha of the material's colour.
 */
#include "framework/core/tween/MaterialAlphaTweener.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/Shader.h"

namespace ZUNT::VR {

void MaterialAlphaTweener::UpdateTween(float value) {
    FloatTweener::UpdateTween(value);
    if (!material) return;
    // Read again for each value, so red, green and blue changed elsewhere in between are kept.
    Engine::Color color = material->GetColor(PROPERTY_ID);
    color.a = current;
    material->SetColor(PROPERTY_ID, color);
}

void MaterialAlphaTweener::TakeMaterial() {
    MaterialTweener::TakeMaterial();
    PROPERTY_ID = Engine::Shader::PropertyToID(colorPropertyName);
}

} // namespace ZUNT::VR
