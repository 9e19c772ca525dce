/*
 * Writes a tweened float into one float property of a renderer's material, which is taken at
 * creation and destroyed at teardown.
 */
#include "framework/core/MaterialFloatTweener.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/Shader.h"

namespace ZUNT::VR {

void MaterialFloatTweener::OnAwake() {
    FloatTweener::OnAwake();
    if (!target) target = GetComponent<Engine::Renderer>();
    TakeMaterial();
}

void MaterialFloatTweener::UpdateTween(float value) {
    FloatTweener::UpdateTween(value);
    if (material) material->SetFloat(PROPERTY_ID, current);
}

void MaterialFloatTweener::OnTeardown() {
    if (material) material->Destroy();
}

void MaterialFloatTweener::SetTarget(Engine::Renderer* renderer) {
    target = renderer;
    // A null renderer clears the material too, and updates then write nothing.
    material = renderer ? renderer->GetMaterial() : nullptr;
}

void MaterialFloatTweener::TakeMaterial() {
    // Its own instance, so that writing it changes this renderer alone.
    if (Engine::Renderer* r = target.Get()) material = r->GetMaterial();
    // Looked up once, at creation; a later change of propertyName does not reach UpdateTween.
    PROPERTY_ID = Engine::Shader::PropertyToID(propertyName);
}

} // namespace ZUNT::VR
