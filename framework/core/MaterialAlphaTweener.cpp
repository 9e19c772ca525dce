/*
 * Writes a tweened float into the alpha of a renderer's material colour. Creation settles the
 * renderer, its material and the property id; each update runs the base first and then writes its
 * current value, and teardown destroys the material.
 */
#include "framework/core/MaterialAlphaTweener.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/Shader.h"

namespace ZUNT::VR {

void MaterialAlphaTweener::OnAwake() {
    FloatTweener::OnAwake();
    if (!target) target = GetComponent<Engine::Renderer>();
    TakeMaterial();
}

void MaterialAlphaTweener::UpdateTween(float value) {
    FloatTweener::UpdateTween(value);
    if (!material) return;
    // Read back first, so that red, green and blue keep the values they hold now.
    Engine::Color color = material->GetColor(PROPERTY_ID);
    color.a = current;
    material->SetColor(PROPERTY_ID, color);
}

void MaterialAlphaTweener::OnTeardown() {
    if (material) material->Destroy();
}

void MaterialAlphaTweener::SetTarget(Engine::Renderer* renderer) {
    target = renderer;
    material = renderer ? renderer->GetMaterial() : nullptr;
}

void MaterialAlphaTweener::TakeMaterial() {
    // Its own instance, so that writing it changes this renderer alone.
    if (Engine::Renderer* r = target.Get()) material = r->GetMaterial();
    PROPERTY_ID = Engine::Shader::PropertyToID(colorPropertyName);
}

} // namespace ZUNT::VR
