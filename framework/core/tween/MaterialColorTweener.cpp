#include "framework/core/tween/MaterialColorTweener.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/Shader.h"

namespace ZUNT::VR {

namespace {

std::shared_ptr<Engine::Material> GetMaterialAt(Engine::Renderer& renderer, int index) {
    if (index < 0 || index >= renderer.MaterialCount()) return nullptr;
    return renderer.GetMaterials()[static_cast<size_t>(index)];
}

} // namespace

void MaterialColorTweener::UpdateTween(float value) {
    ColorTweener::UpdateTween(value);
    if (material) material->SetColor(PROPERTY_ID, current);
}

void MaterialColorTweener::TakeMaterial() {
    // Its own instance of the chosen material, so that writing it changes this renderer alone.
    if (Engine::Renderer* r = target.Get()) material = GetMaterialAt(*r, materialIndex);
    PROPERTY_ID = Engine::Shader::PropertyToID(colorPropertyName);
}

} // namespace ZUNT::VR
