#pragma once

// One player's hands on its own game's lobby: the controller turned so its laser passes through a button of
// the window in front, then a click, and the game stepped until the screen answers. Nothing here calls the
// lobby's states or its matching: from the fishing counter's globe through the stream's marker, the mode
// window, the private room id's keypad, the room's window and its start button, a player gets to a match only
// as a player holding the controller would. The caller says how its game is stepped (in turn with other worlds
// on the in-process hub, or in real time against the room server).

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "framework/core/scene/ScreenFader.h"
#include "framework/interaction/ui/UI3DSelectable.h"
#include "framework/interaction/ui/UIManager.h"
#include "game/avatar/Avatar.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/guidance/windows/FishingMoveConfirmWindow.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/matching/LobbyMatchingStateMachine.h"
#include "game/lobby/menu/LobbyControlCounter.h"
#include "game/lobby/menu/LobbyFishingAreaSelectState.h"
#include "game/lobby/menu/LobbyFishingMapSelect.h"
#include "game/lobby/menu/LobbyFishingModeSelect.h"
#include "game/lobby/menu/LobbyMap.h"
#include "game/lobby/menu/LobbyMapRegion.h"
#include "game/lobby/menu/LobbyRotaryCounter.h"
#include "game/lobby/rooms/LobbyRoomDetail.h"
#include "game/lobby/rooms/LobbyRoomDetailAvatar.h"
#include "game/lobby/rooms/LobbyRoomIdWindows.h"
#include "platform/ui/Text.h"
#include "platform/vr/InputScript.h"
#include "platform/vr/VrService.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"
#include "tests/scenarios/ScenarioPointer.h"

namespace TwoLobbies {

using MatchingState = ZUNT::VR::Morv::LobbyMatchingStateMachine::MatchingState;

/// Steps the player's game until done() holds or `seconds` of game time have passed; done() at the end.
using RunUntil = std::function<bool(const std::function<bool()>& done, double seconds)>;

class Hands {
public:
    Hands(FishingMatchTest::Client& c, RunUntil run) : c(c), run(std::move(run)) {}

    /// The window of that name is in front and has finished coming in.
    bool Front(const std::string& windowName) {
        c.world.MakeCurrent();
        const ZUNT::VR::UIManager* ui = ZUNT::VR::UIManager::Existing();
        return ui && ui->ActiveGroup() && ui->ActiveGroup()->Owner().Name() == windowName && !ui->IsTransitioning();
    }
    /// The lobby's menu: the fishing counter's globe in front, the screen faded in.
    bool InLobbyMenu() {
        c.world.MakeCurrent();
        using namespace ZUNT::VR::Morv;
        if (c.Active() != "Lobby" || !LobbyManager::HasInstance() || !ZUNT::VR::ScreenFader::HasInstance()) return false;
        const LobbyStateMachine* machine = LobbyManager::Instance()->StateMachine();
        return machine && machine->CurrentStateValue() == LobbyStateMachine::LobbyState::FishingMapSelect &&
               !ZUNT::VR::ScreenFader::Instance()->IsFading() && !ZUNT::VR::Fade::Of(c.world).IsEnabled &&
               Front("FishingMapSelect");
    }

    /// Aims at the object and clicks there, stepping until the click has been played.
    ::testing::AssertionResult Click(const Engine::SceneObject& object) {
        ScenarioPointer::StartPointAndClick(c.world, object);
        Platform::VrService& vr = Platform::VrService::Of(c.world);
        if (!run([&] { return !vr.IsScriptRunning(); }, 5.0)) return ::testing::AssertionFailure() << "the click never played";
        if (!vr.ScriptFailure().empty()) return ::testing::AssertionFailure() << vr.ScriptFailure();
        return ::testing::AssertionSuccess();
    }
    /// Clicks the button of that name in the window in front, once the window stands there.
    ::testing::AssertionResult Click(const std::string& windowName, const std::string& button) {
        if (!run([&] { return Front(windowName); }, 10.0)) return ::testing::AssertionFailure() << windowName << " is not in front";
        const Engine::SceneObject* object = ZUNT::VR::UIManager::Existing()->ActiveGroup()->Owner().Find(button);
        if (!object || !object->ActiveInHierarchy())
            return ::testing::AssertionFailure() << windowName << " shows no " << button;
        return Click(*object);
    }
    ::testing::AssertionResult WaitFront(const std::string& windowName, double seconds = 10.0) {
        if (run([&] { return Front(windowName); }, seconds)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << windowName << " never came to the front; " << Whereabouts();
    }

    /// From the lobby's menu: the globe, the stream's marker, and the mode window in front.
    ::testing::AssertionResult OpenStreamModes() {
        if (!run([&] { return InLobbyMenu(); }, 60.0)) return ::testing::AssertionFailure() << "not at the lobby's menu; " << Whereabouts();
        // The globe's pressable volume rides on the hologram.
        run([] { return false; }, 1.0);
        c.world.MakeCurrent();
        const Engine::Transform* globe = UI().fishingMapSelecct->mapSelectColliesionTransform.Get();
        if (!globe || !globe->Owner().ActiveInHierarchy()) return ::testing::AssertionFailure() << "the counter shows no globe";
        if (auto r = Click(globe->Owner()); !r) return r;
        if (auto r = WaitFront("LocationSelect"); !r) return r;
        // The globe turns in; its markers stand still once it has.
        run([] { return false; }, 0.5);
        c.world.MakeCurrent();
        auto* counter = dynamic_cast<ZUNT::VR::Morv::LobbyControlCounter*>(
            ZUNT::VR::Morv::LobbyManager::Instance()->RotaryCounter()->counters[0].Get());
        if (!counter || !counter->lobbyMap || counter->lobbyMap->regionList.empty())
            return ::testing::AssertionFailure() << "the globe shows no region";
        if (auto r = Click(counter->lobbyMap->regionList[0]->regionButton->Owner()); !r) return r;
        return WaitFront("ModeSelect");
    }
    /// On the mode window: the room id's confirmation, its editor, the id typed key by key, OK, OK.
    ::testing::AssertionResult EnterRoomId(const std::string& id) {
        if (auto r = Click("ModeSelect", "RoomIdButton"); !r) return r;
        if (auto r = Click("ConfirmRoomId", "EditButton"); !r) return r;
        if (auto r = WaitFront("EditRoomId"); !r) return r;
        for (char key : id)
            if (auto r = Click("EditRoomId", std::string("Key") + key); !r) return r;
        run([&] { return UI().editRoomId->idText->text == id; }, 1.0);
        const std::string typed = UI().editRoomId->idText->text;
        if (typed != id) return ::testing::AssertionFailure() << "the editor shows " << typed << " for " << id;
        if (auto r = Click("EditRoomId", "OkButton"); !r) return r;
        if (auto r = WaitFront("ConfirmRoomId"); !r) return r;
        c.world.MakeCurrent();
        if (UI().confirmRoomId->idText->text != id)
            return ::testing::AssertionFailure() << "the confirmation shows " << UI().confirmRoomId->idText->text;
        if (auto r = Click("ConfirmRoomId", "OkButton"); !r) return r;
        return WaitFront("ModeSelect");
    }
    /// On the mode window: into a room, until the player waits there in that kind of room on its own stand.
    ::testing::AssertionResult GoMulti(MatchingState wait) {
        if (auto r = Click("ModeSelect", "MultiButton"); !r) return r;
        if (run([&] { return Matching() == wait && Detail().IsShownSelfAvatar() && Front("RoomDetail"); }, 30.0))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the player never waited in its room; " << Whereabouts();
    }

    /// In the match: the cancel button held for the leave dialog, its yes button, and back to the lobby's menu.
    ::testing::AssertionResult LeaveMatch() {
        using ZUNT::VR::Morv::FishingUIManager;
        using PlayerState = ZUNT::VR::Morv::FishingPlayerStateMachine::State;
        auto playerIdle = [&] {
            FishingMatchTest::FishingManager* m = c.Manager();
            return c.FadedIn() && m && m->Self() && m->Self()->StateMachine().CurrentStateValue() == PlayerState::Idle;
        };
        if (!run(playerIdle, 60.0)) return ::testing::AssertionFailure() << "the player never stood idle in the match";
        auto hold = Platform::InputScript::Parse(R"({ "events": [ {"t": 0.05, "action": "hold", "button": "app", "duration": 0.8} ] })",
                                                 "leave", c.world.console);
        Platform::VrService::Of(c.world).PlayScript(hold);
        auto dialog = [&]() -> Engine::SceneObject* {
            c.world.MakeCurrent();
            FishingUIManager* ui = FishingUIManager::HasInstance() ? FishingUIManager::Instance() : nullptr;
            auto* window = ui ? ui->fishingMoveConfirmWindow.Get() : nullptr;
            return window && window->Owner().ActiveInHierarchy() ? window->Owner().Find("SubmitButton") : nullptr;
        };
        if (!run([&] { return dialog() != nullptr; }, 10.0)) return ::testing::AssertionFailure() << "the leave dialog never opened";
        // The dialog pops in before it takes a click.
        run([] { return false; }, 1.0);
        Engine::SceneObject* yes = dialog();
        if (!yes) return ::testing::AssertionFailure() << "the leave dialog closed by itself";
        const Engine::SceneObject* point = yes->Find(ZUNT::VR::UI3DSelectable::POINT_COLLIDER_NAME);
        if (auto r = Click(point ? *point : *yes); !r) return r;
        if (run([&] { return InLobbyMenu(); }, 90.0)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the player never came back to the lobby's menu; " << Whereabouts();
    }

    ZUNT::VR::Morv::LobbyUIManager& UI() {
        c.world.MakeCurrent();
        return *ZUNT::VR::Morv::LobbyUIManager::Instance();
    }
    ZUNT::VR::Morv::LobbyRoomDetail& Detail() { return *UI().roomDetail; }
    std::optional<MatchingState> Matching() {
        c.world.MakeCurrent();
        using ZUNT::VR::Morv::LobbyManager;
        if (c.Active() != "Lobby" || !LobbyManager::HasInstance() || !LobbyManager::Instance()->StateMachine()) return std::nullopt;
        return LobbyManager::Instance()->StateMachine()->fishingAreaSelectState->MatchingStateMachine().CurrentStateValue();
    }

    /// The members standing on this player's room window: the name under each and the parts its avatar wears.
    struct Shown {
        std::string name;
        ZUNT::VR::Morv::AvatarParts parts;
        bool operator==(const Shown&) const = default;
    };
    std::map<int, Shown> MembersShown() {
        std::map<int, Shown> shown;
        c.world.MakeCurrent();
        for (const auto& ref : Detail().playerAvatarList) {
            const ZUNT::VR::Morv::LobbyRoomDetailAvatar* slot = ref.Get();
            if (!slot || slot->IsEmpty() || !slot->IsGenerated() || !slot->Owner().ActiveInHierarchy()) continue;
            const Engine::SceneObject* root = slot->avatarRoot.Get();
            const auto* avatar = root ? root->GetComponentInChildren<ZUNT::VR::Morv::Avatar>() : nullptr;
            if (!avatar || !avatar->Owner().ActiveInHierarchy()) continue;
            shown[slot->Id()] = Shown{slot->nameText->text, avatar->Parts()};
        }
        return shown;
    }

    /// Where the player is, for failure messages.
    std::string Whereabouts() {
        c.world.MakeCurrent();
        std::string text = "scene " + c.Active();
        const ZUNT::VR::UIManager* ui = ZUNT::VR::UIManager::Existing();
        if (ui && ui->ActiveGroup()) text += ", front " + ui->ActiveGroup()->Owner().Name();
        if (auto m = Matching()) text += ", matching " + std::to_string(static_cast<int>(*m));
        text += ", in room " + std::to_string(c.Service().InRoom()) + "\n" + c.ErrorText();
        return text;
    }

    FishingMatchTest::Client& c;
    RunUntil run;
};

inline std::ostream& operator<<(std::ostream& out, const Hands::Shown& shown) {
    return out << shown.name << " wearing cover " << shown.parts.coverId << ", face " << shown.parts.faceBaseId << ", hair "
               << shown.parts.faceHairId;
}

} // namespace TwoLobbies
