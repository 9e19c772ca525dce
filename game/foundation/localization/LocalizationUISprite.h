#pragma once

#include <memory>

#include "game/foundation/localization/LocalizationUISpriteBase.h"

namespace ZUNT::VR::Morv {

/// Gives the UI image on its object the current language's picture.
class LocalizationUISprite : public LocalizationUISpriteBase {
protected:
    const char* LogName() const override { return "LocalizationUISprite"; }
    void ShowSprite(std::shared_ptr<Engine::SpriteAsset> sprite) override;
};

} // namespace ZUNT::VR::Morv
