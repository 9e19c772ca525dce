#pragma once

#include <memory>

#include "game/foundation/localization/LocalizationUISpriteBase.h"

namespace ZUNT::VR::Morv {

/// Gives the sprite drawn by its object in the scene the current language's picture.
class LocalizationUISpriteRenderer : public LocalizationUISpriteBase {
protected:
    const char* LogName() const override { return "LocalizationUISpriteRenderer"; }
    void ShowSprite(std::shared_ptr<Engine::SpriteAsset> sprite) override;
};

} // namespace ZUNT::VR::Morv
