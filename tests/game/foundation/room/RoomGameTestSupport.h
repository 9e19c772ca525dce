#pragma once

// The game's room code over the room service: a transport whose service the
// test scripts (to set up exactly the room state a case needs), and player
// worlds that meet on the in-process hub with their MatchingManager.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/room/MatchingManager.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomHub.h"
#include "platform/rooms/RoomProtocol.h"
#include "platform/rooms/RoomService.h"
#include "platform/rooms/RoomTransport.h"

namespace RoomGameTest {

using Platform::RoomValue;
namespace RP = Platform::RoomProtocol;

/// A room service played by the test: it records what the client sends and
/// delivers the notices the test pushes.
struct ScriptedService {
    std::vector<RoomValue> sent;
    std::vector<Platform::ConnectionSettings> opened;
    std::deque<RoomValue> pending;

    void Push(RoomValue notice) { pending.push_back(std::move(notice)); }
    /// The requests of that type sent so far.
    std::vector<RoomValue> Sent(std::string_view type) const {
        std::vector<RoomValue> out;
        for (const RoomValue& m : sent)
            if (RP::TypeOf(m) == type) out.push_back(m);
        return out;
    }
    /// A room as the service would announce it: the local member has actor `self`.
    static RoomValue JoinedRoom(int self, std::vector<int> actors, int master, bool created = false) {
        RoomValue members = RoomValue::array();
        for (int a : actors)
            members.push_back(RoomValue{{"actor", a}, {"name", "m" + std::to_string(a)}, {"userId", "user-" + std::to_string(a)},
                                        {"properties", RoomValue::object()}});
        return RoomValue{{"type", RP::JOINED_ROOM},
                         {"created", created},
                         {"actor", self},
                         {"room", {{"name", "Scripted"}, {"isOpen", true}, {"isVisible", true}, {"maxPlayers", 6}, {"master", master}}},
                         {"members", members}};
    }

    Platform::RoomTransportFactory Factory() {
        return [this]() -> std::unique_ptr<Platform::RoomTransport> { return std::make_unique<Transport>(this); };
    }

private:
    struct Transport : Platform::RoomTransport {
        explicit Transport(ScriptedService* s) : service(s) {}
        void Open(const Platform::ConnectionSettings& settings) override { service->opened.push_back(settings); }
        void Send(const RoomValue& request) override { service->sent.push_back(request); }
        void Receive(std::vector<Platform::RoomNotice>& out) override {
            while (!service->pending.empty()) {
                out.push_back(std::make_shared<const RoomValue>(std::move(service->pending.front())));
                service->pending.pop_front();
            }
        }
        void Close() override {}
        ScriptedService* service;
    };
};

/// One player's world with its MatchingManager.
struct Player {
    explicit Player(std::uint32_t seed) : world(Options(seed)) {
        world.MakeCurrent();
        matching = ZUNT::VR::Morv::MatchingManager::Instance();
    }
    static Engine::WorldOptions Options(std::uint32_t seed) {
        Engine::WorldOptions options;
        options.seed = seed;
        return options;
    }
    Platform::RoomService& Service() { return Platform::RoomService::Of(world); }
    /// Makes this world current, for the singletons and the logger, and hands back its manager.
    ZUNT::VR::Morv::MatchingManager& Matching() {
        world.MakeCurrent();
        return *matching;
    }

    Engine::World world;
    ZUNT::VR::Morv::MatchingManager* matching;
};

/// Players who meet on one hub, stepped in turn.
struct HubRoom {
    Platform::RoomHub hub;
    std::vector<std::unique_ptr<Player>> players;

    HubRoom() { hub.Server().console.echo = false; }
    Player& Add() {
        players.push_back(std::make_unique<Player>(static_cast<std::uint32_t>(players.size() + 1)));
        players.back()->Service().SetOnlineBackend(hub.Backend());
        return *players.back();
    }
    void Step(int frames = 1) {
        for (int f = 0; f < frames; ++f)
            for (auto& p : players) p->world.Step();
    }
    template <class Done>
    bool RunUntil(Done done, int maxFrames = 120) {
        for (int f = 0; f < maxFrames && !done(); ++f) Step();
        return done();
    }
    /// count players connected through their MatchingManager and in one room, the first its master.
    bool Form(int count) {
        for (int i = 0; i < count; ++i) Add().Matching().Connect();
        if (!RunUntil([&] {
                for (auto& p : players)
                    if (!p->Service().InLobby()) return false;
                return true;
            }))
            return false;
        players[0]->Matching().CreateRoom("Room");
        if (!RunUntil([&] { return players[0]->Service().InRoom(); })) return false;
        for (int i = 1; i < count; ++i) {
            players[i]->Service().JoinRoom("Room");
            if (!RunUntil([&] { return players[i]->Service().InRoom(); })) return false;
        }
        return RunUntil([&] {
            for (auto& p : players)
                if (p->Service().CurrentRoom()->PlayerCount() != count) return false;
            return true;
        });
    }
};

} // namespace RoomGameTest
