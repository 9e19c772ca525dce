/*
 * Moves the loaded sprite into the Image on the same object; without an Image, it logs an error
 * and drops the sprite.
 */
#include "game/foundation/localization/LocalizationUISprite.h"

#include "framework/core/Debug.h"
#include "platform/ui/Image.h"

namespace ZUNT::VR::Morv {

void LocalizationUISprite::ShowSprite(std::shared_ptr<Engine::SpriteAsset> sprite) {
    if (Engine::UI::Image* image = GetComponent<Engine::UI::Image>()) image->sprite = std::move(sprite);
    else Debug::LogError(Debug::From{LogName()}, "ImageComponent is not found.");
}

} // namespace ZUNT::VR::Morv
