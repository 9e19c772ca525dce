/*
 * Moves the loaded sprite into the SpriteRenderer on the same object; without one, it logs an
 * error under LogName() and the sprite is released.
 */
#include "game/foundation/localization/LocalizationUISpriteRenderer.h"

#include "framework/core/Debug.h"
#include "platform/render/SpriteRenderer.h"

namespace ZUNT::VR::Morv {

void LocalizationUISpriteRenderer::ShowSprite(std::shared_ptr<Engine::SpriteAsset> sprite) {
    if (Engine::SpriteRenderer* renderer = GetComponent<Engine::SpriteRenderer>()) renderer->sprite = std::move(sprite);
    else Debug::LogError(Debug::From{LogName()}, "SpriteRenderer component could not be found");
}

} // namespace ZUNT::VR::Morv
