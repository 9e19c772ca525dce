/*
 * Writes one species into the two pages of the detail view. The left page draws on the species row
 * alone, while the right page also needs the player's record and turns its stored scales into
 * weights and lengths. Both go through the same small helpers and test each reference before use,
 * so a page with an unset text or picture still fills the rest. Nothing is kept between calls
 * beyond what the texts and images show, so each fill has to overwrite what the last species left.
 */
#include <string>

#include "game/foundation/FishUtils.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterRegionCollection.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "game/foundation/userdata/PlayerData.h"
#include "game/lobby/LobbyResourceLoader.h"
#include "game/lobby/dictionary/DictionaryFishDetailLeftPage.h"
#include "game/lobby/dictionary/DictionaryFishDetailRightPage.h"
#include "platform/engine/Format.h"

namespace ZUNT::VR::Morv {

namespace {

// Null when the loader has no instance; the pages then set null sprites instead of keeping those
// of the last species.
const LobbyResourceLoader* Loader() { return LobbyResourceLoader::HasInstance() ? LobbyResourceLoader::Instance() : nullptr; }

void SetText(const Engine::Ref<Engine::UI::Text>& ref, const std::string& value) {
    if (Engine::UI::Text* text = ref.Get()) text->text = value;
}

void SetShown(const Engine::Ref<Engine::UI::Image>& ref, bool shown) {
    if (Engine::UI::Image* image = ref.Get()) image->Owner().SetActive(shown);
}

/// "#rrggbbaa" as a colour; white when it does not read.
Engine::Color HtmlColour(const char* text) {
    unsigned value = 0xffffffffu;
    if (text && text[0] == '#') value = static_cast<unsigned>(std::stoul(text + 1, nullptr, 16));
    // The highest byte is red and the lowest alpha: "#757575ff" gives 0x75 = 117, so 117 / 255,
    // about 0.46, for red, green and blue, and 1 for alpha.
    return Engine::Color(((value >> 24) & 0xff) / 255.0f, ((value >> 16) & 0xff) / 255.0f, ((value >> 8) & 0xff) / 255.0f,
                         (value & 0xff) / 255.0f);
}

// Lookup for ids that start at 1: in a table of five, 5 gives the entry at index 4, while 0 and 6
// give null. The result points into the table, so the table must outlive it; the callers pass
// static arrays.
template <size_t N, class T>
const T* At(const std::array<T, N>& table, int oneBased) {
    return oneBased >= 1 && oneBased <= static_cast<int>(N) ? &table[static_cast<size_t>(oneBased - 1)] : nullptr;
}

} // namespace

void DictionaryFishDetailLeftPage::SetData(const MasterFish& masterFish, const FishData* /*fishData*/) {
    const LobbyResourceLoader* loader = Loader();
    SetText(fishNumberText, "No." + std::to_string(masterFish.id));
    SetText(fishNameText, masterFish.name.ToString());
    const auto sprite = loader ? loader->GetFishSprite(masterFish.id) : nullptr;
    if (Engine::UI::Image* image = fishImage.Get()) image->sprite = sprite;
    if (Engine::UI::Image* image = fishShadowImage.Get()) image->sprite = sprite;
    if (Engine::UI::Image* image = fishTypeIconImage.Get()) image->sprite = loader ? loader->GetFishTypeIcon(static_cast<int>(masterFish.fishModelType)) : nullptr;
    const int* type = At(FISH_TYPE_TEXT_ID_LIST, static_cast<int>(masterFish.fishModelType));
    SetText(fishTypeText, type ? SystemStringsUtils::GetString(*type) : std::string());
    const int* rarity = At(FISH_RARITY_TEXT_ID_LIST, masterFish.rarity);
    SetText(fishRarityText, rarity ? SystemStringsUtils::GetString(*rarity) : std::string());
    // A rarity outside the table empties the text above but leaves its colour as the last species
    // set it.
    if (const char* const* colour = At(FISH_RARITY_COLOR_LIST, masterFish.rarity); colour && fishRarityText)
        fishRarityText->color = HtmlColour(*colour);
    SetText(levelText, std::to_string(masterFish.level));
    // Anything that is neither sea nor river falls through to the combined icon.
    const std::string_view place = masterFish.serviceType == FishServiceType::Sea     ? LobbyResourceLoader::LOBBY_ICON_SEA
                                   : masterFish.serviceType == FishServiceType::River ? LobbyResourceLoader::LOBBY_ICON_RIVER
                                                                                      : LobbyResourceLoader::LOBBY_ICON_AREA_RIVER_SEA;
    if (Engine::UI::Image* image = fishPlaceIconImage.Get()) image->sprite = loader ? loader->GetUISprite(place) : nullptr;
    if (Engine::UI::Image* image = fishBackgroundImage.Get())
        image->sprite = loader ? loader->GetDictionaryFishDetailBackground(masterFish.rarity) : nullptr;
}

void DictionaryFishDetailRightPage::SetData(const MasterFish& masterFish, const FishData* fishData) {
    if (!fishData) return;
    const FishData& record = *fishData;
    const auto grams = [&](float scale) { return std::to_string(FishUtils::GetFishWeight(masterFish, scale)) + "g"; };
    const auto centimetres = [&](float scale) {
        // The length is scaled by 100 for centimetres and shown with two decimals, so 0.4567 reads
        // "45.67cm"; a failed format gives an empty text.
        return Engine::TryFormat("{0:f2}cm", FishUtils::GetFishLength(masterFish, scale) * 100.0f).value_or(std::string());
    };
    SetText(maxWeight, grams(record.MaxWeightScale()));
    SetText(minWeight, grams(record.MinWeightScale()));
    SetText(maxSize, centimetres(record.MaxLengthScale()));
    SetText(minSize, centimetres(record.MinLengthScale()));
    SetText(numberOfFish, std::to_string(record.Count()));
    // Stays empty when either the event or its region is not found, which also wipes the place of
    // the species shown before.
    std::string place;
    if (const auto event = MasterEventCollection::Get(record.CaughtEventId()))
        if (const auto region = MasterRegionCollection::Get(event->regionId)) place = region->name.ToString();
    SetText(caughtPlace, place);
    // Crowns compare the raw scales, not the printed sizes, and the bounds are inclusive: a
    // smallest length scale of 0.08 shows its crown, 0.3 hides it.
    SetShown(minSizeCrown, record.MinLengthScale() <= MIN_LENGTH_CROWN_BOUND);
    SetShown(maxSizeCrown, record.MaxLengthScale() >= MAX_LENGTH_CROWN_BOUND);
    SetShown(minWeightCrown, record.MinWeightScale() <= MIN_WEIGHT_CROWN_BOUND);
    SetShown(maxWeightCrown, record.MaxWeightScale() >= MAX_WEIGHT_CROWN_BOUND);
    const int grade = FishUtils::GetFishGradePoint(record);
    const LobbyResourceLoader* loader = Loader();
    for (size_t i = 0; i < fishStarImageList.size(); ++i)
        if (Engine::UI::Image* star = fishStarImageList[i].Get())
            star->sprite = loader ? loader->GetUISprite(static_cast<int>(i) < grade ? LobbyResourceLoader::LOBBY_STAR_ON
                                                                                     : LobbyResourceLoader::LOBBY_STAR_OFF)
                                  : nullptr;
}

} // namespace ZUNT::VR::Morv
