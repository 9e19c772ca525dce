#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/foundation/RecordJson.h"

namespace ZUNT::VR::Morv {

/// A packaged list of scene names (the game's own is "SceneList").
struct SceneList {
    static constexpr std::string_view RESOURCE_PATH = "SceneList";

    std::vector<std::string> scenes;

    static constexpr auto Fields() { return std::make_tuple(Zunt::Field("scenes", &SceneList::scenes)); }

    /// The packaged list at that path; nothing (reported) when it is missing or not a list.
    static std::optional<SceneList> Load(std::string_view path = RESOURCE_PATH);
};

} // namespace ZUNT::VR::Morv
