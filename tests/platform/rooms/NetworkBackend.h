#pragma once

// The network backend as the conformance suite runs it (see RoomBackends.h):
// every client a real connection to the room server, a round of frames starting
// only once everything sent so far has been carried out and has arrived, so
// the suite's waits count frames as on the hub.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/rooms/NetworkRoomBackend.h"
#include "tests/platform/rooms/RoomServerProcess.h"

namespace RoomTest {

/// The shared server's settings; a failure names why there is no server.
inline Platform::NetworkRoomSettings SharedServerSettings() {
    std::string error;
    Platform::NetworkRoomSettings settings;
    settings.port = SharedRoomServerPort(error);
    if (settings.port == 0) ADD_FAILURE() << "No room server: " << error;
    return settings;
}

/// Connections whose game version carries a suffix of their own: clients meet
/// only clients of the same version, so tests running side by side against one
/// server never see one another's rooms.
class VersionedTransport : public Platform::RoomTransport {
public:
    VersionedTransport(std::unique_ptr<Platform::RoomTransport> inner, std::string suffix)
        : inner(std::move(inner)), suffix(std::move(suffix)) {}
    void Open(const Platform::ConnectionSettings& settings) override {
        Platform::ConnectionSettings own = settings;
        own.gameVersion += suffix;
        inner->Open(own);
    }
    void Send(const Platform::RoomValue& request) override { inner->Send(request); }
    void Receive(std::vector<Platform::RoomValue>& out) override { inner->Receive(out); }
    void Close() override { inner->Close(); }

private:
    std::unique_ptr<Platform::RoomTransport> inner;
    std::string suffix;
};

inline std::string UniqueVersionSuffix() {
    static std::atomic<int> next{1};
    return "/" + std::to_string(getpid()) + "-" + std::to_string(next++);
}

struct NetworkBackend {
    static constexpr const char* NAME = "Network";
    static constexpr int MAX_FRAMES = 120;
    static constexpr int SETTLE_FRAMES = 2;
    Platform::NetworkRoomBackend network{SharedServerSettings()};
    std::string suffix = UniqueVersionSuffix();

    Platform::RoomTransportFactory Factory() {
        return [inner = network.Backend(), suffix = suffix]() -> std::unique_ptr<Platform::RoomTransport> {
            return std::make_unique<VersionedTransport>(inner(), suffix);
        };
    }
    void Pump() { EXPECT_TRUE(network.Settle()) << "the room server did not answer in time"; }
};

/// The network backend against a service of three processes sharing Redis: each
/// new client reaches the next process in turn, and is sent on to whichever holds
/// its room. Lobby lists hear of rooms of other processes through Redis, a moment
/// after the process that holds the room answered; a round with traffic waits
/// that moment out.
struct ClusterBackend {
    static constexpr const char* NAME = "Cluster";
    static constexpr int MAX_FRAMES = 120;
    static constexpr int SETTLE_FRAMES = 2;
    std::vector<std::unique_ptr<Platform::NetworkRoomBackend>> processes = Processes();
    std::string suffix = UniqueVersionSuffix();
    std::size_t next = 0;
    std::uint64_t traffic = 0;

    static std::vector<std::unique_ptr<Platform::NetworkRoomBackend>> Processes() {
        std::string error;
        std::vector<std::unique_ptr<Platform::NetworkRoomBackend>> out;
        for (std::uint16_t port : SharedRoomClusterPorts(error)) {
            Platform::NetworkRoomSettings settings;
            settings.port = port;
            out.push_back(std::make_unique<Platform::NetworkRoomBackend>(settings));
        }
        if (out.empty()) ADD_FAILURE() << "No room service of several processes: " << error;
        return out;
    }

    Platform::RoomTransportFactory Factory() {
        if (processes.empty()) return {};
        Platform::NetworkRoomBackend& at = *processes[next++ % processes.size()];
        return [inner = at.Backend(), suffix = suffix]() -> std::unique_ptr<Platform::RoomTransport> {
            return std::make_unique<VersionedTransport>(inner(), suffix);
        };
    }
    void Pump() {
        std::uint64_t now = 0;
        for (auto& p : processes) {
            EXPECT_TRUE(p->Settle()) << "the room service did not answer in time";
            now += p->MessagesSent() + p->MessagesReceived();
        }
        if (now != traffic) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        traffic = now;
    }
};

} // namespace RoomTest
