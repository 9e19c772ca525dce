#include "game/foundation/localization/LocalizationUISprite.h"

#include <memory>

#include "framework/core/Debug.h"
#include "platform/ui/Image.h"

namespace ZUNT::VR::Morv {

Engine::Routine LocalizationUISprite::ReplaceRoutine() { return Replace(Engine::Ref<LocalizationUISprite>(this), path); }

Engine::Routine LocalizationUISprite::Replace(Engine::Ref<LocalizationUISprite> self, std::string path) {
    auto result = std::make_shared<LocalizedSpriteLoad::Result>();
    co_await LocalizedSpriteLoad::Run(std::move(path), result, "LocalizationUISprite");
    LocalizationUISprite* component = self.Get();
    if (!result->sprite || !component) co_return;
    Engine::UI::Image* image = component->GetComponent<Engine::UI::Image>();
    if (!image) {
        Debug::LogError(Debug::From{"LocalizationUISprite"}, "ImageComponent is not found.");
        co_return;
    }
    image->sprite = result->sprite;
}

} // namespace ZUNT::VR::Morv
