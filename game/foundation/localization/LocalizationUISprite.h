#pragma once

#include <string>
#include <string_view>

#include "game/foundation/localization/LocalizationUI.h"
#include "game/foundation/localization/LocalizedSpriteLoad.h"

namespace ZUNT::VR::Morv {

/// Gives the UI image on its object the current language's picture, or the
/// Japanese one where the language has none; otherwise the image keeps the
/// authored picture.
class LocalizationUISprite : public LocalizationUI {
public:
    static constexpr std::string_view RESOURCE_PATH_ZUNT_LOCALIZED_IMAGES = LocalizedSpriteLoad::RESOURCE_PATH_ZUNT_LOCALIZED_IMAGES;

    /// The image below "LocalizedImages/", {0} standing for the language folder (scene data).
    std::string path;
    const std::string& Path() const { return path; }
    void SetPath(std::string value) { path = std::move(value); }

    Engine::Routine ReplaceRoutine() override;

private:
    static Engine::Routine Replace(Engine::Ref<LocalizationUISprite> self, std::string path);
};

} // namespace ZUNT::VR::Morv
