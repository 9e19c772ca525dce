/*
 * Blends the float and writes it to the material, if there is one.
 */
#include "framework/core/tween/MaterialFloatTweener.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/Shader.h"

namespace ZUNT::VR {

void MaterialFloatTweener::UpdateTween(float value) {
    FloatTweener::UpdateTween(value);
    if (material) material->SetFloat(PROPERTY_ID, current);
}

void MaterialFloatTweener::TakeMaterial() {
    MaterialTweener::TakeMaterial();
    // The id is resolved here, so changing propertyName afterwards does not redirect the writes.
    PROPERTY_ID = Engine::Shader::PropertyToID(propertyName);
}

} // namespace ZUNT::VR
