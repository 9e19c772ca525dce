/*
 * Fills the panel for one competition with its prize rows, and brings in the prize pictures once
 * they are loaded. Show writes the texts at once, puts each used row in its waiting look and
 * starts a routine that asks the avatar loader for the items; when that ends, OnAvatarLoadFinished
 * hands the pictures out. Rows and shopAvatarList are paired by index in both steps, so the list
 * is stored before the routine starts. isLoading spans the load and makes Tick ignore the cancel
 * button. Tick only calls the cancel callback; it does not hide the panel itself.
 */
#include "game/lobby/menu/LobbyCompetitionInformation.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "framework/interaction/input/ButtonBinding.h"
#include "game/avatar/AvatarResourceLoader.h"
#include "game/foundation/FishUtils.h"
#include "game/foundation/masterdata/MasterAvatarItemCollection.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterShopItemCollection.h"
#include "game/foundation/userdata/PlayerData.h"
#include "game/lobby/LobbyResourceLoader.h"
#include "game/lobby/menu/LobbyMenuParts.h"

namespace ZUNT::VR::Morv {

namespace {

/// Up to seven significant digits, without trailing zeros.
std::string Decimal(float value) {
    // std::to_string would write 42.5 as 42.500000, while the stream's default float format gives
    // 42.5. From 10,000,000 up it would change to exponent form.
    std::ostringstream text;
    text.precision(7);
    text << value;
    return text.str();
}

} // namespace

// --- a prize ------------------------------------------------------------------------------------

void LobbyCompetitionPrizeListItem::SetData(const MasterShopItem& masterShopItem) {
    if (Engine::UI::Text* medals = medalText.Get()) medals->text = std::to_string(masterShopItem.unlockCompetitionMedal);
    if (Engine::UI::Text* name = itemText.Get())
        if (const auto item = MasterAvatarItemCollection::Get(masterShopItem.itemId)) name->text = item->name.ToString();
    // The picture stays off and the loading mark on until ShowAvatar runs, so a reused row does
    // not show the previous prize's image.
    if (Engine::UI::Image* picture = itemImage.Get()) picture->SetEnabled(false);
    if (Engine::SceneObject* loading = loadingObject.Get()) loading->SetActive(true);
}

void LobbyCompetitionPrizeListItem::CompleteItem(bool isComplete) {
    if (Engine::UI::Image* check = completeCheckImage.Get()) check->SetEnabled(isComplete);
}

void LobbyCompetitionPrizeListItem::ShowAvatar(int itemId) {
    // The loading mark goes before the checks below, so a row whose picture cannot be found ends
    // up without one instead of seeming to load forever.
    if (Engine::SceneObject* loading = loadingObject.Get()) loading->SetActive(false);
    Engine::UI::Image* picture = itemImage.Get();
    const auto item = MasterAvatarItemCollection::Get(itemId);
    if (!picture || !item || !AvatarResourceLoader::HasInstance()) return;
    const AvatarResourceLoader* loader = AvatarResourceLoader::Instance();
    std::shared_ptr<Engine::SpriteAsset> sprite;
    // Covers and their accessories come as a set of sprites, of which the second is shown here; a
    // flag is a single sprite. Other categories leave the picture off.
    switch (item->category) {
        case AvatarItemCategory::Cover:
        case AvatarItemCategory::CoverAccessory:
            if (itemId > 0)
                if (auto set = loader->GetResourceSet<Engine::SpriteAsset>(itemId)) sprite = (*set)[1];
            break;
        case AvatarItemCategory::Flag: sprite = loader->GetResource<Engine::SpriteAsset>(itemId); break;
        default: return;
    }
    if (!sprite) return;
    picture->sprite = sprite;
    picture->SetEnabled(true);
}

// --- the panel ----------------------------------------------------------------------------------

void LobbyCompetitionInformation::Initialize() { Hide(); }

void LobbyCompetitionInformation::Hide() { Owner().SetActive(false); }

// Minutes do not roll over into hours, and the seconds are padded to two digits: 185 gives 3 and a
// rest of 5, so "3:05", and 3600 gives "60:00". The padding expects a limit of zero or more.
std::string LobbyCompetitionInformation::LimitText(int seconds) {
    const int rest = seconds % 60;
    return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

std::string LobbyCompetitionInformation::BestScoreText(const MasterEvent& masterEvent, const CompetitionData* record) {
    const bool points = masterEvent.fishingMatchType == FishingMatchType::PointSum;
    // The zero stands when there is no record, and in a size competition also when the stored
    // score is negative or the fish is not found.
    std::string score = "0";
    if (record) {
        if (points) {
            score = std::to_string(record->BestScore());
        } else if (record->BestScore() >= 0) {
            // A size competition keeps the biggest fish's length scale times 10,000.
            const auto fish = MasterFishCollection::Get(masterEvent.competitionFishId);
            // A stored 12500 becomes a scale of 1.25, which GetFishLength turns into a length. If
            // that length is 0.5, the factor of 100 makes it "50cm".
            const float scale = static_cast<float>(record->BestScore()) / 10000.0f;
            score = fish ? Decimal(FishUtils::GetFishLength(*fish, scale) * 100.0f) : "0";
        }
    }
    return score + (points ? "pt" : "cm");
}

// The event and the record are read only during this call. The prizes are kept as shared pointers
// because the load may end after the caller has returned.
void LobbyCompetitionInformation::Show(Callback cancel, const MasterEvent& masterEvent, const CompetitionData* record,
                                       std::vector<std::shared_ptr<const MasterShopItem>> shopAvatars) {
    Owner().SetActive(true);
    onCancel = std::move(cancel);
    if (Engine::UI::Text* title = titleText.Get()) title->text = masterEvent.name.ToString();
    if (Engine::UI::Text* rules = competitionDescriptionText.Get()) rules->text = masterEvent.description.ToString();
    if (Engine::UI::Text* limit = limitMinutesText.Get()) limit->text = LimitText(masterEvent.time);
    if (Engine::UI::Image* picture = competitionImage.Get(); picture && LobbyResourceLoader::HasInstance())
        picture->sprite = LobbyResourceLoader::Instance()->GetCompetitionInformationBackground(masterEvent.id);
    // A player without a record counts as having 0 medals.
    const int medals = record ? record->MedalCount() : 0;
    if (Engine::UI::Text* best = bestScoreText.Get()) best->text = BestScoreText(masterEvent, record);
    if (Engine::UI::Text* owned = ownedMedalText.Get()) owned->text = std::to_string(medals);

    shopAvatarList = std::move(shopAvatars);
    std::vector<int> itemIds;
    for (size_t i = 0; i < prizeList.size(); ++i) {
        LobbyCompetitionPrizeListItem* slot = prizeList[i].Get();
        if (!slot) continue;
        // Slots past the end of the list and slots with a null entry are switched off: with 5
        // slots and 3 prizes, slots 3 and 4 go. Prizes beyond the last slot are not shown.
        const MasterShopItem* prize = i < shopAvatarList.size() ? shopAvatarList[i].get() : nullptr;
        if (!prize) {
            slot->Owner().SetActive(false);
            continue;
        }
        slot->Owner().SetActive(true);
        slot->SetData(*prize);
        // Reaching the number exactly is enough: 10 medals tick the prizes for 5 and 10 but not
        // the one for 15.
        slot->CompleteItem(medals >= prize->unlockCompetitionMedal);
        // Prizes may share an item, and its id is then requested once: 7, 7, 9 loads 7 and 9. Each
        // row later finds its picture by id.
        if (std::find(itemIds.begin(), itemIds.end(), prize->itemId) == itemIds.end()) itemIds.push_back(prize->itemId);
    }
    // The callback asks the Ref for the panel again when the load ends, and does nothing if there
    // is none.
    StartRoutine(LoadAvatarItemsRoutine(std::move(itemIds), [self = Engine::Ref<LobbyCompetitionInformation>(this)] {
        if (LobbyCompetitionInformation* panel = self.Get()) panel->OnAvatarLoadFinished();
    }));
}

void LobbyCompetitionInformation::LoadAvatarItems(std::vector<int> itemIds, Callback onFinished) {
    StartRoutine(LoadAvatarItemsRoutine(std::move(itemIds), std::move(onFinished)));
}

// Both arguments are taken by value so that the coroutine owns them across its waits; references
// could dangle once the caller has returned.
Engine::Routine LobbyCompetitionInformation::LoadAvatarItemsRoutine(std::vector<int> itemIds, Callback onFinished) {
    isLoading = true;
    const Engine::Ref<AvatarResourceLoader> loader(AvatarResourceLoader::Instance());
    // The Ref is tested again on each pass of the wait. Without a loader the load and the wait are
    // skipped and onFinished still runs.
    if (loader) loader->Load(std::move(itemIds), true, ResourceLoader::ResourceLoadType::Temporary);
    while (loader && !loader->LoadsFinished()) co_await Engine::NextFrame();
    // The callback runs before isLoading is cleared, so cancel stays blocked until the rows have
    // been given their pictures.
    if (onFinished) onFinished();
    isLoading = false;
}

// Stops at the shorter of the two lists and skips null prizes, which are the rows Show switched
// off.
void LobbyCompetitionInformation::OnAvatarLoadFinished() {
    for (size_t i = 0; i < prizeList.size() && i < shopAvatarList.size(); ++i)
        if (LobbyCompetitionPrizeListItem* slot = prizeList[i].Get(); slot && shopAvatarList[i])
            slot->ShowAvatar(shopAvatarList[i]->itemId);
}

void LobbyCompetitionInformation::Tick() {
    if (isLoading) return;
    const ButtonBinding* cancel = LobbyMenuParts::CancelButton();
    if (cancel && cancel->Pressed() && onCancel) onCancel();
}

} // namespace ZUNT::VR::Morv
