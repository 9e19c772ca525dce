/*
 * Fills one list cell from a species and the player's record of it, and answers the cell's click.
 * SetData stores the callback and the species, sets the pictures both cases share, then branches
 * on the record: one that is found gives full colours and stars, none gives a blackened picture
 * under a question mark. It leaves behind a flag that ShowDetail checks, so a click passes on the
 * species' id only after a fill that found a record.
 */
#include "game/lobby/dictionary/DictionaryFish.h"

#include <utility>

#include "game/foundation/FishUtils.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyResourceLoader.h"

namespace ZUNT::VR::Morv {

namespace {

constexpr Engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Engine::Color BLACK{0.0f, 0.0f, 0.0f, 1.0f};

void Show(const Engine::Ref<Engine::UI::Image>& image, bool shown) {
    if (Engine::UI::Image* i = image.Get()) i->Owner().SetActive(shown);
}

} // namespace

void DictionaryFish::SetData(SubmitFish submit, std::shared_ptr<const MasterFish> fish) {
    onSubmitFish = std::move(submit);
    masterFish = std::move(fish);
    // Cleared before the early return, so a cell filled with no species cannot keep the flag of
    // its last one and open a detail; its images are left as they were.
    hasFish = false;
    if (!masterFish) return;
    const LobbyResourceLoader* loader = LobbyResourceLoader::HasInstance() ? LobbyResourceLoader::Instance() : nullptr;
    const auto sprite = loader ? loader->GetFishSprite(masterFish->id) : nullptr;
    for (const auto* image : {&fishImage, &fishShadowImage}) {
        Show(*image, true);
        if (Engine::UI::Image* i = image->Get()) i->sprite = sprite;
    }
    if (Engine::UI::Image* background = fishBackgroundImage.Get())
        background->sprite = loader ? loader->GetDictionaryFishListBackground(masterFish->rarity) : nullptr;
    Show(newImage, false);

    FishData* record = UserDataManager::Instance()->Player().GetFishData(masterFish->id);
    if (record) {
        hasFish = true;
        Show(questionImage, false);
        if (Engine::UI::Image* i = fishImage.Get()) i->color = WHITE;
        if (Engine::UI::Image* i = fishBackgroundImage.Get()) i->color = WHITE;
        if (!record->IsShownDictionary()) {
            Show(newImage, true);
            record->showDictionaryDone();
        }
        const int grade = FishUtils::GetFishGradePoint(*record);
        // With grade 2 the stars at index 0 and 1 are lit and the rest are dark. Each is activated
        // again because a fill without a record hides them.
        for (size_t i = 0; i < starImages.size(); ++i) {
            Engine::UI::Image* star = starImages[i].Get();
            if (!star) continue;
            star->Owner().SetActive(true);
            star->sprite = loader ? loader->GetUISprite(static_cast<int>(i) < grade ? LobbyResourceLoader::LOBBY_STAR_ON
                                                                                     : LobbyResourceLoader::LOBBY_STAR_OFF)
                                  : nullptr;
        }
        return;
    }
    if (Engine::UI::Image* i = fishImage.Get()) i->color = BLACK;
    for (const auto& star : starImages) Show(star, false);
    if (Engine::UI::Image* i = fishBackgroundImage.Get()) i->color = blackOutBackgroundColor;
    Show(questionImage, true);
}

void DictionaryFish::ShowDetail() {
    if (!hasFish || !masterFish || !onSubmitFish) return;
    onSubmitFish(masterFish->id);
}

} // namespace ZUNT::VR::Morv
