#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/interaction/ui/UI3DButton.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace ZUNT::VR::Morv {

/// One species on a list page of the encyclopedia. A caught species shows
/// its picture, its grade stars and, the first time it is shown after its
/// catch, a new badge, and opens its detail when clicked; a species never
/// caught is a black silhouette with a question mark and does nothing.
class DictionaryFish : public ZUNT::VR::UI3DButton {
public:
    using SubmitFish = std::function<void(int fishId)>;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Image> fishImage;
    Engine::Ref<Engine::UI::Image> fishShadowImage;
    std::vector<Engine::Ref<Engine::UI::Image>> starImages;
    Engine::Ref<Engine::UI::Image> newImage;
    Engine::Ref<Engine::UI::Image> fishBackgroundImage;
    Engine::Color blackOutBackgroundColor{0.2f, 0.2f, 0.25f, 1.0f};
    Engine::Ref<Engine::UI::Image> questionImage;

    // --- state ----------------------------------------------------------------
    SubmitFish onSubmitFish;
    std::shared_ptr<const MasterFish> masterFish;
    bool hasFish = false;

    /// Fills the cell from the species and the player's record of it; a new badge shown here is cleared
    /// in memory (it reaches the save when the book closes).
    void SetData(SubmitFish submit, std::shared_ptr<const MasterFish> fish);
    /// The cell's click: the species' detail, for a caught species only.
    void ShowDetail();
};

} // namespace ZUNT::VR::Morv
