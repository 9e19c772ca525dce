/*
 * Fades several particle effects together: creation gathers the tintable materials once, and each
 * applied curve value then rewrites the alpha in that stored list. Children added afterwards are
 * not picked up.
 */
#include "framework/core/tween/ParticleBulkAlphaTweener.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Shader.h"

namespace ZUNT::VR {

void ParticleBulkAlphaTweener::OnAwake() {
    FloatTweener::OnAwake();
    // Must be set before the loop, which filters the materials by this id.
    PROPERTY_ID = Engine::Shader::PropertyToID("_TintColor");
    // Direct children only: the effects are laid out one system per child.
    const Engine::SceneObject& self = Owner();
    for (int i = 0; i < self.ChildCount(); ++i) {
        const Engine::SceneObject* child = self.GetChild(i);
        const Engine::ParticleSystem* system = child ? child->GetComponent<Engine::ParticleSystem>() : nullptr;
        Engine::Renderer* renderer = system ? system->GetRenderer() : nullptr;
        if (!renderer) continue;
        std::shared_ptr<Engine::Material> material = renderer->GetMaterial();
        if (material && material->HasProperty(PROPERTY_ID)) materials.push_back(std::move(material));
    }
}

void ParticleBulkAlphaTweener::UpdateTween(float value) {
    FloatTweener::UpdateTween(value);
    for (const std::shared_ptr<Engine::Material>& material : materials) {
        // The colour is read back on each step, so red, green and blue set elsewhere in the
        // meantime survive the fade.
        Engine::Color color = material->GetColor(PROPERTY_ID);
        color.a = current;
        material->SetColor(PROPERTY_ID, color);
    }
}

} // namespace ZUNT::VR
