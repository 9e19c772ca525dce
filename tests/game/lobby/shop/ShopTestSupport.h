#pragma once

// The lobby's shops as the player reaches them: the lobby opened and faded in.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/interaction/ui/UIManager.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyNavigatorManager.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/shop/ShopManager.h"
#include "platform/storage/KeyValueStore.h"
#include "tests//game/lobby/LobbyTestSupport.h"

namespace ShopTest {

using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;
using S = LobbyStateMachine::LobbyState;

class ShopFixture : public LobbyTest::LobbyFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterLobby());
        ASSERT_TRUE(FadeIn());
        world.MakeCurrent();
    }
    void Settle(int frames = 45) {
        world.RunFrames(frames);
        world.MakeCurrent();
    }
    void Go(S state) {
        LobbyManager::Instance()->StateMachine()->ChangeState(state);
        Settle();
    }
    LobbyUIManager& Lobby() { return *LobbyUIManager::Instance(); }
    UIGroup* ActiveGroup() { return UIManager::Instance()->ActiveGroup(); }
    PlayerData& Player() { return UserDataManager::Instance()->Player(); }
    /// The guide's speech now; 0 when it is silent.
    int Speech() {
        auto speech = LobbyNavigatorManager::Instance()->GetCurrentSpeech();
        return speech ? speech->MasterSpeech().id : 0;
    }
    /// The saved player as a restart would read it.
    UserData SavedDocument() { return UserData::CreateFromJson(world.Store().GetString("UserData")); }
};

} // namespace ShopTest
