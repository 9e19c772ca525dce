/*
 * Works out from the master data which assets a match needs, loads them in nine sets and hands out
 * instances of them by key. Load turns the event into key lists and starts one routine per set;
 * the five sets declared by this class share RunSetLoad, which fills a map and raises a requested
 * flag and then a finished flag. Waiting code polls LoadsRequested and LoadsFinished, and
 * afterwards the Instantiate methods and the texture getter read the maps. The event id and the
 * room size come from Statics, so they must be set before Load runs.
 */
#include "game/fishing/match/FishingResourceLoader.h"

#include <algorithm>
#include <any>
#include <functional>
#include <initializer_list>

#include "framework/core/Debug.h"
#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/masterdata/MasterEventAreaCollection.h"
#include "game/foundation/masterdata/MasterFishAreaCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterFishingPlayerCollection.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "platform/engine/Format.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {

// Falls back to the bare root when the format cannot be applied, so a caller gets a path in either
// case.
std::string PathOf(std::string_view format, std::string_view root, int number) {
    return Engine::TryFormat(format, root, number).value_or(std::string(root));
}

/// A load callback: stores the asset, as kind A, in the entry handed as the first parameter.
template <class Entry, class A, std::shared_ptr<A> Entry::*field>
void Store(const ResourceLoader::ResourcePtr& resource, const std::vector<std::any>& parameters) {
    // The parameter must hold exactly a std::shared_ptr<Entry>: any_cast gives null for any other
    // type, and the asset is then dropped without a message.
    if (parameters.empty()) return;
    const auto* entry = std::any_cast<std::shared_ptr<Entry>>(&parameters.front());
    if (!entry || !*entry) return;
    (**entry).*field = resource ? resource->GetAsset<A>() : nullptr;
}

/// One set's loads, in the order of its keys, each into a new entry of the set's map.
template <class Key, class Entry, class A, std::shared_ptr<A> Entry::*field>
struct SetLoad {
    using Map = std::map<Key, std::shared_ptr<Entry>>;
    // The keys decide both the load order and the map's contents; a key listed twice would load
    // twice and keep the later entry.
    std::vector<Key> keys;
    std::function<std::string(Key)> path;
    // Pointers to members let one routine serve every set: they name a map and two flags of the
    // loader and are bound to the instance with ->* when used.
    Map FishingResourceLoader::*map;
    bool FishingResourceLoader::*requested;
    bool FishingResourceLoader::*finished;
};

// Walks through the keys, asks for one asset per key, then waits for them all. The set is taken by
// value because the coroutine goes on after its caller has returned, and the keys and path
// function must live in its own frame.
template <class Key, class Entry, class A, std::shared_ptr<A> Entry::*field>
Engine::Routine RunSetLoad(FishingResourceLoader* loader, SetLoad<Key, Entry, A, field> set, bool async,
                           FishingResourceLoader::ResourceLoadType lifetime) {
    std::vector<FishingResourceLoader::ResourceLoadRequestPtr> requests;
    for (const Key& key : set.keys) {
        // The entry is shared between the load callback and the map. The map can thus list a key
        // whose asset is still null, and the callback fills that same entry when the load
        // completes.
        auto entry = std::make_shared<Entry>();
        requests.push_back(loader->LoadResource<A>(set.path(key), lifetime, async, Store<Entry, A, field>, {entry}));
        (loader->*set.map)[key] = entry;
        // Spreads the requests over frames: 10 figures take 10 frames to issue. A synchronous load
        // issues them all without a pause.
        if (async) co_await Engine::NextFrame();
    }
    // Raised once the last key has been asked for, though assets may still be on their way; only
    // the finished flag below says that the wait is over.
    loader->*set.requested = true;
    Engine::Routine wait = loader->WaitForResourcesRoutine(std::move(requests), async);
    co_await wait;
    loader->*set.finished = true;
}

// A linear search rather than a set, because the callers need the order of first appearance; the
// lists are those of one match.
template <class T>
void AppendOnce(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// Creates an object from a loaded template in the current world. A null asset or the lack of a
// world is logged with the kind and key, and the null result is left to the caller to handle.
Engine::SceneObject* Instantiate(const std::shared_ptr<Engine::TemplateAsset>& asset, std::string_view kind, int key) {
    Engine::World* world = Engine::World::Current();
    if (!asset || !world) {
        Debug::LogError(Debug::From{"FishingResourceLoader"}, "No {0} template is loaded for {1}", kind, key);
        return nullptr;
    }
    return world->Instantiate(*asset);
}

// Looks up without inserting, so asking for an unknown key leaves the map as it was. The result is
// null both for a key that was not requested and for one whose asset has not arrived or failed to
// load; callers cannot tell these apart.
template <class Map, class Entry, class A>
std::shared_ptr<A> FindLoaded(const Map& map, const typename Map::key_type& key, std::shared_ptr<A> Entry::*field) {
    const auto it = map.find(key);
    return it == map.end() || !it->second ? nullptr : (*it->second).*field;
}

} // namespace

// The values are held by the world and not by the loader, so they can be written before a loader
// exists and are still there after it is destroyed.
FishingResourceLoader::Statics& FishingResourceLoader::Statics::Of(Engine::World& world) { return world.Value<Statics>(); }

// Built on the first call and shared from then on. The file name does not always follow the type:
// Flownder maps to FishShadowFlat.
const std::map<FishModelType, std::string_view>& FishingResourceLoader::FISH_SHADOW_PATH_DIC() {
    static const std::map<FishModelType, std::string_view> dic = {
        {FishModelType::Normal, "FishShadowNormal"}, {FishModelType::Long, "FishShadowLong"},
        {FishModelType::Pencil, "FishShadowPencil"}, {FishModelType::Oval, "FishShadowOval"},
        {FishModelType::Flownder, "FishShadowFlat"}, {FishModelType::BigFins, "FishShadowBigFins"},
        {FishModelType::Unknown, "FishShadowUnknown"},
    };
    return dic;
}

// Shorter ids are padded with zeros: rod 123 gives "Prefabs/ArtAssets/Hook/Hook00123".
std::string FishingResourceLoader::HookTemplatePath(int rodId) { return PathOf("{0}/Hook{1:00000}", TEMPLATE_PATH_HOOK_ROOT, rodId); }
std::string FishingResourceLoader::FishShadowTemplatePath(FishModelType type) {
    const auto it = FISH_SHADOW_PATH_DIC().find(type);
    return std::string(TEMPLATE_PATH_FISH_SHADOW_ROOT) + "/" + std::string(it == FISH_SHADOW_PATH_DIC().end() ? "" : it->second);
}
std::string FishingResourceLoader::AvatarTemplatePath() { return std::string(TEMPLATE_PATH_AVATAR_ROOT) + "/FishingAvatar"; }
// Two digits at least, so figure 3 gives "Prefabs/Figure/figures_03".
std::string FishingResourceLoader::FigureTemplatePath(int number) {
    return PathOf("{0}/figures_{1:D2}", TEMPLATE_PATH_FIGURE_ROOT, number);
}
std::string FishingResourceLoader::MedalPresentBoxTexturePath(int number) {
    return PathOf("{0}/ef_PresentBox_{1:D2}", TEXTURE_PATH_MEDAL_PRESENT_BOX_ROOT, number);
}

// Goes from area to fish-area group to fish id. With one group holding fish 3 and 5 and the next 5
// and 8, the result is 3, 5, 8. Null areas and groups without rows are skipped, and without the
// fish-area collection the list is empty.
std::vector<int> FishingResourceLoader::GetFishUniqueIdList(const std::vector<std::shared_ptr<MasterEventArea>>& eventAreas) {
    std::vector<int> ids;
    auto fishAreas = MasterFishAreaCollection::Instance();
    if (!fishAreas) return ids;
    for (const auto& area : eventAreas) {
        if (!area) continue;
        const auto* rows = fishAreas->GetFishAreaByGroupId(area->fishAreaGroupId);
        if (!rows) continue;
        for (const auto& row : *rows)
            if (row) AppendOnce(ids, row->fishId);
    }
    return ids;
}

// Starts from the guide's own list as it stands and appends the seat names and the start message
// through addName, so only those later names are filtered and checked for repeats.
std::vector<std::string> FishingResourceLoader::GetAudioClipNameList(Engine::World& world, const MasterEvent& masterEvent) {
    std::vector<std::string> names;
    if (FishingNavigatorManager::HasInstance()) {
        names = FishingNavigatorManager::Instance()->GetUseAudioClipNameList();
    } else {
        // Preloading from another scene: a guide made only to be asked, gone at the end of the frame.
        Engine::SceneObject* asked = world.CreateObject("FishingNavigatorManager (voice list)");
        names = asked->AddComponent<FishingNavigatorManager>()->GetUseAudioClipNameList();
        world.Destroy(asked);
    }
    auto addName = [&names](const std::string& name) {
        // A name of "0" counts as no clip, just like an empty one.
        if (!name.empty() && name != "0") AppendOnce(names, name);
    };
    if (auto seats = MasterFishingPlayerCollection::GetAllList())
        for (const auto& seat : *seats)
            if (seat) addName(seat->audioClipName.ToString());
    addName(masterEvent.fishingStartMesageAudioClip.ToString());
    return names;
}

// Resolves the event and builds all key lists first, then starts the routines. The flags are
// raised by the routines, so after a normal call the caller has to poll them; masterEvent is set
// at once and tells whether a load was begun.
void FishingResourceLoader::Load(bool async, ResourceLoadType lifetime) {
    const Statics& statics = Statics::Of(GetWorld());
    masterEvent = MasterEventCollection::Get(statics.eventId);
    if (!masterEvent) {
        DEBUG_LOG_ERROR("Event {0} is not in the master data; the fishing resources cannot be loaded", statics.eventId);
        // Nothing to wait for: whoever waits goes on and meets the missing event itself.
        const std::initializer_list<bool FishingResourceLoader::*> flags = {
              &FishingResourceLoader::fishResourceLoadsRequested, &FishingResourceLoader::fishResourceLoadsFinished,
              &FishingResourceLoader::rodResourceLoadsRequested, &FishingResourceLoader::rodResourceLoadsFinished,
              &FishingResourceLoader::baitResourceLoadsRequested, &FishingResourceLoader::baitResourceLoadsFinished,
              &FishingResourceLoader::autioClipResourceLoadsRequested, &FishingResourceLoader::autioClipResourceLoadsFinished,
              &FishingResourceLoader::hookResourceLoadsRequested, &FishingResourceLoader::hookResourceLoadsFinished,
              &FishingResourceLoader::fishShadowResourceLoadsRequested, &FishingResourceLoader::fishShadowResourceLoadsFinished,
              &FishingResourceLoader::avatarResourceLoadsRequested, &FishingResourceLoader::avatarResourceLoadsFinished,
              &FishingResourceLoader::figureResourceLoadsRequested, &FishingResourceLoader::figureResourceLoadsFinished,
              &FishingResourceLoader::medalPresentBoxTextureResourceLoadsRequested,
              &FishingResourceLoader::medalPresentBoxTextureResourceLoadsFinished};
        // All 18 flags go up, two for each of the nine sets. LoadsFinished is then true while
        // masterEvent is null, and that pair is how the fishing scene recognises the case and
        // returns to the lobby.
        for (bool FishingResourceLoader::*flag : flags) this->*flag = true;
        return;
    }
    masterRegion = MasterRegionCollection::Get(masterEvent->regionId);
    // A missing region does not stop the loads, as none of the key lists depend on it; the scene
    // checks masterRegion itself before it loads the stage.
    if (!masterRegion) DEBUG_LOG_ERROR("Region {0} of event {1} is not in the master data", masterEvent->regionId, masterEvent->id);

    // Stays empty when the event's area group is unknown, which leaves the fish and shadow lists
    // empty too, while the other sets load as usual.
    std::vector<std::shared_ptr<MasterEventArea>> areas;
    if (auto eventAreas = MasterEventAreaCollection::Instance())
        if (const auto* group = eventAreas->GetAreaByGroupId(masterEvent->eventAreaGroupId)) areas = *group;
    const std::vector<int> fishIds = GetFishUniqueIdList(areas);

    // Every rod of the master data is loaded, not only those in use, since players can bring
    // different ones. The same ids later serve as the keys of the hooks.
    std::vector<int> rodIds;
    if (auto rods = MasterRodCollection::GetAllList())
        for (const auto& rod : *rods)
            if (rod) rodIds.push_back(rod->id);
    std::vector<int> baitIds;
    if (auto baits = MasterBaitCollection::GetAllList())
        for (const auto& bait : *baits)
            if (bait) baitIds.push_back(bait->id);

    // Several fish can share a model, so the types are collected once each: Long, Normal, Long
    // gives two shadows to load, not three.
    std::vector<FishModelType> modelTypes;
    for (int fishId : fishIds)
        if (auto fish = MasterFishCollection::Get(fishId)) AppendOnce(modelTypes, fish->fishModelType);
    // None has no shadow to load.
    std::erase(modelTypes, FishModelType::None);

    std::vector<std::string> clipNames = GetAudioClipNameList(GetWorld(), *masterEvent);

    StartRoutine(LoadFishResourcesRoutine(fishIds, async, lifetime));
    StartRoutine(LoadRodResourcesRoutine(rodIds, async, lifetime));
    StartRoutine(LoadBaitResourcesRoutine(baitIds, async, lifetime));
    StartRoutine(LoadFishShadowResourcesRoutine(std::move(modelTypes), async, lifetime));
    StartRoutine(LoadAvatarResourcesRoutine(statics.maxMember, async, lifetime));
    // Moves the rod ids away, so it has to stay behind the rod load above, which reads the same
    // list.
    StartRoutine(LoadHookResourcesRoutine(std::move(rodIds), async, lifetime));
    StartRoutine(LoadAudioClipResourcesRoutine(std::move(clipNames), async, lifetime));
    StartRoutine(LoadFigureResourcesRoutine(async, lifetime));
    StartRoutine(LoadMedalPresentBoxTextureResourcesRoutine(async, lifetime));
}

// Covers the five sets of this class and the four of the base (fish, rods, bait, voices). A new
// set needs its flags here, in LoadsFinished and in the list that Load raises for a missing event.
bool FishingResourceLoader::LoadsRequested() const {
    return fishResourceLoadsRequested && rodResourceLoadsRequested && baitResourceLoadsRequested &&
           autioClipResourceLoadsRequested && hookResourceLoadsRequested && fishShadowResourceLoadsRequested &&
           avatarResourceLoadsRequested && figureResourceLoadsRequested && medalPresentBoxTextureResourceLoadsRequested;
}

// Finished does not mean present: an entry's asset is null when its load brought no resource, and
// a missing event also ends up here. Check masterEvent and the lookups' results as well.
bool FishingResourceLoader::LoadsFinished() const {
    return fishResourceLoadsFinished && rodResourceLoadsFinished && baitResourceLoadsFinished &&
           autioClipResourceLoadsFinished && hookResourceLoadsFinished && fishShadowResourceLoadsFinished &&
           avatarResourceLoadsFinished && figureResourceLoadsFinished && medalPresentBoxTextureResourceLoadsFinished;
}

// Not a coroutine itself: it describes the set and returns the routine of RunSetLoad, as the four
// methods below do. The types are moved through into that routine's frame.
Engine::Routine FishingResourceLoader::LoadFishShadowResourcesRoutine(std::vector<FishModelType> types, bool async,
                                                                      ResourceLoadType lifetime) {
    using Set = SetLoad<FishModelType, FishShadowResource, Engine::TemplateAsset, &FishShadowResource::fishShadow>;
    return RunSetLoad(this, Set{std::move(types), FishShadowTemplatePath, &FishingResourceLoader::fishShadowResDic,
                                &FishingResourceLoader::fishShadowResourceLoadsRequested,
                                &FishingResourceLoader::fishShadowResourceLoadsFinished},
                      async, lifetime);
}

// Every slot uses the same template path but gets an entry of its own. Slots count from 1, so a
// room of 4 fills keys 1 to 4, and a count below 1 loads nothing.
Engine::Routine FishingResourceLoader::LoadAvatarResourcesRoutine(int memberCount, bool async, ResourceLoadType lifetime) {
    std::vector<int> slots;
    for (int slot = 1; slot <= memberCount; ++slot) slots.push_back(slot);
    using Set = SetLoad<int, AvatarResource, Engine::TemplateAsset, &AvatarResource::avatar>;
    return RunSetLoad(this, Set{std::move(slots), [](int) { return AvatarTemplatePath(); }, &FishingResourceLoader::avatarResDic,
                                &FishingResourceLoader::avatarResourceLoadsRequested,
                                &FishingResourceLoader::avatarResourceLoadsFinished},
                      async, lifetime);
}

// Keyed by rod id, so each rod finds its hook directly without a table between them.
Engine::Routine FishingResourceLoader::LoadHookResourcesRoutine(std::vector<int> rodIds, bool async, ResourceLoadType lifetime) {
    using Set = SetLoad<int, HookResource, Engine::TemplateAsset, &HookResource::hook>;
    return RunSetLoad(this, Set{std::move(rodIds), HookTemplatePath, &FishingResourceLoader::hookResDic,
                                &FishingResourceLoader::hookResourceLoadsRequested,
                                &FishingResourceLoader::hookResourceLoadsFinished},
                      async, lifetime);
}

// Figures are numbered from 0, unlike the avatar slots and the present boxes.
Engine::Routine FishingResourceLoader::LoadFigureResourcesRoutine(bool async, ResourceLoadType lifetime) {
    std::vector<int> numbers;
    for (int n = 0; n < FIGURE_COUNT; ++n) numbers.push_back(n);
    using Set = SetLoad<int, FigureResource, Engine::TemplateAsset, &FigureResource::figure>;
    return RunSetLoad(this, Set{std::move(numbers), FigureTemplatePath, &FishingResourceLoader::figureResDic,
                                &FishingResourceLoader::figureResourceLoadsRequested,
                                &FishingResourceLoader::figureResourceLoadsFinished},
                      async, lifetime);
}

// Box numbers start at 1, hence the inclusive bound; 0 is not a key.
Engine::Routine FishingResourceLoader::LoadMedalPresentBoxTextureResourcesRoutine(bool async, ResourceLoadType lifetime) {
    std::vector<int> numbers;
    for (int n = 1; n <= MEDAL_PRESENT_BOX_COUNT; ++n) numbers.push_back(n);
    using Set = SetLoad<int, MedalPresentBoxResource, Engine::TextureAsset, &MedalPresentBoxResource::texture>;
    return RunSetLoad(this, Set{std::move(numbers), MedalPresentBoxTexturePath, &FishingResourceLoader::medalPresentBoxTexutreResDic,
                                &FishingResourceLoader::medalPresentBoxTextureResourceLoadsRequested,
                                &FishingResourceLoader::medalPresentBoxTextureResourceLoadsFinished},
                      async, lifetime);
}

// The type is cast to its number only for the log message; the lookup uses the enum value itself.
Engine::SceneObject* FishingResourceLoader::InstantiateFishShadowTemplate(FishModelType type) const {
    return Instantiate(FindLoaded(fishShadowResDic, type, &FishShadowResource::fishShadow), "fish shadow", static_cast<int>(type));
}
Engine::SceneObject* FishingResourceLoader::InstantiateHookTemplate(int rodId) const {
    return Instantiate(FindLoaded(hookResDic, rodId, &HookResource::hook), "hook of rod", rodId);
}
Engine::SceneObject* FishingResourceLoader::InstantiateFigureTemplate(int number) const {
    return Instantiate(FindLoaded(figureResDic, number, &FigureResource::figure), "figure", number);
}
// Takes a slot from 1 to the maxMember that applied when Load ran; a slot beyond that was not
// loaded and gives null.
Engine::SceneObject* FishingResourceLoader::InstantiateAvatarTemplate(int memberSlot) const {
    return Instantiate(FindLoaded(avatarResDic, memberSlot, &AvatarResource::avatar), "fishing avatar of member slot", memberSlot);
}
// Hands out the loaded asset itself and makes no copy, so all users of a box number share one
// texture. Numbers outside 1 to 4 are logged and give null.
std::shared_ptr<Engine::TextureAsset> FishingResourceLoader::GetMedalPresentBoxTexture(int number) const {
    auto texture = FindLoaded(medalPresentBoxTexutreResDic, number, &MedalPresentBoxResource::texture);
    if (!texture) DEBUG_LOG_ERROR("No present-box texture is loaded for {0}", number);
    return texture;
}

} // namespace ZUNT::VR::Morv
