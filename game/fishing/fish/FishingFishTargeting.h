#pragma once

// Which fish goes to which waiting player's bait. Every client tests, for its
// own player, whether an idle fish faces and is near a bait it takes; a client
// whose test passes asks the master client for that fish; the master grants it
// only while no other fish targets that player (one fish per player); the
// granted client then takes ownership of the fish, and the fish's bait states
// run on its copy from then on.

#include <memory>

#include "game/foundation/masterdata/MasterTypes.h"
#include "platform/engine/MathTypes.h"

namespace Engine {
class Transform;
}

namespace ZUNT::VR::Morv {

class FishInfo;
class FishingFish;
class FishingManager;
class FishingPlayer;
struct MasterBait;
struct MasterRodAbility;

class FishingBaitTargeting {
public:
    /// The point on the player's hook rig that fish swim to; null without a rig.
    static Engine::Transform* FishTargetAnchor(const FishingPlayer& player);
    /// The bait on the player's hook rig; null when it has none or an unknown one.
    static std::shared_ptr<const MasterBait> BaitMasterData(const FishingPlayer& player);
    /// The first ability of that type of the player's rod whose condition holds for the fish; null when none.
    static std::shared_ptr<const MasterRodAbility> RodAbility(const FishingPlayer& player, AbilityType type,
                                                             const FishInfo& fish);

    /// The approach test of an idle fish copy for the client's own player: the player waits for a
    /// bite, neither this fish nor any other targets anyone / that player, the fish faces the
    /// bait, takes it and is nearer than targetDistance (horizontally).
    static bool ShouldRequest(const FishingFish& fish, const FishingManager& manager, float targetDistance);
    /// Whether any fish of the match targets that player.
    static bool IsTargeted(const FishingManager& manager, int playerId);
    /// Distance in the horizontal plane (x and z only).
    static float HorizontalDistance(const Engine::Vector3& a, const Engine::Vector3& b);
    static float HorizontalSqrDistance(const Engine::Vector3& a, const Engine::Vector3& b);
};

} // namespace ZUNT::VR::Morv
