#pragma once

// The backends the conformance suite runs on. A backend type gives:
//   Platform::RoomTransportFactory Factory();   the online backend for each client
//   void Pump();                                called once per round of frames
//   static constexpr int MAX_FRAMES;           how long a wait may take
//   static constexpr int SETTLE_FRAMES;        rounds after which everything sent has arrived
//   static constexpr const char* NAME;
// and may hold whatever it needs (a hub, a server process).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/rooms/RoomHub.h"
#include "tests/platform/rooms/RoomTestSupport.h"

namespace RoomTest {

/// Every world of the process in one in-process hub.
struct HubBackend {
    static constexpr const char* NAME = "Hub";
    static constexpr int MAX_FRAMES = 120;
    static constexpr int SETTLE_FRAMES = 2;
    Platform::RoomHub hub;

    // The clients report every refusal themselves; the tests read those.
    HubBackend() { hub.Server().console.echo = false; }

    Platform::RoomTransportFactory Factory() { return hub.Backend(); }
    void Pump() {}
};

/// A room of clients on one backend, stepped in turn.
template <class Backend>
class RoomFixture : public ::testing::Test {
protected:
    Backend backend;
    std::vector<std::unique_ptr<Client>> clients;

    /// A new client world with the backend set, not connected.
    Client& AddClient() {
        auto c = std::make_unique<Client>(static_cast<std::uint32_t>(clients.size() + 1));
        c->Service().SetOnlineBackend(backend.Factory());
        clients.push_back(std::move(c));
        return *clients.back();
    }
    /// A new client, connected and in the lobby.
    Client& Connected() {
        Client& c = AddClient();
        c.Service().Connect(Platform::ConnectionSettings{GAME_VERSION, ""});
        EXPECT_TRUE(RunUntil([&c] { return c.Service().InLobby(); })) << "client did not reach the lobby";
        return c;
    }
    /// count connected clients, all in the room "R" created by the first (actor ids 1, 2, ...).
    std::vector<Client*> Room(int count, Platform::RoomOptions options = {}) {
        std::vector<Client*> members;
        for (int i = 0; i < count; ++i) members.push_back(&Connected());
        members[0]->Service().CreateRoom("R", options);
        EXPECT_TRUE(RunUntil([&] { return members[0]->Service().InRoom(); }));
        for (int i = 1; i < count; ++i) {
            members[i]->Service().JoinRoom("R");
            EXPECT_TRUE(RunUntil([&] { return members[i]->Service().InRoom(); }));
        }
        EXPECT_TRUE(RunUntil([&] {
            for (Client* m : members)
                if (m->Service().CurrentRoom()->PlayerCount() != count) return false;
            return true;
        }));
        return members;
    }

    /// One frame of every world, in order.
    void Step(int frames = 1) {
        for (int f = 0; f < frames; ++f) {
            backend.Pump();
            for (auto& c : clients) c->world.Step();
        }
    }
    /// Steps until done holds; false when it never did.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = Backend::MAX_FRAMES) {
        for (int f = 0; f < maxFrames; ++f) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    /// Enough rounds for everything sent so far to arrive everywhere.
    void Settle() { Step(Backend::SETTLE_FRAMES); }
};

struct BackendNames {
    template <class T>
    static std::string GetName(int) {
        return T::NAME;
    }
};

} // namespace RoomTest
