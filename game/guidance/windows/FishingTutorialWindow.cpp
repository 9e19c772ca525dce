/*
 * Keeps at most one lesson picture lit by hiding them all before showing the requested one.
 */
#include "game/guidance/windows/FishingTutorialWindow.h"

namespace ZUNT::VR::Morv {

void FishingTutorialWindow::ShowImage(ImageType imageType) {
    HideImages();
    // A negative value turns into a huge index here, so the single upper check covers both ends.
    const auto index = static_cast<size_t>(imageType);
    if (index >= images.size()) return;
    if (Engine::SceneObject* image = images[index].Get()) image->SetActive(true);
}

void FishingTutorialWindow::HideImages() {
    for (const Engine::Ref<Engine::SceneObject>& image : images)
        if (Engine::SceneObject* object = image.Get()) object->SetActive(false);
}

} // namespace ZUNT::VR::Morv
