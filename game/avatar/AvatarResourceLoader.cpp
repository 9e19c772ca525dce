/*
 * Turns item ids into resource paths, requests those resources and keeps the resulting entries
 * until they are released. A load counts itself in, queues the base template and then each item by
 * category, and counts itself out once its wait is over. Callbacks file each entry under its item
 * id, either in a two-slot set or as a single entry, and the lookups read only those two maps.
 * Releasing works from the stored entries' own paths, so it never has to rebuild a path from an
 * id. The base template is held apart from both maps and no release here drops it.
 */
#include "game/avatar/AvatarResourceLoader.h"

#include <algorithm>

#include "game/avatar/Avatar.h"
#include "platform/engine/Format.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {

using Resource = ResourceLoader::Resource;

/// A path from one of the id formats; empty when the format fails (it cannot with these formats).
template <class... A>
std::string FormatPath(std::string_view format, const A&... args) {
    return Engine::TryFormat(format, args...).value_or(std::string());
}

// Guards every path builder that takes an id: an id of another category yields an empty path
// instead of a well-formed path to the wrong folder.
bool IsCategory(int itemId, std::initializer_list<AvatarItemCategory> categories) {
    const AvatarItemCategory category = Avatar::CategoryFromId(itemId);
    return std::find(categories.begin(), categories.end(), category) != categories.end();
}

// These values index a two-element array directly, so both must stay within 0 and 1 and differ
// from each other.
constexpr int HAIR_SLOT_BACK = static_cast<int>(AvatarFace::Hair::Back);
constexpr int HAIR_SLOT_FRONT = static_cast<int>(AvatarFace::Hair::Front);

} // namespace

// --- paths -----------------------------------------------------------------------------------

std::string AvatarResourceLoader::GetAvatarBaseTemplatePath() { return FormatPath("{0}Avatar", TEMPLATE_RESOURCE_PATH); }

std::string AvatarResourceLoader::GetModelPath(int itemId) {
    if (!IsCategory(itemId, {AvatarItemCategory::Cover, AvatarItemCategory::CoverAccessory})) return {};
    // The category name serves twice, as folder and as file prefix, and D6 pads the id with zeros
    // to at least six digits.
    return FormatPath("{0}{1}/{1}{2:D6}", TEMPLATE_RESOURCE_PATH, ToString(Avatar::CategoryFromId(itemId)), itemId);
}

std::string AvatarResourceLoader::GetThumbnailPath(int itemId) {
    if (!IsCategory(itemId, {AvatarItemCategory::Cover, AvatarItemCategory::CoverAccessory})) return {};
    // Unlike models, thumbnails share one folder, so the category appears only as the file's
    // prefix.
    return FormatPath("{0}{1}{2:D6}", THUMBNAIL_TEXTURE_RESOURCE_PATH, ToString(Avatar::CategoryFromId(itemId)), itemId);
}

std::string AvatarResourceLoader::GetHandPath(int handsId, bool left) {
    if (!IsCategory(handsId, {AvatarItemCategory::Hands})) return {};
    return FormatPath(left ? "{0}{1}/{1}{2:D6}/HandL" : "{0}{1}/{1}{2:D6}/HandR", TEMPLATE_RESOURCE_PATH,
                      ToString(AvatarItemCategory::Hands), handsId);
}

std::string AvatarResourceLoader::GetFaceTexturePath(int itemId) {
    if (!IsCategory(itemId, {AvatarItemCategory::FaceBase, AvatarItemCategory::FaceAccessory})) return {};
    // The name comes from the face category, not the item category, so 131001 gives
    // "Base/Base131001" below the face folder.
    return FormatPath("{0}{1}/{1}{2:D6}", FACE_TEXTURE_RESOURCE_PATH, ToString(Avatar::FaceCategoryFromId(itemId)), itemId);
}

std::string AvatarResourceLoader::GetHairTexturePath(int hairId, AvatarFace::Hair side) {
    if (!IsCategory(hairId, {AvatarItemCategory::FaceHair})) return {};
    return FormatPath("{0}{1}/{1}{2:D6}_{3}", FACE_TEXTURE_RESOURCE_PATH, ToString(AvatarFaceCategory::Hair), hairId, ToString(side));
}

std::string AvatarResourceLoader::GetFlagPath(int flagId) {
    if (!IsCategory(flagId, {AvatarItemCategory::Flag})) return {};
    return FormatPath("{0}{1}{2:D6}", FLAG_TEXTURE_RESOURCE_PATH, ToString(AvatarItemCategory::Flag), flagId);
}

// --- loading ------------------------------------------------------------------------------------

void AvatarResourceLoader::Load(std::vector<int> itemIds, bool async, ResourceLoadType resourceLoadType) {
    // Counted before the routine starts, so LoadsFinished is already false when this call returns.
    // A counter rather than a flag lets overlapping loads each hold it above zero until their own
    // wait ends.
    ++loadStack;
    avatarResourceLoadsRequested = false;
    StartRoutine(LoadItemsRoutine(std::move(itemIds), async, resourceLoadType));
}

// The ids are taken by value because the routine suspends between items, and a reference could
// outlive the caller's list.
Engine::Routine AvatarResourceLoader::LoadItemsRoutine(std::vector<int> itemIds, bool async, ResourceLoadType resourceLoadType) {
    std::vector<ResourceLoadRequestPtr> requests;
    // Asked for on every load: the cache answers a repeated request from its entry.
    requests.push_back(LoadResource<Engine::TemplateAsset>(GetAvatarBaseTemplatePath(), resourceLoadType, async,
                                                           [this](const ResourcePtr& entry, const std::vector<std::any>&) {
                                                               // GetAsset may give null here, which is why
                                                               // InstantiateAvatarBase tests the pointer before
                                                               // using it.
                                                               avatarBaseTemplate = entry->GetAsset<Engine::TemplateAsset>();
                                                           },
                                                           {}));
    for (int itemId : itemIds) {
        RequestItem(itemId, async, resourceLoadType, requests);
        // Spreads the requests over frames: ten items take ten frames when async, while a
        // synchronous load issues them all without yielding in this loop.
        if (async) co_await Engine::NextFrame();
    }
    // Set before the wait, since it reports only that requests were issued; completion is told by
    // loadStack, which drops after the wait.
    avatarResourceLoadsRequested = true;
    co_await WaitForResourcesRoutine(std::move(requests), async);
    --loadStack;
}

// The slot numbers given here are a contract with the readers of GetResourceSet: model 0 and
// thumbnail 1, left hand 0 and right hand 1. Each case uses the path builder that accepts its
// category, so the id passes that builder's check. A new category needs a case here and a choice
// between set and single entry.
void AvatarResourceLoader::RequestItem(int itemId, bool async, ResourceLoadType type, std::vector<ResourceLoadRequestPtr>& requests) {
    switch (Avatar::CategoryFromId(itemId)) {
    case AvatarItemCategory::Cover:
    case AvatarItemCategory::CoverAccessory:
        RequestSetSlot<Engine::TemplateAsset>(itemId, 0, GetModelPath(itemId), async, type, requests);
        RequestSetSlot<Engine::SpriteAsset>(itemId, 1, GetThumbnailPath(itemId), async, type, requests);
        break;
    case AvatarItemCategory::Hands:
        RequestSetSlot<Engine::TemplateAsset>(itemId, 0, GetHandPath(itemId, true), async, type, requests);
        RequestSetSlot<Engine::TemplateAsset>(itemId, 1, GetHandPath(itemId, false), async, type, requests);
        break;
    case AvatarItemCategory::FaceHair:
        RequestSetSlot<Engine::TextureAsset>(itemId, HAIR_SLOT_FRONT, GetHairTexturePath(itemId, AvatarFace::Hair::Front), async,
                                             type, requests);
        RequestSetSlot<Engine::TextureAsset>(itemId, HAIR_SLOT_BACK, GetHairTexturePath(itemId, AvatarFace::Hair::Back), async,
                                             type, requests);
        break;
    case AvatarItemCategory::FaceBase:
    case AvatarItemCategory::FaceAccessory:
        RequestSingle<Engine::TextureAsset>(itemId, GetFaceTexturePath(itemId), async, type, requests);
        break;
    case AvatarItemCategory::Flag:
        RequestSingle<Engine::SpriteAsset>(itemId, GetFlagPath(itemId), async, type, requests);
        break;
    case AvatarItemCategory::None:
        break;
    }
}

// The first callback for an item creates its set with both slots null and fills one, so a set can
// be half filled until the other resource arrives.
template <class A>
void AvatarResourceLoader::RequestSetSlot(int itemId, int slot, const std::string& path, bool async, ResourceLoadType type,
                                          std::vector<ResourceLoadRequestPtr>& requests) {
    requests.push_back(LoadResource<A>(
        path, type, async,
        [this, itemId, slot](const ResourcePtr& entry, const std::vector<std::any>&) {
            // The latest load of an item fills its slots.
            loadedResourceSetDic[itemId][static_cast<size_t>(slot)] = entry;
        },
        {}));
}

// Because try_emplace leaves an existing key alone, a later load replaces the entry only after
// Unload has erased the id.
template <class A>
void AvatarResourceLoader::RequestSingle(int itemId, const std::string& path, bool async, ResourceLoadType type,
                                         std::vector<ResourceLoadRequestPtr>& requests) {
    requests.push_back(LoadResource<A>(
        path, type, async,
        [this, itemId](const ResourcePtr& entry, const std::vector<std::any>&) {
            // The first load of an item keeps its entry.
            loadedResourceDic.try_emplace(itemId, entry);
        },
        {}));
}

// --- lookups ----------------------------------------------------------------------------------------

AvatarResourceLoader::ResourcePtr AvatarResourceLoader::GetResource(int itemId) const {
    auto it = loadedResourceDic.find(itemId);
    return it == loadedResourceDic.end() ? nullptr : it->second;
}

// A returned set may still contain a null slot, so callers must test each element as well as the
// optional. Being a copy, it is unaffected when the map entry is erased later.
std::optional<AvatarResourceLoader::ResourceSet> AvatarResourceLoader::GetResourceSet(int itemId) const {
    auto it = loadedResourceSetDic.find(itemId);
    if (it == loadedResourceSetDic.end()) return std::nullopt;
    return it->second;
}

Engine::SceneObject* AvatarResourceLoader::InstantiateAvatarBase() {
    if (!avatarBaseTemplate) {
        DEBUG_LOG_ERROR("The avatar base template is not loaded; load avatar resources first");
        return nullptr;
    }
    return GetWorld().Instantiate(*avatarBaseTemplate);
}

// --- releasing ------------------------------------------------------------------------------------------

void AvatarResourceLoader::Unload(std::span<const int> itemIds) {
    ResourceLoader* cache = ResourceLoader::Instance();
    for (int itemId : itemIds) {
        if (auto it = loadedResourceDic.find(itemId); it != loadedResourceDic.end()) {
            // The path is read from the entry before the erase that destroys it. An id listed
            // twice is found only the first time, so the cache is not asked again for it.
            if (it->second) cache->Unload(it->second->path);
            loadedResourceDic.erase(it);
        }
        if (auto it = loadedResourceSetDic.find(itemId); it != loadedResourceSetDic.end()) {
            for (const ResourcePtr& entry : it->second)
                if (entry) cache->Unload(entry->path);
            loadedResourceSetDic.erase(it);
        }
    }
}

void AvatarResourceLoader::UnloadExcept(std::span<const int> excludedItemIds) {
    // The ids are gathered first because Unload erases from loadedResourceDic, which would
    // invalidate the iterator of a loop still walking that map.
    std::vector<int> released;
    for (const auto& [itemId, entry] : loadedResourceDic)
        if (std::find(excludedItemIds.begin(), excludedItemIds.end(), itemId) == excludedItemIds.end()) released.push_back(itemId);
    Unload(released);
}

// Tells the cache about every held entry first and clears both maps afterwards, so no erase
// happens during the iteration.
void AvatarResourceLoader::UnloadAll() {
    ResourceLoader* cache = ResourceLoader::Instance();
    for (const auto& [itemId, entry] : loadedResourceDic)
        if (entry) cache->Unload(entry->path);
    for (const auto& [itemId, set] : loadedResourceSetDic)
        for (const ResourcePtr& entry : set)
            if (entry) cache->Unload(entry->path);
    loadedResourceDic.clear();
    loadedResourceSetDic.clear();
}

} // namespace ZUNT::VR::Morv
