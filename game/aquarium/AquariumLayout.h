#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/fishing/match/FishingStageData.h"
#include "game/foundation/RecordJson.h"
#include "platform/engine/MathTypes.h"

namespace ZUNT::VR::Morv {

/// A waypoint of the tank and the waypoints a fish may swim to from it (indexes in its group).
struct AquariumLayoutNode {
    std::vector<float> position{0.0f, 0.0f, 0.0f};
    std::vector<int> links;

    Engine::Vector3 Position() const;
    static constexpr auto Fields() {
        return std::make_tuple(Zunt::Field("position", &AquariumLayoutNode::position),
                               Zunt::Field("links", &AquariumLayoutNode::links));
    }
};

/// A named group of the tank's waypoints.
struct AquariumLayoutGroup {
    std::string name;
    std::vector<AquariumLayoutNode> nodes;

    static constexpr auto Fields() {
        return std::make_tuple(Zunt::Field("name", &AquariumLayoutGroup::name),
                               Zunt::Field("nodes", &AquariumLayoutGroup::nodes));
    }
};

/// A node of a group, by the group's name and the node's index in it.
struct AquariumLayoutNodeRef {
    std::string group;
    int node = 0;

    static constexpr auto Fields() {
        return std::make_tuple(Zunt::Field("group", &AquariumLayoutNodeRef::group),
                               Zunt::Field("node", &AquariumLayoutNodeRef::node));
    }
};

/// Where fish up to a length start.
struct AquariumLayoutRoute {
    /// Metres.
    float thresholdLength = 0.0f;
    std::vector<AquariumLayoutNodeRef> startNodes;

    static constexpr auto Fields() {
        return std::make_tuple(Zunt::Field("thresholdLength", &AquariumLayoutRoute::thresholdLength),
                               Zunt::Field("startNodes", &AquariumLayoutRoute::startNodes));
    }
};

/// One aquarium's contents ("Aquarium/<name>"): where the visitor stands, the
/// tank, the number of fish and where they wait while idle, the sound banks and
/// the music, the tank's node graph and the routes that start fish of each size.
///
/// The graph is a forest: every link goes both ways and no group's links close
/// a loop, so a path, which never turns straight back, ends at a node with no
/// other link. Routes come in order of their thresholds, and each has at least
/// as many start nodes as there are fish, every start node with a link.
struct AquariumLayout {
    static constexpr std::string_view FOLDER = "Aquarium/";

    FishingStagePlace camera;
    std::vector<FishingStageBox> tank;
    int fishCount = 0;
    std::vector<float> fishHome{0.0f, 0.0f, 0.0f};
    std::vector<std::string> soundBanks;
    /// The middleware events of the music's two sound events.
    std::string playBgm;
    std::string stopBgm;
    std::vector<AquariumLayoutGroup> groups;
    std::vector<AquariumLayoutRoute> routes;

    static constexpr auto Fields() {
        return std::make_tuple(
            Zunt::Field("camera", &AquariumLayout::camera), Zunt::Field("tank", &AquariumLayout::tank),
            Zunt::Field("fishCount", &AquariumLayout::fishCount),
            Zunt::Field("fishHome", &AquariumLayout::fishHome),
            Zunt::Field("soundBanks", &AquariumLayout::soundBanks),
            Zunt::Field("playBgm", &AquariumLayout::playBgm),
            Zunt::Field("stopBgm", &AquariumLayout::stopBgm), Zunt::Field("groups", &AquariumLayout::groups),
            Zunt::Field("routes", &AquariumLayout::routes));
    }

    Engine::Vector3 FishHome() const;
    /// The group of that name, or null.
    const AquariumLayoutGroup* FindGroup(std::string_view name) const;
    /// What is wrong with the layout, one text per fault; empty when it is sound.
    std::vector<std::string> Problems() const;
    /// The packaged layout; nothing (reported) when it is missing, unreadable or unsound.
    static std::optional<AquariumLayout> Load(std::string_view name);
};

} // namespace ZUNT::VR::Morv
