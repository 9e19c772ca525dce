/*
 * Turns one fish record into picture, texts, stars and marks. SetData fills the whole cell through
 * the static helpers, which take plain pointers and skip null ones, so that other cells can use
 * them with their own widgets. The recorded grade is passed in by the caller; nothing is looked up
 * in the player's records here.
 */
#include "game/guidance/windows/FishingFishDetailCell.h"

#include <string>

#include "game/fishing/match/FishingResourceLoader.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/records/FishInfo.h"
#include "game/foundation/ui/TwinkleStarTable.h"
#include "platform/engine/Format.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

namespace {
void SetShown(Engine::UI::Image* image, bool shown) {
    if (image) image->Owner().SetActive(shown);
}
} // namespace

void FishingFishDetailCell::ShowPicture(Engine::UI::Image* image, const FishInfo& fishInfo) {
    if (!image) return;
    // Without a loader the sprite is set to null, so the picture of an earlier fish does not
    // remain.
    image->sprite = FishingResourceLoader::HasInstance() ? FishingResourceLoader::Instance()->GetFishSprite(fishInfo.fishId) : nullptr;
}

void FishingFishDetailCell::ShowGrade(TwinkleStarTable* stars, Engine::UI::Image* newMark, Engine::UI::Image* updateMark,
                                      const FishInfo& fishInfo, int recorded) {
    const int grade = fishInfo.GetGradePoint();
    if (stars) stars->Show(recorded, grade);
    // At most one mark shows. For a fish of grade 3, a record of 0 gives the new mark, 2 the
    // update mark, and 3 or more neither.
    SetShown(newMark, recorded == 0);
    SetShown(updateMark, recorded > 0 && recorded < grade);
}

std::string FishingFishDetailCell::SizeText(const FishInfo& fishInfo) {
    const float centimetres = fishInfo.GetLength() * 100.0f;
    // A length of 0.4567 reads 45.67; if formatting fails, std::to_string supplies the text with
    // six decimals.
    return Engine::TryFormat("{0:N2}", centimetres).value_or(std::to_string(centimetres));
}

void FishingFishDetailCell::SetData(const FishInfo& fishInfo, int recorded) {
    ShowPicture(fishImage.Get(), fishInfo);
    // Missing master data empties the name rather than leaving the previous one.
    if (Engine::UI::Text* text = fishNameText.Get()) text->text = fishInfo.masterData ? fishInfo.masterData->name.ToString() : std::string();
    if (Engine::UI::Text* text = fishSizeText.Get()) text->text = SizeText(fishInfo);
    if (Engine::UI::Text* text = fishPointText.Get()) text->text = std::to_string(fishInfo.GetFishingPoint());
    ShowGrade(twinkleStarTable.Get(), newImage.Get(), updateImage.Get(), fishInfo, recorded);
}

} // namespace ZUNT::VR::Morv
