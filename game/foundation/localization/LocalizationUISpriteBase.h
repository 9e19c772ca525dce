#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/foundation/localization/LocalizationUI.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"

namespace ZUNT::VR::Morv {

/// The base of the localised pictures (a UI image, a sprite drawn in the
/// scene): the current language's picture, or the Japanese one where the
/// language has none; otherwise the drawing keeps the authored picture.
class LocalizationUISpriteBase : public LocalizationUI {
public:
    static constexpr std::string_view RESOURCE_PATH_ZUNT_LOCALIZED_IMAGES = "LocalizedImages/";

    /// The image below "LocalizedImages/", {0} standing for the language folder (scene data).
    std::string path;
    const std::string& Path() const { return path; }
    void SetPath(std::string value) { path = std::move(value); }

    /// "LocalizedImages/" + path with {0} as the folder; empty for an empty path.
    static std::string BuildPath(std::string_view path, std::string_view folder);

    /// Loads the language's image as a temporary resource, or the Japanese one
    /// when the language has none, and hands it to the drawing; an image in
    /// neither is one error naming it, a resource that is not a sprite another.
    Engine::Routine ReplaceRoutine() final;

protected:
    /// The class named in the log (a literal).
    virtual const char* LogName() const = 0;
    /// Puts the loaded picture on this object's drawing, or reports that there is none.
    virtual void ShowSprite(std::shared_ptr<Engine::SpriteAsset> sprite) = 0;

private:
    static Engine::Routine Replace(Engine::Ref<LocalizationUISpriteBase> self, std::string path, const char* caller);
};

} // namespace ZUNT::VR::Morv
