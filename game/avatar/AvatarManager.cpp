/*
 * Makes avatars from the base template, dresses them, keeps track of them and destroys them. The
 * local avatar sits in currentUserAvatar, while avatars made for a user id sit in the
 * loadedAvatarDic list, and the two are searched, filtered and destroyed separately. Both generate
 * paths reuse a live avatar or create one, then set its parts and id and build it. Loading is a
 * separate step that creates no avatar. ReadPeerAvatarSettings repairs a peer's record part by
 * part before it is used.
 */
#include "game/avatar/AvatarManager.h"

#include <algorithm>
#include <functional>
#include <string>

#include "framework/core/Debug.h"
#include "game/avatar/AvatarResourceLoader.h"
#include "game/avatar/AvatarTemplates.h"
#include "game/foundation/masterdata/MasterAvatarItemCollection.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void AvatarManager::OnCreate() {
    loadedAvatarDic.clear();
    currentUserAvatar.Reset();
}

// --- loading ------------------------------------------------------------------------------------

Engine::Routine AvatarManager::LoadCurrentUserAvatarResources(bool async, ResourceLoadType resourceLoadType) {
    UserDataManager* userData = UserDataManager::Instance();
    if (!userData) co_return;
    co_await LoadAvatarResources(userData->Player().AvatarSettings(), async, resourceLoadType);
}

Engine::Routine AvatarManager::LoadAvatarResources(AvatarSettingsData avatarSettings, bool async, ResourceLoadType resourceLoadType) {
    // Held as a Ref and tested again on each pass of the wait, so the routine ends if the loader
    // goes away between frames. The settings are a parameter by value for a like reason: the
    // caller's copy may be gone by then.
    Engine::Ref<AvatarResourceLoader> loader = AvatarResourceLoader::Instance();
    if (!loader) co_return;
    const std::array<int, 7> ids = avatarSettings.ItemIds();
    loader->Load(std::vector<int>(ids.begin(), ids.end()), async, resourceLoadType);
    while (loader && !loader->LoadsFinished()) co_await Engine::NextFrame();
}

// --- generating ------------------------------------------------------------------------------------

Avatar* AvatarManager::CreateAvatar() const {
    AvatarResourceLoader* loader = AvatarResourceLoader::Instance();
    Engine::SceneObject* object = loader ? loader->InstantiateAvatarBase() : nullptr;
    if (!object) return nullptr;
    Avatar* avatar = object->GetComponent<Avatar>();
    if (!avatar) {
        DEBUG_LOG_ERROR("The avatar base template has no Avatar component");
        // Without its component the object could not be tracked, so it is destroyed here and the
        // caller gets null.
        GetWorld().Destroy(object);
    }
    return avatar;
}

void AvatarManager::Generate(Avatar& avatar, int userId, const Avatar::AvatarParts& parts) {
    // Parts and id go in first, because Build takes no arguments and works from what the avatar
    // holds.
    avatar.SetParts(parts);
    avatar.SetUserId(userId);
    avatar.Build();
}

Avatar* AvatarManager::GenerateCurrentUserAvatar() {
    UserDataManager* userData = UserDataManager::Instance();
    if (!userData) return nullptr;
    Avatar* avatar = currentUserAvatar.Get();
    // A live avatar is dressed again in place. One whose destruction was requested counts as gone,
    // since building on it would be lost with it.
    if (!avatar || avatar->IsDestroyRequested()) {
        avatar = CreateAvatar();
        if (!avatar) return nullptr;
        currentUserAvatar = avatar;
    }
    const PlayerData& player = userData->Player();
    Generate(*avatar, player.Id(), Avatar::AvatarParts::FromSettings(player.AvatarSettings()));
    return avatar;
}

Avatar* AvatarManager::GenerateAvatar(int userId, const AvatarSettingsData& avatarSettings) {
    return GenerateAvatar(userId, Avatar::AvatarParts::FromSettings(avatarSettings));
}

Avatar* AvatarManager::GenerateAvatar(int userId, const Avatar::AvatarParts& parts) {
    Avatar* avatar = GetAvatar(userId);
    if (!avatar) {
        avatar = CreateAvatar();
        if (!avatar) return nullptr;
        // GetAvatar also returns null for an entry whose avatar is gone or going. That entry is
        // removed first, which keeps one entry per user id in a list that does not enforce it.
        std::erase_if(loadedAvatarDic, [userId](const auto& entry) { return entry.first == userId; });
        loadedAvatarDic.emplace_back(userId, avatar);
    }
    Generate(*avatar, userId, parts);
    return avatar;
}

// --- a peer's record -----------------------------------------------------------------------------------

AvatarSettingsData AvatarManager::ReadPeerAvatarSettings(std::string_view json) {
    // Supplies the replacement for each bad part. The whole default is returned just when the JSON
    // cannot be parsed.
    const AvatarSettingsData fallback = AvatarSettingsData::CreateDefault();
    std::optional<AvatarSettingsData> parsed = AvatarSettingsData::FromJSON(json);
    if (!parsed) {
        DEBUG_LOG_WARNING("Another player's avatar settings could not be read; showing the default avatar");
        return fallback;
    }
    AvatarSettingsData settings = std::move(*parsed);
    std::string replaced;
    auto note = [&replaced](const std::string& what) { replaced += (replaced.empty() ? "" : ", ") + what; };

    // Each part must name an item of the table in its own slot; optional parts may be none.
    auto check = [&note](int& id, int defaultId, AvatarItemCategory category, bool optional) {
        if (optional && id <= 0) return;
        // Both tests are needed: a hands id in the cover slot may be in the table but has the
        // wrong category, and a number in the cover range may have no table entry.
        if (Avatar::CategoryFromId(id) == category && MasterAvatarItemCollection::Get(id)) return;
        note(std::string(ToString(category)) + " " + std::to_string(id));
        id = defaultId;
    };
    // The cover is checked first because the tint slot count further down is read from the
    // repaired cover id.
    check(settings.coverId, fallback.coverId, AvatarItemCategory::Cover, false);
    check(settings.handsId, fallback.handsId, AvatarItemCategory::Hands, false);
    check(settings.coverAccessoryId, fallback.coverAccessoryId, AvatarItemCategory::CoverAccessory, true);
    check(settings.faceBaseId, fallback.faceBaseId, AvatarItemCategory::FaceBase, false);
    check(settings.faceHairId, fallback.faceHairId, AvatarItemCategory::FaceHair, true);
    check(settings.faceAccessoryId, fallback.faceAccessoryId, AvatarItemCategory::FaceAccessory, true);
    check(settings.flagId, fallback.flagId, AvatarItemCategory::Flag, false);

    // One colour per tint slot of the cover: more cannot be shown, fewer would leave slots uncoloured.
    const int slotCount = AvatarTemplates::CoverTintSlotCount(settings.coverId);
    // A cover with no known slot count, 0 or less, is allowed the maximum number of colours.
    const size_t slots = slotCount > 0 ? static_cast<size_t>(slotCount) : AvatarSettingsData::MAX_TINT_COLORS;
    // Too many colours drop the whole list: 5 for 3 slots become the default list, not the first
    // 3. Too few are kept and topped up: 2 for 3 slots keep both and take the default's third, if
    // it has one.
    if (settings.coverTintColors.size() > slots) {
        note(std::to_string(settings.coverTintColors.size()) + " tint colours for " + std::to_string(slots) + " slots");
        settings.coverTintColors = fallback.coverTintColors;
    } else if (settings.coverTintColors.size() < slots) {
        note(std::to_string(settings.coverTintColors.size()) + " tint colours for " + std::to_string(slots) + " slots");
        // The missing slots take the default avatar's colours.
        for (size_t i = settings.coverTintColors.size(); i < slots && i < fallback.coverTintColors.size(); ++i)
            settings.coverTintColors.push_back(fallback.coverTintColors[i]);
    }
    if (!replaced.empty())
        DEBUG_LOG_WARNING("Another player's avatar settings name parts that cannot be shown ({0}); showing the default for them", replaced);
    return settings;
}

// --- finding and destroying ---------------------------------------------------------------------------------

Avatar* AvatarManager::GetAvatar(int userId) const {
    // The search ends at the first match. An avatar about to be destroyed is reported as absent,
    // so GenerateAvatar makes a fresh one.
    for (const auto& [id, avatar] : loadedAvatarDic)
        if (id == userId) return (avatar && !avatar->IsDestroyRequested()) ? avatar.Get() : nullptr;
    return nullptr;
}

std::vector<Avatar*> AvatarManager::GetAllAvatars() const {
    std::vector<Avatar*> avatars;
    for (const auto& [id, avatar] : loadedAvatarDic)
        if (avatar && !avatar->IsDestroyRequested()) avatars.push_back(avatar.Get());
    // The local avatar comes last. If a registered avatar has the same user id, both are in the
    // result.
    if (Avatar* local = currentUserAvatar.Get(); local && !local->IsDestroyRequested()) avatars.push_back(local);
    return avatars;
}

void AvatarManager::DestroyAvatar(int userId) {
    // Searches the registry alone, so the local avatar is not found through its id. The entry is
    // erased even when its avatar is already gone, and an unknown id changes nothing.
    auto it = std::find_if(loadedAvatarDic.begin(), loadedAvatarDic.end(), [userId](const auto& entry) { return entry.first == userId; });
    if (it == loadedAvatarDic.end()) return;
    if (Avatar* avatar = it->second.Get()) avatar->DestroyAvatar();
    loadedAvatarDic.erase(it);
}

void AvatarManager::DestroyAllAvatarsExceptCurrentUser() {
    for (const auto& [id, avatar] : loadedAvatarDic)
        if (avatar) avatar->DestroyAvatar();
    // The list is emptied after the loop, since erasing entries during it would invalidate the
    // iteration.
    loadedAvatarDic.clear();
}

void AvatarManager::DestroyAllAvatars() {
    DestroyAllAvatarsExceptCurrentUser();
    DestroyCurrentUserAvatar();
}

void AvatarManager::DestroyCurrentUserAvatar() {
    // The local avatar is kept apart from the registry, so it is destroyed itself,
    // not whichever registered avatar may share its user id.
    if (Avatar* local = currentUserAvatar.Get()) local->DestroyAvatar();
    currentUserAvatar.Reset();
}

// --- which items are still worn ---------------------------------------------------------------------------------

void AvatarManager::FilterItemIdsForUsed(std::vector<int>& itemIds, std::span<const int> usedItemIds) {
    // Takes out the ids still in use and sorts the rest from high to low: 10001, 20002, 30003 with
    // 20002 in use becomes 30003, 10001. Repeated ids are kept.
    std::erase_if(itemIds, [usedItemIds](int id) { return std::find(usedItemIds.begin(), usedItemIds.end(), id) != usedItemIds.end(); });
    std::sort(itemIds.begin(), itemIds.end(), std::greater<>());
}

void AvatarManager::FilterItemIdsForLoaded(std::vector<int>& itemIds, int excludedUserId) const {
    std::vector<int> used;
    for (const auto& [id, avatar] : loadedAvatarDic) {
        // The excluded user's own avatar must not count as a wearer, or its items would all appear
        // to be in use. The local avatar is not in this list; FilterItemIdsForCurrentUser covers
        // it.
        if (id == excludedUserId || !avatar) continue;
        const std::array<int, 7> worn = avatar->AvatarItemIds();
        used.insert(used.end(), worn.begin(), worn.end());
    }
    FilterItemIdsForUsed(itemIds, used);
}

void AvatarManager::FilterItemIdsForCurrentUser(std::vector<int>& itemIds) const {
    Avatar* local = currentUserAvatar.Get();
    // With no local avatar the list stays as it was, without the sorting that the filter would do.
    if (!local) return;
    const std::array<int, 7> worn = local->AvatarItemIds();
    FilterItemIdsForUsed(itemIds, worn);
}

} // namespace ZUNT::VR::Morv
