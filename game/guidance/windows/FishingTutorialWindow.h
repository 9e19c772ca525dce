#pragma once

#include <vector>

#include "game/guidance/windows/FishingUIWindow.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

/// The tutorial's picture panel: one picture for each lesson of the first
/// fish (cast, hook, fight, lift). The tutorial stage initialises and hides it.
class FishingTutorialWindow : public FishingUIWindow {
public:
    enum class ImageType : int { Cast = 0, Hook = 1, Battle = 2, Pull = 3 };
    static constexpr int IMAGE_TYPE_COUNT = 4;

    // --- scene data -----------------------------------------------------------
    /// By ImageType; a type past the end (or a null entry) has no picture.
    std::vector<Engine::Ref<Engine::SceneObject>> images;

    /// Hides every picture, then shows the one of that type when the panel has it.
    void ShowImage(ImageType imageType);
    void HideImages();
};

} // namespace ZUNT::VR::Morv
