#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"

namespace ZUNT::VR::Morv {

/// The image load shared by the localised UI image and the localised scene
/// sprite: the language's image, else the Japanese one.
class LocalizedSpriteLoad {
public:
    static constexpr std::string_view RESOURCE_PATH_ZUNT_LOCALIZED_IMAGES = "LocalizedImages/";

    /// What the load found: the sprite, or none (the reason is logged).
    struct Result {
        std::shared_ptr<Engine::SpriteAsset> sprite;
    };

    /// "LocalizedImages/" + path with {0} as the folder; empty for an empty path.
    static std::string BuildPath(std::string_view path, std::string_view folder);

    /// Loads the language's image as a temporary resource, or the Japanese one
    /// when the language has none; an image in neither is one error naming it,
    /// a resource that is not a sprite another. `caller` (a literal) names the logging class.
    static Engine::Routine Run(std::string path, std::shared_ptr<Result> result, const char* caller);
};

} // namespace ZUNT::VR::Morv
