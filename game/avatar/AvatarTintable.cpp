/*
 * Gives a part its own material copies at Initialize, colours them in Tint and destroys them in
 * OnTeardown. With a face, the last copy is held back from the tints and handed out separately. A
 * changed shade shows only after another Tint.
 */
#include "game/avatar/AvatarTintable.h"

#include "framework/core/Layers.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace ZUNT::VR::Morv {

void AvatarTintable::Initialize(bool withFace) {
    hasFace = withFace;
    Engine::Renderer* renderer = Owner().GetComponentInChildren<Engine::Renderer>(true);
    tintableRenderer = renderer;
    tintableMaterials.clear();
    faceInCopies = false;
    if (!renderer) return;
    renderer->Owner().SetLayer(Layers::AvatarSnapshot);
    tintableMaterials = renderer->GetMaterials();
    faceInCopies = hasFace && !tintableMaterials.empty();
}

void AvatarTintable::Tint(const std::vector<Color32>& tintColors) {
    // With a face and five copies, four can be tinted; given three colours, only materials 0 to 2
    // are written.
    const size_t count = tintableMaterials.size() - (faceInCopies ? 1 : 0);
    for (size_t i = 0; i < count && i < tintColors.size(); ++i) {
        const std::shared_ptr<Engine::Material>& material = tintableMaterials[i];
        if (!material) continue;
        const Color32& tint = tintColors[i];
        const Engine::Color wanted = Engine::Color(tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, tint.a / 255.0f) * additionalShadeColor;
        if (material->GetColor(COLOR_PROPERTY) != wanted) material->SetColor(COLOR_PROPERTY, wanted);
    }
}

std::shared_ptr<Engine::Material> AvatarTintable::GetFaceMaterial() const {
    return tintableMaterials.empty() ? nullptr : tintableMaterials.back();
}

std::vector<std::shared_ptr<Engine::Material>> AvatarTintable::GetTintableMaterials() const {
    std::vector<std::shared_ptr<Engine::Material>> materials = tintableMaterials;
    if (faceInCopies) materials.pop_back();
    return materials;
}

void AvatarTintable::OnTeardown() {
    // Destroyed explicitly because others, such as AvatarView's faceMaterial, may still hold a
    // copy, so clearing the list alone would not end it.
    for (const std::shared_ptr<Engine::Material>& material : tintableMaterials)
        if (material) material->Destroy();
    tintableMaterials.clear();
}

} // namespace ZUNT::VR::Morv
