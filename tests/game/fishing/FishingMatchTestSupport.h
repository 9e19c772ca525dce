#pragma once

// Fishing matches as the game plays them: worlds with the game's content that
// open the fishing scene alone (offline) or together in one room of the
// in-process hub, as the lobby sends them there (event and room size set,
// seats given, the incoming queue paused), stepped in turn.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/scene/ScreenFader.h"
#include "game/Game.h"
#include "game/fishing/fish/FishingFish.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayer.h"
#include "game/fishing/match/FishingResourceLoader.h"
#include "game/fishing/match/FishingScene.h"
#include "game/guidance/ceremony/FishingCeremonyManager.h"
#include "game/foundation/MorvConstants.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/room/MatchingManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomHub.h"
#include "platform/rooms/RoomService.h"

namespace FishingMatchTest {

using ZUNT::VR::Morv::FishingFish;
using ZUNT::VR::Morv::FishingManager;
using ZUNT::VR::Morv::FishingPlayer;
using ZUNT::VR::Morv::FishingResourceLoader;
using ZUNT::VR::Morv::FishingScene;
using ZUNT::VR::Morv::MatchingManager;

inline constexpr int TUTORIAL_EVENT = 1;
/// A free event for several players: the stream in the morning, two areas.
inline constexpr int MULTI_EVENT = 102;
/// A free event on an afternoon stage.
inline constexpr int AFTERNOON_EVENT = 104;
inline constexpr int COMPETITION_EVENT = 402;

/// One player's game.
struct Client {
    explicit Client(std::uint32_t seed) : world(Options(seed)) {
        ZUNT::VR::Morv::RegisterGameContent(world);
        world.MakeCurrent();
        matching = MatchingManager::Instance();
    }
    static Engine::WorldOptions Options(std::uint32_t seed) {
        Engine::WorldOptions options;
        options.seed = seed;
        return options;
    }

    Platform::RoomService& Service() { return Platform::RoomService::Of(world); }
    /// This world's singleton of T (made current first); null when it has none.
    template <class T>
    T* Get() {
        world.MakeCurrent();
        return T::HasInstance() || world.FindObjectOfType<T>(true) ? T::Instance() : nullptr;
    }
    FishingManager* Manager() { return Get<FishingManager>(); }
    FishingScene* Scene() { return Get<FishingScene>(); }
    std::string Active() const { return world.ActiveScene() ? world.ActiveScene()->name : std::string(); }
    /// The fishing scene is loaded (its stage, added to it, is the active scene).
    bool InFishingScene() const { return world.GetSceneByName("Fishing") != nullptr; }
    /// The fishing scene's overlay has started to lift (its dark opening is over).
    bool FadingIn() {
        auto* fader = Get<ZUNT::VR::ScreenFader>();
        return InFishingScene() && fader && (fader->IsFading() || !ZUNT::VR::Fade::Of(world).IsEnabled);
    }
    /// The first fade-in of the fishing scene has ended: the overlay is no longer drawn.
    bool FadedIn() {
        auto* fader = Get<ZUNT::VR::ScreenFader>();
        return InFishingScene() && fader && !fader->IsFading() && !ZUNT::VR::Fade::Of(world).IsEnabled;
    }
    /// The seats of this client's players, by owner id.
    std::vector<std::pair<int, int>> Seats() {
        std::vector<std::pair<int, int>> seats;
        if (FishingManager* m = Manager())
            for (FishingPlayer* p : m->GetPlayerList()) seats.emplace_back(p->Id(), p->Index());
        return seats;
    }
    /// The fish on this client: view id and species.
    std::vector<std::pair<int, int>> Fish() {
        std::vector<std::pair<int, int>> fish;
        if (FishingManager* m = Manager())
            for (FishingFish* f : m->GetFishList()) fish.emplace_back(f->ViewId(), f->Info() ? f->Info()->fishId : 0);
        return fish;
    }
    int Errors(std::string_view fragment = {}) const { return capture.Count(Engine::LogSeverity::Error, fragment); }
    /// Every error logged, one per line (for failure messages).
    std::string ErrorText() const {
        std::string text;
        for (const auto& line : capture.Lines())
            if (line.severity == Engine::LogSeverity::Error) text += line.text + "\n";
        return text;
    }
    int Warnings(std::string_view fragment = {}) const { return capture.Count(Engine::LogSeverity::Warning, fragment); }

    Engine::World world;
    Engine::ConsoleCapture capture{world.console};
    MatchingManager* matching;
    /// Not stepped: a client that has stopped getting frames (a stalled device).
    bool stalled = false;
};

/// Clients stepped in turn, alone or in one room of the hub.
class MatchFixture : public ::testing::Test {
protected:
    MatchFixture() {
        hub.Server().console.echo = false;
        backend = hub.Backend();
    }

    Client& Add() {
        clients.push_back(std::make_unique<Client>(static_cast<std::uint32_t>(clients.size() + 1)));
        clients.back()->Service().SetOnlineBackend(backend);
        return *clients.back();
    }
    void Step(int frames = 1) {
        for (int f = 0; f < frames; ++f) {
            if (pump) pump();
            for (auto& c : clients)
                if (!c->stalled) c->world.Step();
        }
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int f = 0; f < maxFrames; ++f) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    bool AllFadedIn() {
        for (auto& c : clients)
            if (!c->FadedIn()) return false;
        return true;
    }

    /// count clients in one hub room, seats 0, 1, ... in joining order (the lobby's "FishingIndex").
    void FormRoom(int count) {
        for (int i = 0; i < count; ++i) {
            Client& c = Add();
            c.world.MakeCurrent();
            c.matching->SetPlayerCustomProperty(ZUNT::VR::Morv::MorvConstants::PLAYER_CUSTOMPROPERTY_FISHING_INDEX_KEY,
                                                Platform::RoomValue(i));
            c.matching->Connect();
        }
        ASSERT_TRUE(RunUntil([&] {
            for (auto& c : clients)
                if (!c->Service().InLobby()) return false;
            return true;
        }));
        clients[0]->world.MakeCurrent();
        clients[0]->matching->CreateRoom("Room");
        ASSERT_TRUE(RunUntil([&] { return clients[0]->Service().InRoom(); }));
        for (size_t i = 1; i < clients.size(); ++i) {
            clients[i]->Service().JoinRoom("Room");
            ASSERT_TRUE(RunUntil([&] { return clients[i]->Service().InRoom(); }));
        }
        ASSERT_TRUE(RunUntil([&] {
            for (auto& c : clients)
                if (c->Service().CurrentRoom()->PlayerCount() != count) return false;
            return true;
        }));
    }

    /// Every client goes to the fishing scene as the lobby sends it: event and room size set, queue paused.
    void OpenMatch(int eventId) {
        for (auto& c : clients) OpenMatch(*c, eventId);
    }
    void OpenMatch(Client& c, int eventId) {
        // The scene's objects register with the current world's services: this client's.
        c.world.MakeCurrent();
        auto& statics = FishingResourceLoader::Statics::Of(c.world);
        statics.eventId = eventId;
        statics.maxMember = c.Service().InRoom() ? c.Service().CurrentRoom()->PlayerCount() : 1;
        if (c.Service().InRoom()) c.Service().SetMessageQueueRunning(false);
        c.world.LoadScene("Fishing");
    }

    /// The event lasts that many seconds on every client, as the master data would give it everywhere.
    void SetEventTime(int seconds) {
        for (auto& c : clients) {
            c->world.MakeCurrent();
            FishingResourceLoader* loader = FishingResourceLoader::Instance();
            auto event = std::make_shared<ZUNT::VR::Morv::MasterEvent>(*loader->masterEvent);
            event->time = seconds;
            loader->masterEvent = event;
        }
    }

    /// Shorter pauses between the ceremony's panels on every client; the panels keep their own timing.
    void ShortenCeremonyPauses() {
        for (auto& c : clients) {
            auto* ceremony = c->Get<ZUNT::VR::Morv::FishingCeremonyManager>();
            if (!ceremony) continue;
            ceremony->waitForShowScoreWindow = 1.0f;
            ceremony->waitForHideScoreWindow = 1.0f;
            ceremony->waitForHideCompetitionMedal = 3.0f;
            ceremony->waitForHidePossessionMedal = 1.0f;
            ceremony->waitForHidePossessionPrize = 1.0f;
            ceremony->waitForFinish = 1.0f;
        }
    }

    Platform::RoomHub hub;
    /// Where the clients connect: the hub unless a fixture sets another before adding clients.
    Platform::RoomTransportFactory backend;
    /// Run before each round of frames (a network backend settles its traffic).
    std::function<void()> pump;
    std::vector<std::unique_ptr<Client>> clients;
};

} // namespace FishingMatchTest
