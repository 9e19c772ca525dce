#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

class FishInfo;
class TwinkleStarTable;

/// One caught fish in full: picture, name, size, points, grade stars and the
/// new-species or better-grade mark. The content of the catch result window
/// and of the caught-fish detail window.
class FishingFishDetailCell : public Engine::Component {
public:
    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Image> fishImage;
    Engine::Ref<Engine::UI::Text> fishNameText;
    Engine::Ref<Engine::UI::Text> fishSizeText;
    Engine::Ref<Engine::UI::Text> fishPointText;
    /// The new-species mark.
    Engine::Ref<Engine::UI::Image> newImage;
    /// The better-grade mark.
    Engine::Ref<Engine::UI::Image> updateImage;
    Engine::Ref<TwinkleStarTable> twinkleStarTable;

    /// The fish against the grade point the player's records hold for its species (0: never caught).
    void SetData(const FishInfo& fishInfo, int recordedFishGradePoint);

    /// What a list cell shows too: the picture, the stars and the marks.
    static void ShowPicture(Engine::UI::Image* image, const FishInfo& fishInfo);
    static void ShowGrade(TwinkleStarTable* stars, Engine::UI::Image* newMark, Engine::UI::Image* updateMark,
                          const FishInfo& fishInfo, int recordedFishGradePoint);
    /// The size line: centimetres, two decimals, thousands grouped.
    static std::string SizeText(const FishInfo& fishInfo);
};

} // namespace ZUNT::VR::Morv
