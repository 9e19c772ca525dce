#pragma once

// The local avatar wearing something in every slot, with its customizer committed, for the customisation panels.

#include "game/avatar/AvatarCustomizer.h"
#include "game/foundation/userdata/UserData.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/avatar/AvatarTestSupport.h"

namespace AvatarScreenTest {

using namespace AvatarTest;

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
