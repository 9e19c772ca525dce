#pragma once

#include <string_view>

#include "game/avatar/AvatarParts.h"

namespace Engine {
class Material;
}

namespace ZUNT::VR::Morv {

/// Fills the layered face material of a cover: the face shader stacks hair
/// back, face base, hair front and face accessory over its own base layer.
class AvatarFace {
public:
    /// A hair texture's side; also its slot in the hair's two-texture set.
    enum class Hair : int { Back = 0, Front = 1 };

    /// The face base drawn on item buttons when a preview has none.
    static constexpr int MANNEQUIN_FACE_BASE_ID = AvatarItemIds::MANNEQUIN_FACE_BASE_ID;

    static constexpr std::string_view LAYER0_TEX = "_Layer0Tex";  // the model's own; never set here
    static constexpr std::string_view HAIR_BACK_TEX = "_Layer1Tex";
    static constexpr std::string_view FACE_BASE_TEX = "_Layer2Tex";
    static constexpr std::string_view HAIR_FRONT_TEX = "_Layer3Tex";
    static constexpr std::string_view FACE_ACCESSORY_TEX = "_Layer4Tex";

    /// Puts the loaded textures of the parts' face base, hair and face accessory
    /// on the material; a part that is none, or not loaded, clears its layer.
    static void BuildFace(const AvatarParts& parts, Engine::Material* faceMaterial);
    /// The same, on a mannequin head: without a face base it wears the mannequin's.
    static void BuildMannequin(const AvatarParts& parts, Engine::Material* faceMaterial);

private:
    static void Build(int faceBaseId, const AvatarParts& parts, Engine::Material* faceMaterial);
};

const char* ToString(AvatarFace::Hair side);

} // namespace ZUNT::VR::Morv
