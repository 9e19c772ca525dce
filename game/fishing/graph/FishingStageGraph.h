#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/foundation/RecordJson.h"
#include "platform/engine/MathTypes.h"

namespace Engine {
class SceneObject;
class World;
}

namespace ZUNT::VR::Morv {

struct FishingStageLayout;
class FishingGraphManager;

/// A place where fish must not swim: a box, turned about the world up axis.
struct FishingStageOffLimitsArea {
    std::string name;
    std::vector<float> position{0.0f, 0.0f, 0.0f};
    std::vector<float> size{1.0f, 1.0f, 1.0f};
    float yaw = 0.0f;  ///< degrees

    Engine::Vector3 Position() const;
    Engine::Vector3 Size() const;
    static constexpr auto Fields() {
        return std::make_tuple(Zunt::Field("name", &FishingStageOffLimitsArea::name),
                               Zunt::Field("position", &FishingStageOffLimitsArea::position),
                               Zunt::Field("size", &FishingStageOffLimitsArea::size),
                               Zunt::Field("yaw", &FishingStageOffLimitsArea::yaw));
    }
};

/// What a stage's fish graph adds to its layout ("Stages/Graphs/<layout>"):
/// the off-limits areas, and where each seat's follow node and fight circle
/// wait while no fish uses them (in front of the boat, under the water; the
/// fish moves them when it follows a bait or fights).
struct FishingStageGraph {
    static constexpr std::string_view FOLDER = "Stages/Graphs/";

    std::vector<FishingStageOffLimitsArea> offLimitsAreas;
    /// Metres in front of the seat.
    float seatNodeDistance = 6.0f;
    /// Metres under the water surface.
    float seatNodeDepth = 1.0f;

    static constexpr auto Fields() {
        return std::make_tuple(Zunt::Field("offLimitsAreas", &FishingStageGraph::offLimitsAreas),
                               Zunt::Field("seatNodeDistance", &FishingStageGraph::seatNodeDistance),
                               Zunt::Field("seatNodeDepth", &FishingStageGraph::seatNodeDepth));
    }

    /// What is wrong with the graph data, one text per fault; empty when it is sound.
    std::vector<std::string> Problems() const;
    /// The packaged graph of the layout; nothing (reported) when it is missing, unreadable or unsound.
    static std::optional<FishingStageGraph> Load(std::string_view layoutName);

    /// Builds the stage's fish graph under the stage's root: the fish areas'
    /// groups and nodes with their authored links (on the objects the stage
    /// builder made under "FishAreas"), per seat 1 to 6 a "TargetNodeGroup<seat>"
    /// of one node and a "FishingBattleNodeGroup<seat>" of 17, the off-limits
    /// areas ("FishOffLimitsAreas": a box collider on the FishOffLimitsArea layer
    /// that also answers point tests), and the FishingGraphManager ("FishGraph")
    /// that lists them. Without graph data the stage has no off-limits areas
    /// and its seat nodes wait at the default place.
    static FishingGraphManager* Build(Engine::World& world, Engine::SceneObject& root, const FishingStageLayout& layout,
                                      const FishingStageGraph* graph);
};

} // namespace ZUNT::VR::Morv
