#pragma once

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// The models a match loads by path, built in code: every fish, rod and bait
/// of the master data, the fish shadows, the hooks, the award figures and the
/// fishing avatar. Each is a model object named after its asset; the match's
/// own objects (the player's parts, the fish) put them on where they need them.
class FishingArtAssets {
public:
    static void Register(Engine::World& world);
};

} // namespace ZUNT::VR::Morv
