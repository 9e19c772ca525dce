#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/foundation/RecordJson.h"
#include "game/lobby/menu/LobbyMap.h"
#include "platform/engine/MathTypes.h"

namespace ZUNT::VR::Morv {

/// A placed thing of a stage layout: where it stands and which way it faces.
struct FishingStagePlace {
    std::string name;
    std::vector<float> position{0.0f, 0.0f, 0.0f};
    float yaw = 0.0f;  ///< degrees about the world up axis
    float scale = 1.0f;

    Engine::Vector3 Position() const;
    static constexpr auto Fields() {
        return std::make_tuple(Zunt::Field("name", &FishingStagePlace::name),
                               Zunt::Field("position", &FishingStagePlace::position),
                               Zunt::Field("yaw", &FishingStagePlace::yaw),
                               Zunt::Field("scale", &FishingStagePlace::scale));
    }
};

/// A box of the stage: the water, the lake bed, a bank or a stand of trees.
struct FishingStageBox {
    std::string name;
    std::vector<float> position{0.0f, 0.0f, 0.0f};
    std::vector<float> size{1.0f, 1.0f, 1.0f};
    /// Authored colour, RGBA 0 to 1 (scenery only).
    std::vector<float> color{1.0f, 1.0f, 1.0f, 1.0f};

    Engine::Vector3 Position() const;
    Engine::Vector3 Size() const;
    Engine::Color Color() const;
    static constexpr auto Fields() {
        return std::make_tuple(Zunt::Field("name", &FishingStageBox::name),
                               Zunt::Field("position", &FishingStageBox::position),
                               Zunt::Field("size", &FishingStageBox::size),
                               Zunt::Field("color", &FishingStageBox::color));
    }
};

/// A waypoint of a fish area and the waypoints a fish may swim to from it (indexes in its area).
struct FishingStageNode {
    std::vector<float> position{0.0f, 0.0f, 0.0f};
    std::vector<int> links;

    Engine::Vector3 Position() const;
    static constexpr auto Fields() {
        return std::make_tuple(Zunt::Field("position", &FishingStageNode::position),
                               Zunt::Field("links", &FishingStageNode::links));
    }
};

/// A named fish area of a stage; the master data's event areas name it.
struct FishingStageArea {
    std::string name;
    std::vector<FishingStageNode> nodes;

    static constexpr auto Fields() {
        return std::make_tuple(Zunt::Field("name", &FishingStageArea::name),
                               Zunt::Field("nodes", &FishingStageArea::nodes));
    }
};

/// The layout of one fishing place, shared by its morning and afternoon stages
/// ("Stages/<layout>"): water, seats, the guide's and the ceremony's places,
/// competition props, scenery and fish areas.
struct FishingStageLayout {
    float waterSurfaceY = 0.0f;
    FishingStageBox water;
    /// The bank between the seats and the water's edge, level with the water: no water below it, and no
    /// place to stand on, so a lure reeled onto it is home and a teleport aimed at it fails.
    FishingStageBox shore;
    FishingStageBox ground;
    /// The middleware events the stage's own sound plays (ambience and music).
    std::vector<std::string> ambience;
    std::vector<FishingStagePlace> seats;
    FishingStagePlace navigator;
    FishingStagePlace ceremony;
    FishingStagePlace rankingBoard;
    std::vector<FishingStagePlace> competitionProps;
    std::vector<FishingStageBox> scenery;
    std::vector<FishingStageArea> areas;

    static constexpr auto Fields() {
        return std::make_tuple(Zunt::Field("waterSurfaceY", &FishingStageLayout::waterSurfaceY),
                               Zunt::Field("water", &FishingStageLayout::water),
                               Zunt::Field("shore", &FishingStageLayout::shore),
                               Zunt::Field("ground", &FishingStageLayout::ground),
                               Zunt::Field("ambience", &FishingStageLayout::ambience),
                               Zunt::Field("seats", &FishingStageLayout::seats),
                               Zunt::Field("navigator", &FishingStageLayout::navigator),
                               Zunt::Field("ceremony", &FishingStageLayout::ceremony),
                               Zunt::Field("rankingBoard", &FishingStageLayout::rankingBoard),
                               Zunt::Field("competitionProps", &FishingStageLayout::competitionProps),
                               Zunt::Field("scenery", &FishingStageLayout::scenery),
                               Zunt::Field("areas", &FishingStageLayout::areas));
    }

    /// The area of that name, or null.
    const FishingStageArea* FindArea(std::string_view name) const;
    /// What is wrong with the layout, one text per fault; empty when it is sound.
    std::vector<std::string> Problems() const;

    /// The packaged layout; nothing (reported) when it is missing, unreadable or unsound.
    static std::optional<FishingStageLayout> Load(std::string_view layoutName);
};

/// One stage scene: its name (a region's scene name), its layout and its time of day.
struct FishingStageEntry {
    std::string sceneName;
    std::string layout;
    LobbyMap::TimeZone timeZone = LobbyMap::TimeZone::Morning;

    static constexpr auto Fields() {
        return std::make_tuple(Zunt::Field("sceneName", &FishingStageEntry::sceneName),
                               Zunt::Field("layout", &FishingStageEntry::layout),
                               Zunt::Field("timeZone", &FishingStageEntry::timeZone));
    }
};

/// The packaged stage scenes ("Stages/StageList").
struct FishingStageList {
    static constexpr std::string_view RESOURCE_PATH = "Stages/StageList";
    static constexpr std::string_view LAYOUT_FOLDER = "Stages/";

    std::vector<FishingStageEntry> stages;

    static constexpr auto Fields() { return std::make_tuple(Zunt::Field("stages", &FishingStageList::stages)); }

    const FishingStageEntry* Find(std::string_view sceneName) const;
    /// The packaged list; nothing (reported) when it is missing or unreadable.
    static std::optional<FishingStageList> Load();
};

} // namespace ZUNT::VR::Morv
