#pragma once

// The lobby's shops as the player reaches them: the lobby opened, a player
// with points to spend, and the small windows the shops open recorded so a
// test can read them and press their OK.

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
#include "game/lobby/shop/ShopDialogs.h"
#include "game/lobby/shop/ShopManager.h"
#include "platform/storage/KeyValueStore.h"
#include "tests//game/lobby/LobbyTestSupport.h"

namespace ShopTest {

using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;
using S = LobbyStateMachine::LobbyState;

/// The shops' small windows, recorded: what each said and a way to press its OK.
class RecordedDialogs : public ShopDialogs {
public:
    void ShowMessage(const std::string& text, Callback onOk) override {
        messages.push_back(text);
        pendingOk = std::move(onOk);
    }
    void HideMessage(Callback onHidden) override {
        ++hides;
        if (onHidden) onHidden();
    }
    void ShowEquipHint(Callback onOk) override {
        ++equipHints;
        pendingOk = std::move(onOk);
    }
    void HideEquipHint(Callback onHidden) override {
        ++hides;
        // The hint closes back onto the shop window underneath.
        ReturnToWindowUnderneath();
        if (onHidden) onHidden();
    }
    /// Presses OK on the window shown last; false when none waits.
    bool PressOk() {
        Callback ok = std::exchange(pendingOk, nullptr);
        if (!ok) return false;
        ok();
        return true;
    }

    std::vector<std::string> messages;
    int equipHints = 0;
    int hides = 0;
    Callback pendingOk;
};

class ShopFixture : public LobbyTest::LobbyFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterLobby());
        ASSERT_TRUE(FadeIn());
        world.MakeCurrent();
        dialogs = std::make_shared<RecordedDialogs>();
        ShopManager::Instance()->SetDialogs(dialogs);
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

    std::shared_ptr<RecordedDialogs> dialogs;
};

} // namespace ShopTest
