/*
 * Gives a group of renderers one common set of material copies, taken from the first renderer, so
 * that a tint on the copies shows on all of them. Initialize must run before tinting or asking for
 * the face material, because both depend on the copies it makes.
 */
#include "game/avatar/AvatarSharedTintable.h"

#include <algorithm>

#include "framework/core/Layers.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace ZUNT::VR::Morv {

void AvatarSharedTintable::Initialize(bool withFace) {
    hasFace = withFace;
    // The copies never hold the face here, so tints colour every one of them.
    faceInCopies = false;
    tintableRenderers.clear();
    tintableMaterials.clear();
    std::vector<Engine::Renderer*> renderers = Owner().GetComponentsInChildren<Engine::Renderer>(true);
    for (Engine::Renderer* renderer : renderers) {
        renderer->Owner().SetLayer(Layers::AvatarSnapshot);
        tintableRenderers.emplace_back(renderer);
    }
    if (renderers.empty()) return;
    tintableRenderer = renderers.front();

    std::vector<std::shared_ptr<Engine::Material>> sources = renderers.front()->SharedMaterials();
    // The face is taken to be the last material. Three materials with a face give two copies, and
    // GetFaceMaterial then finds the face at index 2.
    if (hasFace && !sources.empty()) sources.pop_back();
    // A null source keeps its place as a null copy, so copy indexes still match the renderer's
    // slots.
    for (const std::shared_ptr<Engine::Material>& source : sources)
        tintableMaterials.push_back(source ? Engine::Material::Copy(*source) : nullptr);

    for (Engine::Renderer* renderer : renderers) {
        std::vector<std::shared_ptr<Engine::Material>> slots = renderer->SharedMaterials();
        // Renderers may have differing slot counts: with two copies, a one-slot renderer takes
        // only the first, and a four-slot one keeps its last two materials.
        const size_t leading = std::min(slots.size(), tintableMaterials.size());
        std::copy_n(tintableMaterials.begin(), leading, slots.begin());
        renderer->SetMaterials(std::move(slots));
    }
}

std::shared_ptr<Engine::Material> AvatarSharedTintable::GetFaceMaterial() const {
    Engine::Renderer* first = tintableRenderers.empty() ? nullptr : tintableRenderers.front().Get();
    if (!first) return nullptr;
    std::vector<std::shared_ptr<Engine::Material>> slots = first->SharedMaterials();
    return tintableMaterials.size() < slots.size() ? slots[tintableMaterials.size()] : nullptr;
}

void AvatarSharedTintable::TintHand(Engine::SceneObject& hand, const std::vector<Color32>& tintColors) {
    auto* tintable = hand.GetComponent<AvatarSharedTintable>();
    if (!tintable) tintable = hand.AddComponent<AvatarSharedTintable>();
    tintable->Initialize(false);
    tintable->Tint(tintColors);
}

} // namespace ZUNT::VR::Morv
