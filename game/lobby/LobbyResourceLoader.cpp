/*
 * Gathers the ids and names the lobby needs from the master data, the player's collection and the
 * last match, then starts five coroutines that load them side by side. Each fish or sprite gets an
 * entry object that goes into a dictionary straight away; the completion callback fills the
 * entry's asset field later. The two coroutines here raise a requested flag once their loads are
 * issued and a finished flag once the wait on them ends, and the two query methods combine such
 * flags for all five. Sprite names are listed and looked up through the same formats, so both
 * sides have to change together.
 */
#include "game/lobby/LobbyResourceLoader.h"

#include <algorithm>
#include <any>

#include "game/foundation/masterdata/MasterAnnotationCollection.h"
#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/foundation/masterdata/MasterShopItemCollection.h"
#include "game/foundation/masterdata/MasterTypes.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyFishingResultManager.h"
#include "game/lobby/LobbyNavigatorManager.h"
#include "platform/engine/Format.h"

namespace ZUNT::VR::Morv {

namespace {

/// A clip name worth loading: not empty, not "0", not listed yet.
void AddClip(std::vector<std::string>& names, const std::string& name) {
    if (name.empty() || name == "0") return;
    // The linear search keeps the order of first appearance: "a", "0", "b", "a" leaves "a", "b".
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// One completion callback for every entry type: the template arguments name the entry, the asset
// type and the field to fill, so two loads can share one entry and each write its own field. The
// entry has to be the first of the parameters passed with the request.
template <class Entry, class A, std::shared_ptr<A> Entry::*field>
void Store(const ResourceLoader::ResourcePtr& resource, const std::vector<std::any>& parameters) {
    if (parameters.empty()) return;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The
    // parameter must hold exactly std::shared_ptr<Entry>; anything else ends the callback without
    // a write.
    const auto* entry = std::any_cast<std::shared_ptr<Entry>>(&parameters.front());
    if (!entry || !*entry) return;
    (**entry).*field = resource ? resource->GetAsset<A>() : nullptr;
}

} // namespace

// When formatting yields no value, the pattern itself comes back as the name.
std::string LobbyResourceLoader::NameOf(std::string_view format, int number) {
    return Engine::TryFormat(format, number).value_or(std::string(format));
}

// The order of the sources decides which clip a species gets, because an id already listed is
// skipped. With a catch of 7 and owned species 3 and 7, fishIds becomes 7, 3; species 7 adds its
// result line and only species 3 adds its name.
LobbyResourceLoader::LoadLists LobbyResourceLoader::BuildLoadLists() {
    LoadLists lists;
    // The guide's speeches need only the master data: a guide manager of the current scene answers.
    if (LobbyNavigatorManager* guide = LobbyNavigatorManager::Instance()) lists.audioClipNames = guide->GetUseAudioClipNameList();
    std::vector<std::string>& clips = lists.audioClipNames;

    if (auto events = MasterEventCollection::GetAllList()) {
        for (const auto& event : *events) {
            if (!event) continue;
            AddClip(clips, event->nameAudioClip.ToString());
            AddClip(clips, event->messageAudioClip.ToString());
        }
    }
    // The species of the catch speak their result line; every other owned species its name.
    if (LobbyFishingResultManager::HasInstance() && LobbyFishingResultManager::Instance()->HasFishingResult()) {
        for (const FishInfo& fish : LobbyFishingResultManager::Instance()->FishingResultFishInfoList()) {
            // The same species can be caught more than once; its id and line are taken at the
            // first.
            if (Contains(lists.fishIds, fish.fishId)) continue;
            lists.fishIds.push_back(fish.fishId);
            // The id is listed even when the master data has no row for it; only the clip depends
            // on the row.
            if (auto master = MasterFishCollection::Get(fish.fishId)) AddClip(clips, master->fishingResultAudioClipName.ToString());
        }
    }
    if (UserDataManager* userData = UserDataManager::Instance()) {
        for (int id : userData->Player().GetFishIdList()) {
            if (Contains(lists.fishIds, id)) continue;
            lists.fishIds.push_back(id);
            if (auto master = MasterFishCollection::Get(id)) AddClip(clips, master->nameAudioClipName.ToString());
        }
    }
    for (const auto& [id, item] : MasterShopItemCollection::GetRods()) {
        if (!item) continue;
        // The id to load is the item's itemId, not the key of the shop map.
        lists.rodIds.push_back(item->itemId);
        if (auto rod = MasterRodCollection::Get(item->itemId)) AddClip(clips, rod->nameAudioClipName.ToString());
    }
    for (const auto& [id, item] : MasterShopItemCollection::GetBaits()) {
        if (!item) continue;
        lists.baitIds.push_back(item->itemId);
        if (auto bait = MasterBaitCollection::Get(item->itemId)) AddClip(clips, bait->nameAudioClipName.ToString());
    }
    return lists;
}

std::vector<std::string> LobbyResourceLoader::BuildUISpriteNameList() {
    std::vector<std::string> names;
    auto add = [&names](std::string name) {
        // The fixed names, the competition pictures and the fish types never repeat; a page's picture may.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    };
    for (std::string_view name : {LOBBY_ICON_RIVER, LOBBY_ICON_SEA, LOBBY_ICON_AREA_RIVER_SEA, LOBBY_BAIT_ICON_ARTIFICIAL,
                                  LOBBY_BAIT_ICON_NATURAL, LOBBY_ICON_ROD, LOBBY_ICON_BAIT, LOBBY_STAR_ON, LOBBY_STAR_OFF})
        add(std::string(name));
    // Both background sizes for rarities 1 to 5; rarity 3 adds "Base_Rarity_S_03" and
    // "Base_Rarity_L_03". A higher rarity needs this bound raised, or its getters look up a name
    // this loop never listed.
    for (int rarity = 1; rarity <= 5; ++rarity) {
        add(NameOf(LOBBY_DICTIONARY_FISH_LIST_BACKGROUND_FORMAT, rarity));
        add(NameOf(LOBBY_DICTIONARY_FISH_DETAIL_BACKGROUND_FORMAT, rarity));
    }
    for (const auto& [id, event] : MasterEventCollection::GetCompetitionMap()) {
        add(NameOf(LOBBY_COMPETITOIN_LIST_ITEM_BACKGROUND_FORMAT, id));
        // The folder in this format is part of the name, and so of the dictionary key: event 12
        // gives "Competition_PrizeImg/image_CompetitionVisual_012".
        add(NameOf(LOBBY_COMPETITOIN_INFORMATION_BACKGROUND_FORMAT, id));
    }
    // Runs through every integer from Normal to Unknown, both included, so a type numbered above
    // Unknown would get no icon.
    for (int type = static_cast<int>(FishModelType::Normal); type <= static_cast<int>(FishModelType::Unknown); ++type)
        add(NameOf(LOBBY_FISH_TYPE_ICON_FORMAT, type));
    if (auto pages = MasterAnnotationCollection::GetAllList()) {
        for (const auto& page : *pages) {
            if (!page) continue;
            std::string name = page->imageName.ToString();
            // An empty name would turn into a path that ends at the image root, so pages without a
            // picture are left out.
            if (!name.empty()) add(std::move(name));
        }
    }
    return names;
}

// The ids and clip names are collected before the first routine starts, so all of them come from
// the same moment. They are moved into by-value parameters because the routines outlive this call
// and its local lists.
void LobbyResourceLoader::Load(bool async, ResourceLoadType resourceLoadType) {
    LoadLists lists = BuildLoadLists();
    StartRoutine(LoadLobbyFishResourcesRoutine(std::move(lists.fishIds), async, resourceLoadType));
    StartRoutine(LoadRodResourcesRoutine(std::move(lists.rodIds), async, resourceLoadType));
    StartRoutine(LoadBaitResourcesRoutine(std::move(lists.baitIds), async, resourceLoadType));
    StartRoutine(LoadFishingUISpriteResourcesRoutine(async, resourceLoadType));
    StartRoutine(LoadAudioClipResourcesRoutine(std::move(lists.audioClipNames), async, resourceLoadType));
}

// In an async load this turns true only after several frames, since the fish and sprite routines
// issue one entry per frame.
bool LobbyResourceLoader::LoadsRequested() const {
    return fishResourceLoadsRequested && rodResourceLoadsRequested && baitResourceLoadsRequested && uiResourceLoadsRequested &&
           autioClipResourceLoadsRequested;
}

bool LobbyResourceLoader::LoadsFinished() const {
    return fishResourceLoadsFinished && rodResourceLoadsFinished && baitResourceLoadsFinished && uiResourceLoadsFinished &&
           autioClipResourceLoadsFinished;
}

// Issues the loads species by species, then waits for all of them together. The id list is taken
// by value, as the coroutine still reads it after it has been suspended.
Engine::Routine LobbyResourceLoader::LoadLobbyFishResourcesRoutine(std::vector<int> fishIds, bool async,
                                                                   ResourceLoadType resourceLoadType) {
    std::vector<ResourceLoadRequestPtr> requests;
    // A copy of the species list, made before the first suspension: the loop below runs over many
    // frames and so holds no iterator into the collection, while the shared pointers keep the rows
    // alive.
    std::vector<std::shared_ptr<const MasterFish>> species;
    if (auto all = MasterFishCollection::GetAllList())
        for (const auto& fish : *all)
            if (fish) species.push_back(fish);
    for (const auto& fish : species) {
        auto entry = std::make_shared<FishResource>();
        // With fishIds holding only 7, species 7 issues two requests that fill the same entry, and
        // species 8 issues one and keeps an empty fish field.
        if (Contains(fishIds, fish->id))
            requests.push_back(LoadResource<Engine::TemplateAsset>(detail::FishTemplatePath(fish->id), resourceLoadType, async,
                                                                   Store<FishResource, Engine::TemplateAsset, &FishResource::fish>,
                                                                   {entry}));
        requests.push_back(LoadResource<Engine::SpriteAsset>(detail::FishSpritePath(fish->id), resourceLoadType, async,
                                                             Store<FishResource, Engine::SpriteAsset, &FishResource::sprite>,
                                                             {entry}));
        // Stored before the load has to be complete, so a lookup in the meantime can find an entry
        // whose assets are still null.
        fishResDic[fish->id] = entry;
        // Spreads the requests over frames, one species each; without async the loop runs through
        // in one go.
        if (async) co_await Engine::NextFrame();
    }
    fishResourceLoadsRequested = true;
    Engine::Routine wait = WaitForResourcesRoutine(std::move(requests), async);
    co_await wait;
    fishResourceLoadsFinished = true;
}

Engine::Routine LobbyResourceLoader::LoadFishingUISpriteResourcesRoutine(bool async, ResourceLoadType resourceLoadType) {
    std::vector<ResourceLoadRequestPtr> requests;
    // The range-for keeps the temporary list alive in the coroutine's frame, so name stays valid
    // across the suspension at the end of each pass.
    for (const std::string& name : BuildUISpriteNameList()) {
        auto entry = std::make_shared<FishingResultResource>();
        const std::string path = std::string(IMAGE_PATH_LOBBY_UI_ROOT) + "/" + name;
        requests.push_back(LoadResource<Engine::SpriteAsset>(
            path, resourceLoadType, async, Store<FishingResultResource, Engine::SpriteAsset, &FishingResultResource::sprite>,
            {entry}));
        // The key is the bare name without the image root, which is what GetUISprite is asked for.
        fishingResultResourceDictionary[name] = entry;
        if (async) co_await Engine::NextFrame();
    }
    uiResourceLoadsRequested = true;
    Engine::Routine wait = WaitForResourcesRoutine(std::move(requests), async);
    co_await wait;
    uiResourceLoadsFinished = true;
}

// Also returns null while the sprite's load is still running, so a null is not final before
// LoadsFinished. The map's std::less<> lets find take the string_view without building a string.
std::shared_ptr<Engine::SpriteAsset> LobbyResourceLoader::GetUISprite(std::string_view imageName) const {
    const auto it = fishingResultResourceDictionary.find(imageName);
    return it == fishingResultResourceDictionary.end() || !it->second ? nullptr : it->second->sprite;
}

std::shared_ptr<Engine::SpriteAsset> LobbyResourceLoader::GetDictionaryFishListBackground(int rarity) const {
    return GetUISprite(NameOf(LOBBY_DICTIONARY_FISH_LIST_BACKGROUND_FORMAT, rarity));
}
std::shared_ptr<Engine::SpriteAsset> LobbyResourceLoader::GetDictionaryFishDetailBackground(int rarity) const {
    return GetUISprite(NameOf(LOBBY_DICTIONARY_FISH_DETAIL_BACKGROUND_FORMAT, rarity));
}
std::shared_ptr<Engine::SpriteAsset> LobbyResourceLoader::GetCompetitionListItemBackground(int eventId) const {
    return GetUISprite(NameOf(LOBBY_COMPETITOIN_LIST_ITEM_BACKGROUND_FORMAT, eventId));
}
std::shared_ptr<Engine::SpriteAsset> LobbyResourceLoader::GetCompetitionInformationBackground(int eventId) const {
    return GetUISprite(NameOf(LOBBY_COMPETITOIN_INFORMATION_BACKGROUND_FORMAT, eventId));
}
// The number is the integer value of a FishModelType, as in the loop that lists the icons.
std::shared_ptr<Engine::SpriteAsset> LobbyResourceLoader::GetFishTypeIcon(int fishModelType) const {
    return GetUISprite(NameOf(LOBBY_FISH_TYPE_ICON_FORMAT, fishModelType));
}

} // namespace ZUNT::VR::Morv
