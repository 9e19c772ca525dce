/*
 * Checks how networked objects send calls, reject bad arguments, are named, receive creation data
 * and change owner. A small test kind stores whatever its handlers and its creation deliver, so a
 * test can compare the exact values that arrived. Some cases run in one world, unconnected or in
 * an offline room; the others join several clients on a hub and step them until messages have
 * travelled. Templates must be registered in each world beforehand, since each client builds its
 * own copy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/room/MatchingManager.h"
#include "game/foundation/room/NetworkPlayer.h"
#include "game/foundation/room/NetworkedObject.h"
#include "platform/engine/Console.h"
#include "tests/game/foundation/room/RoomGameTestSupport.h"

using namespace ZUNT::VR::Morv;
using namespace RoomGameTest;
using Platform::RoomValueType;
using Platform::RpcRecipients;

namespace {

/// A networked kind with the game's convention: "RPC_TestEvent" [command, args...].
class TestKind : public NetworkedObject {
public:
    // The numbers are sent as the first parameter and must match the command table registered in
    // OnCreate.
    enum class Command { Ping = 0, Cast = 1 };
    std::vector<RoomValue> received;
    std::vector<RoomValue> creationData;

    // Puts the command first and appends the arguments one by one instead of nesting them: Cast
    // with [2.5] is sent as [1, 2.5], the flat form the signature checks.
    void SendEvent(Command command, RoomValue arguments = RoomValue::array()) {
        RoomValue parameters = RoomValue::array({static_cast<int>(command)});
        for (const RoomValue& a : arguments) parameters.push_back(a);
        RPC("RPC_TestEvent", RpcRecipients::All, std::move(parameters));
    }
    void OnNetworkInstantiate(const Platform::RoomMessageInfo& info) override {
        NetworkedObject::OnNetworkInstantiate(info);
        // Appended, not assigned, so the list also shows how often creation was announced to this
        // copy.
        creationData.push_back(View()->InstantiationData());
    }

protected:
    void OnCreate() override {
        NetworkedObject::OnCreate();
        // Command 0 takes no arguments and command 1 takes one float. Both handlers append to the
        // same list, which keeps the order of arrival across the two calls.
        RegisterRpc("RPC_TestEvent", Platform::RpcSignature::Commands({{0, {}}, {1, {RoomValueType::Float}}}),
                    [this](const RoomValue& p, const Platform::RoomMessageInfo&) { received.push_back(p); });
        RegisterRpc("RPC_Empty", Platform::RpcSignature::Fixed({}),
                    [this](const RoomValue& p, const Platform::RoomMessageInfo&) { received.push_back(p); });
    }
};

// CreateNetworkPlayer is given only the last part of these paths, such as "TestKind", so the
// "Prefabs/Player/" prefix has to stay.
void RegisterTemplates(Engine::World& world) {
    world.resources.RegisterTemplate("Prefabs/Player/TestKind", [](Engine::World& w) {
        Engine::SceneObject* o = w.CreateObject("TestKind");
        o->AddComponent<TestKind>();
        return o;
    });
    world.resources.RegisterTemplate("Prefabs/Player/NetworkPlayer", [](Engine::World& w) {
        Engine::SceneObject* o = w.CreateObject("Player");
        o->AddComponent<NetworkPlayer>();
        return o;
    });
}

TEST(NetworkedObject, NothingIsSentOrLoggedWhileNotConnected) {
    Player player(1);
    RegisterTemplates(player.world);
    auto* kind = player.world.Instantiate("Prefabs/Player/TestKind")->GetComponent<TestKind>();
    // Starts after the object is created, so only lines logged by the send and the step count.
    Engine::ConsoleCapture log(player.world.console);
    kind->SendEvent(TestKind::Command::Ping);
    player.world.Step();
    EXPECT_TRUE(kind->received.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(NetworkedObject, OfflineCallsToAllAndToTheMasterClientRunOnTheLocalCopy) {
    Player player(1);
    RegisterTemplates(player.world);
    MatchingManager& matching = player.Matching();
    matching.EnableOfflineMode();
    matching.CreateRoom("Debug");
    // Gives the offline room time to come up before an object is created in it.
    player.world.RunFrames(2);
    auto* kind = matching.CreateNetworkPlayer("TestKind")->GetComponent<TestKind>();
    ASSERT_NE(kind, nullptr);
    EXPECT_TRUE(kind->IsMine());
    EXPECT_EQ(kind->OwnerId(), 1);
    kind->SendEvent(TestKind::Command::Cast, RoomValue::array({2.5f}));
    // The only player in an offline room is also its master client, so this call lands on the same
    // copy.
    kind->RPC("RPC_TestEvent", RpcRecipients::MasterClient, RoomValue::array({0}));
    kind->RPC("RPC_Empty", RpcRecipients::All, RoomValue::array());
    // No frame has run since the calls, so they were handled inside RPC itself, in the order they
    // were made.
    ASSERT_EQ(kind->received.size(), 3u);
    EXPECT_EQ(kind->received[0], RoomValue::array({1, 2.5f}));
    EXPECT_EQ(kind->received[1], RoomValue::array({0}));
    EXPECT_EQ(kind->received[2], RoomValue::array()) << "an empty array is sent as is";
    player.world.RunFrames(3);
    EXPECT_EQ(kind->received.size(), 3u) << "and nothing comes back";
}

TEST(NetworkedObject, ACommandWithTheWrongArgumentsNeverReachesTheHandler) {
    Player player(1);
    RegisterTemplates(player.world);
    player.Matching().EnableOfflineMode();
    player.Matching().CreateRoom("Debug");
    player.world.RunFrames(2);
    auto* kind = player.Matching().CreateNetworkPlayer("TestKind")->GetComponent<TestKind>();
    Engine::ConsoleCapture errors(player.world.console);
    // The command exists, but a string stands where its float belongs. The next call uses 7, which
    // is not in the command table. Each is dropped with one error naming the sender, member 1.
    kind->RPC("RPC_TestEvent", RpcRecipients::All, RoomValue::array({1, "far"}));
    kind->RPC("RPC_TestEvent", RpcRecipients::All, RoomValue::array({7}));
    EXPECT_TRUE(kind->received.empty());
    EXPECT_EQ(errors.Count(Engine::LogSeverity::Error, "Dropped remote call RPC_TestEvent from member 1"), 2);
}

TEST(NetworkedObject, PlayersAreNamedSelfOnTheirOwnersClientAndOtherElsewhere) {
    HubRoom room;
    ASSERT_TRUE(room.Form(2));
    for (auto& p : room.players) RegisterTemplates(p->world);
    Engine::SceneObject* mine = room.players[1]->Matching().CreateNetworkPlayer("NetworkPlayer");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->Name(), "NetworkPlayer_Self") << "named before the creation returns";
    // The view id is the same on each client, which is how the other client's copy is found below.
    const int viewId = mine->GetComponent<NetworkPlayer>()->ViewId();
    room.Step(3);
    Platform::NetworkObjectView* copy = room.players[0]->Service().FindView(viewId);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Owner().Name(), "NetworkPlayer_Other");
}

TEST(NetworkedObject, CreationDataIsTheSameOnEveryClientAndOwnersGrantRequests) {
    HubRoom room;
    ASSERT_TRUE(room.Form(3));
    for (auto& p : room.players) RegisterTemplates(p->world);
    // Mixes integers, floats and a string, so a change of any of these on the way would fail the
    // comparison.
    const RoomValue data = RoomValue::array({101, 0.25f, 0.5f, "river", 1.2f});
    room.players[0]->world.MakeCurrent();
    Engine::SceneObject* fish = room.players[0]->Service().InstantiateRoomObject(
        "Prefabs/Player/TestKind", Engine::Vector3(0.0f), Engine::IdentityRotation(), 0, data);
    const int viewId = fish->GetComponent<TestKind>()->ViewId();
    room.Step(3);
    for (auto& p : room.players) {
        auto* copy = p->Service().FindView(viewId)->GetComponent<TestKind>();
        // Comparing with a list of one element checks two things: the data arrived unchanged, and
        // creation was announced exactly once on each client.
        EXPECT_EQ(copy->creationData, std::vector<RoomValue>{data});
    }

    auto* wanted = room.players[2]->Service().FindView(viewId)->GetComponent<TestKind>();
    wanted->View()->RequestOwnership();
    // The request has to reach the present owner and the grant has to come back, so the number of
    // frames is not fixed. RunUntil gives up after 120.
    ASSERT_TRUE(room.RunUntil([&] { return wanted->IsMine(); }));
    // The new owner may know first. These steps let the former owner and the third client catch
    // up.
    room.Step(2);
    EXPECT_FALSE(fish->GetComponent<TestKind>()->IsMine());
    // Players joined in order, so players[2] is member 3. The check is made on players[1], which
    // took no part in the exchange.
    EXPECT_EQ(room.players[1]->Service().FindView(viewId)->GetComponent<TestKind>()->OwnerId(), 3);
}

} // namespace
