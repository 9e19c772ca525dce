#pragma once

#include <string_view>
#include <vector>

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// The avatar's packaged templates, built in code: the avatar base under
/// "Prefabs/Avatar/Avatar", and one model per cover, hands and cover accessory
/// of the item table at the paths the avatar loader builds from ids. Covers,
/// hands and accessories are skinned or plain meshes with tintable materials;
/// a cover's last material is the layered face. Registered into every world.
class AvatarTemplates {
public:
    static constexpr std::string_view TINT_SHADER = "Avatar/Tint";
    static constexpr std::string_view FACE_SHADER = "Avatar/Face";
    static constexpr std::string_view BODY_CONTROLLER = "AvatarBody";
    static constexpr std::string_view HAND_CONTROLLER = "AvatarHand";
    /// Every cover carries the anchors "AccessoryAnchor1" to this number.
    static constexpr int ACCESSORY_ANCHOR_COUNT = 3;

    static void Register(Engine::World& world);

    /// The tint slots of a packaged cover (its tintable materials); 0 for an id without one.
    static int CoverTintSlotCount(int coverId);
    /// The ids of the packaged covers, hands and cover accessories.
    static std::vector<int> PackagedModelIds();
};

} // namespace ZUNT::VR::Morv
