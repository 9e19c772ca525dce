/*
 * Chooses a face base id, then lets one shared routine write the face base, both hair sides and
 * the accessory to the material. Textures are looked up, not loaded, so the items must be loaded
 * beforehand. Once past the null checks, a build writes all four layers, so nothing from an
 * earlier face stays behind.
 */
#include "game/avatar/AvatarFace.h"

#include "game/avatar/AvatarResourceLoader.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace ZUNT::VR::Morv {

void AvatarFace::BuildFace(const AvatarParts& parts, Engine::Material* faceMaterial) { Build(parts.faceBaseId, parts, faceMaterial); }

void AvatarFace::BuildMannequin(const AvatarParts& parts, Engine::Material* faceMaterial) {
    // A face base id of 0 or below becomes the mannequin's; hair and accessory are still taken
    // from the parts.
    Build(parts.faceBaseId > 0 ? parts.faceBaseId : MANNEQUIN_FACE_BASE_ID, parts, faceMaterial);
}

void AvatarFace::Build(int faceBaseId, const AvatarParts& parts, Engine::Material* faceMaterial) {
    if (!faceMaterial) return;
    AvatarResourceLoader* loader = AvatarResourceLoader::Instance();
    if (!loader) return;
    faceMaterial->SetTexture(FACE_BASE_TEX, loader->GetResource<Engine::Texture>(faceBaseId));
    if (parts.faceHairId <= 0) {
        faceMaterial->SetTexture(HAIR_BACK_TEX, nullptr);
        faceMaterial->SetTexture(HAIR_FRONT_TEX, nullptr);
    } else {
        auto hair = loader->GetResourceSet<Engine::Texture>(parts.faceHairId);
        // Both sides come from one set, so hair that is not loaded clears front and back together.
        faceMaterial->SetTexture(HAIR_BACK_TEX, hair ? (*hair)[static_cast<size_t>(Hair::Back)] : nullptr);
        faceMaterial->SetTexture(HAIR_FRONT_TEX, hair ? (*hair)[static_cast<size_t>(Hair::Front)] : nullptr);
    }
    faceMaterial->SetTexture(FACE_ACCESSORY_TEX,
                             parts.faceAccessoryId > 0 ? loader->GetResource<Engine::Texture>(parts.faceAccessoryId) : nullptr);
}

const char* ToString(AvatarFace::Hair side) { return side == AvatarFace::Hair::Back ? "Back" : "Front"; }

} // namespace ZUNT::VR::Morv
