/*
 * Controls the ring through optional scene references, each tested before use, so an unset one
 * skips only its own part. Position goes to this component's transform, while scale and visibility
 * go to the ring object and colours to its renderer.
 */
#include "game/fishing/fish/FishingBattleCircle.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"

namespace ZUNT::VR::Morv {

// The function-local static looks the id up on first use, not at program start, and keeps it for
// later calls.
int FishingBattleCircle::PRIMARY_COLOR_ID() {
    static const int id = Engine::Shader::PropertyToID("_ColorPrimary");
    return id;
}

int FishingBattleCircle::SECONDARY_COLOR_ID() {
    static const int id = Engine::Shader::PropertyToID("_ColorSecondary");
    return id;
}

void FishingBattleCircle::Initialize() { Hide(); }

void FishingBattleCircle::Show() {
    // A missing container or effect does not keep the ring from appearing.
    if (EffectContainer* effects = effectContainer.Get())
        if (EffectComponent* show = (*effects)["Show"]) show->PlayEffect();
    if (Engine::SceneObject* ring = circleObject.Get()) ring->SetActive(true);
}

void FishingBattleCircle::Hide() {
    if (Engine::SceneObject* ring = circleObject.Get()) ring->SetActive(false);
}

void FishingBattleCircle::SetPosition(const Engine::Vector3& p) {
    // The lift is along world up: with offsetY 0.1, the point (2, 0, 3) becomes (2, 0.1, 3).
    GetTransform().SetPosition(p + Engine::Vector3(0.0f, 1.0f, 0.0f) * offsetY);
}

void FishingBattleCircle::SetScale(float s) {
    if (Engine::SceneObject* ring = circleObject.Get()) ring->GetTransform().SetLocalScale(Engine::Vector3(s, s, s));
}

void FishingBattleCircle::SetColor(const Engine::Color& primary, const Engine::Color& secondary) {
    Engine::Renderer* renderer = circleRenderer.Get();
    if (!renderer) return;
    // The renderer's own copy, so other rings sharing the material keep their colours.
    if (auto material = renderer->GetMaterial()) {
        material->SetColor(PRIMARY_COLOR_ID(), primary);
        material->SetColor(SECONDARY_COLOR_ID(), secondary);
    }
}

} // namespace ZUNT::VR::Morv
