#pragma once

// Lobby worlds meeting on the in-process room hub: each has the lobby
// manager's object with its scene view and a matching machine fed with that
// world's matching events and frames, the way the area selection feeds it.

#include <memory>
#include <optional>
#include <vector>

#include "game/fishing/match/FishingResourceLoader.h"
#include "game/foundation/room/MatchingManager.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/matching/LobbyMatchingStateMachine.h"
#include "platform/engine/Console.h"
#include "platform/rooms/NetworkObjectView.h"
#include "tests/game/foundation/room/RoomGameTestSupport.h"

namespace LobbyMatchingTest {

using ZUNT::VR::Morv::LobbyMatchingStateMachine;
using MatchingState = LobbyMatchingStateMachine::MatchingState;

/// The machine with the room detail's being in front under the test's control.
struct Machine : LobbyMatchingStateMachine {
    Machine()
        : LobbyMatchingStateMachine([this] { ++finished; }, [this] { ++ended; }, [this](int id) { errors.push_back(id); }) {}
    bool IsRoomDetailActive() const override { return roomDetailActive; }
    void Hear(ZUNT::VR::Morv::MatchingEvent e, const ZUNT::VR::Morv::MatchingEventParameters& p) {
        if (!(deafToStart && e == ZUNT::VR::Morv::MatchingEvent::START_ROOM)) OnNotifyMatchingEvent(e, p);
    }
    void SendRoomEvent(ZUNT::VR::Morv::RoomCommand command) const override {
        starts += command == ZUNT::VR::Morv::RoomCommand::CMD_START;
        LobbyMatchingStateMachine::SendRoomEvent(command);
    }
    /// The start never arrives here, so a master keeps repeating it.
    bool deafToStart = false;
    mutable int starts = 0;

    bool roomDetailActive = true;
    int finished = 0;
    int ended = 0;
    std::vector<int> errors;
};

/// One lobby world of the room.
struct Lobby {
    RoomGameTest::Player* player = nullptr;
    ZUNT::VR::Morv::LobbyManager* manager = nullptr;
    std::unique_ptr<Machine> machine;
    std::unique_ptr<Engine::ConsoleCapture> capture;

    ZUNT::VR::Morv::MatchingManager& Matching() { return player->Matching(); }
    std::optional<MatchingState> State() {
        player->world.MakeCurrent();
        return machine->CurrentStateValue();
    }
    float Elapsed() const { return manager->elapsedStartWaitSeconds; }
};

/// Worlds added one by one, each choosing event `eventId` with room id `roomId`.
class Room {
public:
    static constexpr int MULTI_EVENT_ID = 102;
    static constexpr int COMPETITION_EVENT_ID = 401;

    Lobby& Add(int eventId = MULTI_EVENT_ID, const std::string& roomId = "") {
        RoomGameTest::Player& player = hub.Add();
        player.world.MakeCurrent();
        auto lobby = std::make_unique<Lobby>();
        lobby->player = &player;
        lobby->capture = std::make_unique<Engine::ConsoleCapture>(player.world.console);
        Engine::SceneObject* object = player.world.CreateObject("LobbyManager");
        object->SetActive(false);
        auto* view = object->AddComponent<Platform::NetworkObjectView>();
        view->sceneViewId = ZUNT::VR::Morv::LobbyManager::SCENE_VIEW_ID;
        lobby->manager = object->AddComponent<ZUNT::VR::Morv::LobbyManager>();
        lobby->manager->networkView = view;
        object->SetActive(true);
        ZUNT::VR::Morv::FishingResourceLoader::Statics::Of(player.world).eventId = eventId;
        ZUNT::VR::Morv::UserDataManager::Instance()->Player().SetRoomId(roomId);
        lobby->machine = std::make_unique<Machine>();
        Machine* machine = lobby->machine.get();
        player.matching->RegisterOnNotifyMatchingEvent({machine, &Machine::Hear});
        lobbies.push_back(std::move(lobby));
        return *lobbies.back();
    }
    /// Every world steps a frame, then its machine ticks.
    void Step(int frames = 1) {
        for (int f = 0; f < frames; ++f)
            for (auto& lobby : lobbies) {
                lobby->player->world.Step();
                lobby->player->world.MakeCurrent();
                lobby->machine->Tick();
            }
    }
    template <class Done>
    bool RunUntil(Done done, int maxFrames = 600) {
        for (int f = 0; f < maxFrames && !done(); ++f) Step();
        return done();
    }
    /// The lobby starts its search.
    void Search(Lobby& lobby) {
        lobby.player->world.MakeCurrent();
        lobby.machine->ChangeState(MatchingState::Idle);
        lobby.machine->ChangeState(MatchingState::Connect);
    }
    bool AllIn(MatchingState state, std::size_t from = 0) {
        for (std::size_t i = from; i < lobbies.size(); ++i)
            if (lobbies[i]->State() != state) return false;
        return true;
    }
    /// Each lobby searches after the previous has reached a wait in the room.
    bool SearchOneByOne(MatchingState wait) {
        for (auto& lobby : lobbies) {
            Search(*lobby);
            // The last of a full room may already be past the wait when it is looked at.
            if (!RunUntil([&] { return lobby->State() == wait || lobby->machine->finished > 0 || lobby->State() == MatchingState::Deciding; }))
                return false;
        }
        return true;
    }

    RoomGameTest::HubRoom hub;
    std::vector<std::unique_ptr<Lobby>> lobbies;
};

} // namespace LobbyMatchingTest
