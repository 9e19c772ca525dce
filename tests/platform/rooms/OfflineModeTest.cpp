// The offline mode: the client is its own service, alone in its rooms.

#include <gtest/gtest.h>

#include "platform/engine/Console.h"
#include "tests/platform/rooms/RoomTestSupport.h"

using namespace RoomTest;
using Platform::RoomValue;
using Platform::RpcRecipients;

namespace {

struct OfflineMode : ::testing::Test {
    Client client{1};
    Platform::RoomService& service = client.Service();

    void InDebugRoom() {
        service.SetOfflineMode(true);
        service.CreateRoom("Debug", {});
        for (int f = 0; f < 3 && !service.InRoom(); ++f) client.world.Step();
        ASSERT_TRUE(service.InRoom());
    }
};

TEST_F(OfflineMode, CountsAsConnectedAtOnceAndJoinsNoLobby) {
    service.SetOfflineMode(true);
    EXPECT_TRUE(service.IsConnected());
    client.world.RunFrames(3);
    const std::vector<std::string> expected = {"ConnectedToService", "ConnectedToMaster"};
    EXPECT_EQ(client.reports.lines, expected);
    EXPECT_FALSE(service.InLobby());
}

TEST_F(OfflineMode, ARoomIsMadeWithTheLocalMemberAloneAsMaster) {
    service.SetOfflineMode(true);
    service.CreateRoom("Debug", {});
    EXPECT_FALSE(service.InRoom()) << "the room exists from the next frame";
    client.world.Step();
    ASSERT_TRUE(service.InRoom());
    EXPECT_EQ(service.CurrentRoom()->name, "Debug");
    EXPECT_EQ(service.CurrentRoom()->PlayerCount(), 1);
    EXPECT_EQ(service.LocalActorId(), 1);
    EXPECT_TRUE(service.IsMasterClient());
    EXPECT_TRUE(client.reports.Has("CreatedRoom"));
    EXPECT_TRUE(client.reports.Has("JoinedRoom"));
}

TEST_F(OfflineMode, CallsToAllAndToTheMasterClientRunHereAndOthersReachNobody) {
    InDebugRoom();
    Probe* probe = client.Spawn();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->View().IsMine());
    probe->View().RPC(PROBE_CALL, RpcRecipients::All, RoomValue::array({1}));
    probe->View().RPC(PROBE_CALL, RpcRecipients::MasterClient, RoomValue::array({2}));
    probe->View().RPC(PROBE_CALL, RpcRecipients::Others, RoomValue::array({3}));
    EXPECT_EQ(probe->Values(), (std::vector<int>{1, 2}));
    client.world.RunFrames(3);
    EXPECT_EQ(probe->Values(), (std::vector<int>{1, 2})) << "nothing comes back later";
}

TEST_F(OfflineMode, DisconnectEndsItLeavingTheRoomAndItsObjects) {
    InDebugRoom();
    Engine::Ref<Engine::SceneObject> object(client.Spawn()->GetSceneObject());
    client.reports.Clear();
    service.Disconnect();
    EXPECT_FALSE(service.IsConnected());
    EXPECT_FALSE(service.IsOfflineMode());
    client.world.Step();
    const std::vector<std::string> expected = {"LeftRoom", "Disconnected"};
    EXPECT_EQ(client.reports.lines, expected);
    EXPECT_FALSE(object);
}

TEST_F(OfflineMode, SwitchingItOffLeavesTheRoomWithoutADisconnection) {
    InDebugRoom();
    client.reports.Clear();
    service.SetOfflineMode(false);
    EXPECT_FALSE(service.IsConnected());
    client.world.Step();
    EXPECT_EQ(client.reports.lines, std::vector<std::string>{"LeftRoom"});
}

TEST_F(OfflineMode, OutsideAnyRoomCallsThatIncludeTheSenderRunHere) {
    service.SetOfflineMode(true);
    client.world.resources.RegisterTemplate("Test/Loose", [](Engine::World& w) {
        Engine::SceneObject* o = w.CreateObject("Loose");
        o->AddComponent<Platform::NetworkObjectView>();
        o->AddComponent<Probe>();
        return o;
    });
    Probe* loose = client.world.Instantiate("Test/Loose")->GetComponent<Probe>();
    EXPECT_TRUE(loose->View().IsMine());
    loose->View().RPC(PROBE_CALL, RpcRecipients::All, RoomValue::array({4}));
    EXPECT_EQ(loose->Values(), std::vector<int>{4});
}

TEST(RoomServiceWithoutBackend, ConnectingFailsWithTheCause) {
    Client client(1);
    client.Service().Connect({GAME_VERSION, ""});
    client.world.Step();
    EXPECT_EQ(client.reports.lines, std::vector<std::string>{"FailedToConnect NoBackend"});
    EXPECT_FALSE(client.Service().IsConnected());
}

TEST(RoomServiceWithoutBackend, RoomRequestsWhileDisconnectedFailLater) {
    Client client(1);
    client.Service().CreateRoom("R", {});
    client.Service().JoinRoom("R");
    client.Service().JoinRandomRoom(RoomValue::object(), 6);
    EXPECT_TRUE(client.reports.lines.empty()) << "never inside the request";
    client.world.Step();
    const std::vector<std::string> expected = {"CreateRoomFailed 1", "JoinRoomFailed 1", "RandomJoinFailed 1"};
    EXPECT_EQ(client.reports.lines, expected);
    // Nothing is sent, and nothing is created, while not in a room.
    Engine::ConsoleCapture errors(client.world.console);
    EXPECT_EQ(client.Spawn(), nullptr);
    EXPECT_EQ(errors.Count(Engine::LogSeverity::Error, "not in a room"), 1);
}

} // namespace
