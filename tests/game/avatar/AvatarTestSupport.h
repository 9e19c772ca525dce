#pragma once

// A fresh world with the avatar templates registered and the packaged master data,
// and short ways to load and build avatars in it.
#include <array>
#include <vector>

#include "game/avatar/Avatar.h"
#include "game/avatar/AvatarManager.h"
#include "game/avatar/AvatarResourceLoader.h"
#include "game/avatar/AvatarTemplates.h"
#include "tests/game/foundation/GameDataTestSupport.h"

namespace AvatarTest {

using namespace ZUNT::VR::Morv;
using ResourceLoadType = ZUNT::VR::ResourceLoader::ResourceLoadType;

/// A record wearing something in every slot.
inline AvatarSettingsData FullSettings() {
    AvatarSettingsData settings = AvatarSettingsData::CreateDefault();
    settings.coverId = 100002;
    settings.handsId = 110002;
    settings.coverAccessoryId = 120001;  // anchor 1
    settings.faceBaseId = 132002;
    settings.faceHairId = 140003;
    settings.faceAccessoryId = 150002;
    settings.flagId = 160004;
    return settings;
}

inline std::vector<int> Ids(const AvatarSettingsData& settings) {
    const std::array<int, 7> ids = settings.ItemIds();
    return {ids.begin(), ids.end()};
}

class AvatarWorldTest : public GameDataTest::WorldTest {
protected:
    AvatarWorldTest() { AvatarTemplates::Register(world); }

    AvatarResourceLoader& Loader() { return *AvatarResourceLoader::Instance(); }
    AvatarManager& Manager() { return *AvatarManager::Instance(); }

    /// Loads the record's items at once.
    void LoadNow(const AvatarSettingsData& settings) { Loader().Load(Ids(settings), false, ResourceLoadType::Temporary); }

    /// Loads and builds an avatar registered under the user id.
    Avatar* Generate(int userId, const AvatarSettingsData& settings) {
        LoadNow(settings);
        return Manager().GenerateAvatar(userId, settings);
    }
};

} // namespace AvatarTest
