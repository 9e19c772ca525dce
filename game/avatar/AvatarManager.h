#pragma once

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/scene/SingletonComponent.h"
#include "game/avatar/Avatar.h"
#include "platform/engine/Routine.h"

namespace ZUNT::VR::Morv {

/// Makes the scene's avatars and finds them again: the other players' avatars
/// by user id (room members in the lobby, seats in a match), and the local
/// player's avatar apart from them. Also decides which item resources may be
/// released because no other avatar still wears them.
class AvatarManager : public SingletonComponent<AvatarManager> {
public:
    using ResourceLoadType = ResourceLoader::ResourceLoadType;

    Avatar* CurrentUserAvatar() const { return currentUserAvatar.Get(); }

    // --- loading ----------------------------------------------------------------------
    /// Loads the saved avatar's items and waits until the loader has finished.
    Engine::Routine LoadCurrentUserAvatarResources(bool async, ResourceLoadType resourceLoadType);
    /// Loads a record's seven items and waits, once per frame, until the loader has finished.
    static Engine::Routine LoadAvatarResources(AvatarSettingsData avatarSettings, bool async, ResourceLoadType resourceLoadType);

    // --- generating -------------------------------------------------------------------
    /// The local avatar, made once and rebuilt from the saved record; none before the base template has loaded.
    Avatar* GenerateCurrentUserAvatar();
    /// The avatar registered under userId, made and registered when missing, built from the record.
    Avatar* GenerateAvatar(int userId, const AvatarSettingsData& avatarSettings);
    Avatar* GenerateAvatar(int userId, const Avatar::AvatarParts& parts);

    /// A room member's "Avatar Settings" text, read as outside input: text that is
    /// no avatar gives the default avatar; a part that names no item of its slot,
    /// and tint colours the cover cannot take, fall back to the default's. Anything
    /// replaced is reported in one warning.
    static AvatarSettingsData ReadPeerAvatarSettings(std::string_view json);

    // --- finding and destroying ---------------------------------------------------------
    Avatar* GetAvatar(int userId) const;
    /// The registered avatars in registration order, then the local avatar when there is one.
    std::vector<Avatar*> GetAllAvatars() const;
    void DestroyAvatar(int userId);
    void DestroyAllAvatarsExceptCurrentUser();
    void DestroyAllAvatars();
    void DestroyCurrentUserAvatar();

    // --- which items are still worn ----------------------------------------------------------
    /// Removes every id found in usedItemIds; the rest stays, duplicates too, in descending order.
    static void FilterItemIdsForUsed(std::vector<int>& itemIds, std::span<const int> usedItemIds);
    /// Removes the ids worn by registered avatars other than excludedUserId.
    void FilterItemIdsForLoaded(std::vector<int>& itemIds, int excludedUserId) const;
    /// Removes the local avatar's ids.
    void FilterItemIdsForCurrentUser(std::vector<int>& itemIds) const;

protected:
    void OnCreate() override;

private:
    /// Makes a fresh avatar from the base template.
    Avatar* CreateAvatar() const;
    static void Generate(Avatar& avatar, int userId, const Avatar::AvatarParts& parts);

    Engine::Ref<Avatar> currentUserAvatar;
    /// The registry, in registration order (a room holds at most six players).
    std::vector<std::pair<int, Engine::Ref<Avatar>>> loadedAvatarDic;
};

} // namespace ZUNT::VR::Morv
