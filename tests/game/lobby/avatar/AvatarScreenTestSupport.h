#pragma once

// The local avatar wearing something in every slot, with its customizer committed, for the customisation panels.

#include <string>

#include "game/avatar/AvatarCustomizer.h"
#include "game/lobby/avatar/LobbyUIAvatarItemButton.h"
#include "game/lobby/avatar/LobbyUIAvatarItemGrid.h"
#include "game/foundation/userdata/UserData.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/avatar/AvatarTestSupport.h"

namespace AvatarScreenTest {

using namespace AvatarTest;

/// The ids on a grid's shown buttons as the player sees them, the framed one in brackets.
inline std::string PageOf(const ZUNT::VR::Morv::LobbyUIAvatarItemGrid& grid) {
    std::string s;
    for (int i = 0; i < grid.ButtonCount(); ++i) {
        const ZUNT::VR::Morv::LobbyUIAvatarItemButton* b = grid.ItemButton(i);
        if (!b || !b->GetSceneObject()->ActiveSelf()) continue;
        if (!s.empty()) s += ' ';
        s += b->SelectedShown() ? "[" + std::to_string(b->ItemId()) + "]" : std::to_string(b->ItemId());
    }
    return s;
}

class AvatarScreenFixture : public AvatarWorldTest {
protected:
    void SetUp() override {
        world.MakeCurrent();
        Player().SetAvatarSettings(FullSettings());  // face 132002, hair 140003, cover 100002
        Player().SetLevel(10);
        LoadNow(FullSettings());
        avatar = Manager().GenerateCurrentUserAvatar();
        ASSERT_TRUE(avatar);
        customizer = AvatarCustomizer::Instance();
        customizer->SetCurrentAsBase();
    }
    PlayerData& Player() { return UserDataManager::Instance()->Player(); }
    /// Runs frames until done is set.
    void RunUntil(const bool& done) {
        for (int f = 0; f < 600 && !done; ++f) {
            world.Step();
            world.MakeCurrent();
        }
        ASSERT_TRUE(done);
    }
    /// The avatar record a restart would read.
    AvatarSettingsData Saved() { return UserData::CreateFromJson(world.Store().GetString("UserData")).Player().AvatarSettings(); }

    Avatar* avatar = nullptr;
    AvatarCustomizer* customizer = nullptr;
};

} // namespace AvatarScreenTest
