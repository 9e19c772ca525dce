/*
 * Finds, loads and hands over a localised picture, leaving the drawing itself to the subclass.
 * ReplaceRoutine passes a Ref, the path and the log name to a static coroutine, which tries the
 * current language's path and then the "ja" path. The result of each try comes back through a
 * shared pointer, which stays empty when nothing was loaded.
 */
#include "game/foundation/localization/LocalizationUISpriteBase.h"

#include "framework/core/AvailableLanguage.h"
#include "framework/core/Debug.h"
#include "framework/core/scene/ResourceLoader.h"
#include "platform/engine/Format.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {

/// Loads one path to its end; null when nothing is packaged there, so that a
/// language without its own copy of an image is no error.
Engine::Routine LoadIfPackaged(std::string path, std::shared_ptr<ResourceLoader::ResourcePtr> out) {
    Engine::World* world = Engine::World::Current();
    ResourceLoader* loader = ResourceLoader::Instance();
    // Testing for existence before the load keeps an absent image silent here; the caller decides
    // whether that is an error.
    if (!world || !loader || path.empty() || !world->resources.Exists(path)) co_return;
    ResourceLoader::ResourcePtr resource = loader->LoadAsync<Engine::Asset>(path, ResourceLoader::ResourceLoadType::Temporary);
    while (!resource->isReady && !resource->failed) co_await Engine::NextFrame();
    *out = resource;
}

} // namespace

std::string LocalizationUISpriteBase::BuildPath(std::string_view path, std::string_view folder) {
    if (path.empty()) return {};
    // A path that cannot be formatted is used as written. For example, "{0}/title" with folder
    // "ja" gives "LocalizedImages/ja/title".
    const std::string formatted = Engine::TryFormat(path, std::string(folder)).value_or(std::string(path));
    return std::string(RESOURCE_PATH_ZUNT_LOCALIZED_IMAGES) + formatted;
}

Engine::Routine LocalizationUISpriteBase::ReplaceRoutine() {
    // The coroutine gets a Ref and its own copy of the path, so it does not touch this object
    // while loading and can finish after the object is gone.
    return Replace(Engine::Ref<LocalizationUISpriteBase>(this), path, LogName());
}

Engine::Routine LocalizationUISpriteBase::Replace(Engine::Ref<LocalizationUISpriteBase> self, std::string path,
                                                  const char* caller) {
    const std::string languagePath = BuildPath(path, AvailableLanguage::GetFolderName());
    const std::string japanesePath = BuildPath(path, "ja");

    auto resource = std::make_shared<ResourceLoader::ResourcePtr>();
    co_await LoadIfPackaged(languagePath, resource);
    // The paths are equal when the language folder is "ja" or the path has no {0}; a second try
    // would then repeat the first.
    if ((!*resource || (*resource)->failed) && japanesePath != languagePath) {
        *resource = nullptr;
        co_await LoadIfPackaged(japanesePath, resource);
    }
    if (!*resource || (*resource)->failed) {
        Debug::LogError(Debug::From{caller}, "Replacing is failed. {0}", languagePath.empty() ? std::string("(no path)") : languagePath);
        co_return;
    }
    std::shared_ptr<Engine::SpriteAsset> sprite = (*resource)->GetAsset<Engine::SpriteAsset>();
    if (!sprite) {
        Debug::LogError(Debug::From{caller}, "resoruce does not have Sprite Component");
        co_return;
    }
    // A component destroyed during the load simply receives nothing.
    if (LocalizationUISpriteBase* component = self.Get()) component->ShowSprite(std::move(sprite));
}

} // namespace ZUNT::VR::Morv
