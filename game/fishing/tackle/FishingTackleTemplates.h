#pragma once

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// The templates of a player's tackle under "Prefabs/Player/": the rod (its
/// two bend components, sway head, sounds and body) and the hook rig (float,
/// hook and bait on their joints, anchors, short line, trigger, effects and
/// sounds, and the transform synchronisation the other clients follow). They
/// replace the bare parts the player registers, so register them after it.
class FishingTackleTemplates {
public:
    static void Register(Engine::World& world);
    /// Rod length from the hand to the tip of every packaged rod model.
    static constexpr float ROD_LENGTH = 1.5f;
};

} // namespace ZUNT::VR::Morv
