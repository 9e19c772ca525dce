#pragma once

#include <string_view>

#include "platform/engine/MathTypes.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

struct FishingStageEntry;
struct FishingStageLayout;

class FishingEnvironment;

/// Builds the packaged fishing stages: one scene per row of the stage list,
/// registered under the row's scene name (the names the master data's regions
/// give), each made from its place's layout and its time of day.
///
/// A stage scene holds one FishingEnvironment and under it: the water (layer
/// WaterSurface) and the lake bed (Ground); six seats "PlayerAnchor<seat>",
/// each a boat with "PositionAnchor" and, under it, "Drone", "CoolerBox" and
/// "ObjectsSet/ObjectsLeft/BaitBox"; "NavigatorAnchor"; "NavigatorBoatAnchor"
/// with "Anchor_Boat_P<seat + 1>/Anchor_Navigator"; "CeremonyAnchor" with
/// "AwardingAnchors/Podium" and "AwardingAnchors/Player<seat + 1>";
/// "CompetitionAnchor" with "RankingBoard" and the competition props;
/// "FishAreas" with one object per fish area, named as the master data's
/// event areas name it, holding its waypoints "Node<i>"; the scenery, whose
/// renderers a time-of-day colour modifier lists; and the stage's own sound.
class FishingStageBuilder {
public:
    /// Root of the fish areas under the environment.
    static constexpr std::string_view FISH_AREAS_NAME = "FishAreas";

    // Places on every boat, in its seat anchor's space.
    static inline const Engine::Vector3 POSITION_ANCHOR_OFFSET{0.0f, 0.35f, 0.0f};
    static inline const Engine::Vector3 DRONE_OFFSET{0.6f, 1.7f, 0.5f};
    static inline const Engine::Vector3 COOLER_BOX_OFFSET{-0.45f, 0.0f, 0.35f};
    static inline const Engine::Vector3 BAIT_BOX_OFFSET{-0.45f, 0.0f, -0.2f};
    /// Where the guide's boat waits beside each seat.
    static inline const Engine::Vector3 NAVIGATOR_BOAT_OFFSET{1.4f, 0.0f, 0.9f};

    /// Registers a scene builder for every stage of the packaged stage list.
    static void RegisterStages(Engine::World& world);

    /// Builds one stage into the scene being built. Without a layout the stage
    /// holds only its environment (its lookups then find nothing).
    static FishingEnvironment* Build(Engine::World& world, const FishingStageEntry& entry,
                                     const FishingStageLayout* layout);
};

} // namespace ZUNT::VR::Morv
