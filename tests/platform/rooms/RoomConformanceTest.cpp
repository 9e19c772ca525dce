// The room service's promises, run on every backend (RoomBackends.h). A new
// backend joins by adding its type to Backends.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Console.h"
#include "platform/engine/Math.h"
#include "platform/rooms/RoomProtocol.h"
#include "tests/platform/rooms/NetworkBackend.h"
#include "tests/platform/rooms/RoomBackends.h"

using namespace RoomTest;
using Platform::RoomErrorCode;
using Platform::RoomOptions;
using Platform::RoomValue;
using Platform::RpcRecipients;
namespace RP = Platform::RoomProtocol;

namespace {

template <class B>
class RoomConformance : public RoomFixture<B> {};

using Backends = ::testing::Types<HubBackend, NetworkBackend, ClusterBackend>;
TYPED_TEST_SUITE(RoomConformance, Backends, BackendNames);

std::string Code(RoomErrorCode code) { return std::to_string(static_cast<int>(code)); }

RoomOptions Options(std::uint8_t maxPlayers, RoomValue properties = RoomValue::object(), bool visible = true) {
    RoomOptions o;
    o.maxPlayers = maxPlayers;
    o.isVisible = visible;
    o.customRoomProperties = std::move(properties);
    o.customRoomPropertiesForLobby = {"eventId"};
    return o;
}

// --- connection, lobby, rooms ---------------------------------------------------------------

TYPED_TEST(RoomConformance, ConnectReportsInOrderAndJoinsTheLobbyByItself) {
    Client& a = this->AddClient();
    a.Service().Connect({GAME_VERSION, ""});
    EXPECT_FALSE(a.Service().IsConnected()) << "the answer comes later";
    ASSERT_TRUE(this->RunUntil([&] { return a.Service().InLobby(); }));
    EXPECT_TRUE(a.Service().IsConnected());
    const std::vector<std::string> expected = {"ConnectedToService", "ConnectedToMaster", "JoinedLobby", "RoomList"};
    EXPECT_EQ(a.reports.lines, expected);

    Client& b = this->Connected();
    EXPECT_FALSE(a.Service().UserId().empty());
    EXPECT_NE(a.Service().UserId(), b.Service().UserId()) << "the service gives each connection its own id";
}

TYPED_TEST(RoomConformance, LobbyListsVisibleRoomsWithTheirListedKeysOnly) {
    Client& a = this->Connected();
    Client& b = this->Connected();
    Client& watcher = this->Connected();
    a.Service().CreateRoom("Listed", Options(6, {{"eventId", 3}, {"Type", 0}}));
    b.Service().CreateRoom("Hidden", Options(6, {{"eventId", 4}}, /*visible*/ false));
    ASSERT_TRUE(this->RunUntil([&] { return a.Service().InRoom() && b.Service().InRoom(); }));
    this->Settle();

    const auto& list = watcher.Service().RoomList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "Listed");
    EXPECT_EQ(list[0].playerCount, 1);
    EXPECT_EQ(list[0].maxPlayers, 6);
    EXPECT_EQ(list[0].customProperties, (RoomValue{{"eventId", 3}})) << "Type is not a lobby key";
}

TYPED_TEST(RoomConformance, MembersGetActorIdsInJoiningOrderAndTheCreatorIsMaster) {
    auto m = this->Room(3);
    for (Client* c : m) {
        const Platform::Room* room = c->Service().CurrentRoom();
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->name, "R");
        EXPECT_EQ(room->masterClientId, 1);
        ASSERT_EQ(room->PlayerCount(), 3);
        for (int actor = 1; actor <= 3; ++actor) {
            ASSERT_NE(room->FindMember(actor), nullptr);
            EXPECT_EQ(room->FindMember(actor)->userId, m[actor - 1]->Service().UserId()) << "user ids are published";
        }
    }
    EXPECT_EQ(m[0]->Actor(), 1);
    EXPECT_EQ(m[1]->Actor(), 2);
    EXPECT_EQ(m[2]->Actor(), 3);
    EXPECT_TRUE(m[0]->Service().IsMasterClient());
    EXPECT_FALSE(m[1]->Service().IsMasterClient());
    EXPECT_TRUE(m[0]->reports.Has("CreatedRoom"));
    EXPECT_FALSE(m[1]->reports.Has("CreatedRoom"));
    EXPECT_TRUE(m[0]->reports.Has("MemberConnected 2"));
    EXPECT_TRUE(m[0]->reports.Has("MemberConnected 3"));
    EXPECT_TRUE(m[1]->reports.Has("MemberConnected 3"));
}

TYPED_TEST(RoomConformance, UnpublishedUserIdsStayHidden) {
    RoomOptions options;
    options.publishUserId = false;
    auto m = this->Room(2, options);
    EXPECT_EQ(m[1]->Service().CurrentRoom()->FindMember(1)->userId, "");
    EXPECT_EQ(m[0]->Service().CurrentRoom()->FindMember(2)->userId, "");
}

TYPED_TEST(RoomConformance, RoomRequestsThatCannotSucceedFailWithTheirCode) {
    Client& a = this->Connected();
    Client& b = this->Connected();
    Client& c = this->Connected();
    a.Service().CreateRoom("Pair", Options(2));
    ASSERT_TRUE(this->RunUntil([&] { return a.Service().InRoom(); }));
    b.Service().CreateRoom("Pair", Options(2));
    c.Service().JoinRoom("Nowhere");
    ASSERT_TRUE(this->RunUntil([&] { return b.reports.Has("CreateRoomFailed " + Code(RoomErrorCode::RoomNameTaken)) &&
                                            c.reports.Has("JoinRoomFailed " + Code(RoomErrorCode::RoomNotFound)); }));
    b.Service().JoinRoom("Pair");
    ASSERT_TRUE(this->RunUntil([&] { return b.Service().InRoom(); }));
    c.Service().JoinRoom("Pair");
    EXPECT_TRUE(this->RunUntil([&] { return c.reports.Has("JoinRoomFailed " + Code(RoomErrorCode::RoomFull)); }));
    EXPECT_FALSE(c.Service().InRoom());
}

TYPED_TEST(RoomConformance, RandomJoinTakesTheOldestOpenRoomWithTheExpectedValuesAndSize) {
    struct Case {
        const char* what;
        RoomValue expected;
        int maxPlayers;
        const char* room;  // null: no room fits
    };
    const Case cases[] = {
        {"event 2 of six", {{"eventId", 2}}, 6, "Event2Six"},
        {"any size", {{"eventId", 2}}, 0, "Event2Six"},
        {"event 2 of four", {{"eventId", 2}}, 4, "Event2Four"},
        {"no such event", {{"eventId", 9}}, 6, nullptr},
        {"closed room skipped", {{"eventId", 5}}, 6, nullptr},
        {"hidden room skipped", {{"eventId", 7}}, 6, nullptr},
    };
    struct Made {
        const char* name;
        RoomOptions options;
    };
    std::vector<Made> made = {{"Event1", Options(6, {{"eventId", 1}})},
                              {"Event2Six", Options(6, {{"eventId", 2}})},
                              {"Event2Four", Options(4, {{"eventId", 2}})},
                              {"Event2SixLater", Options(6, {{"eventId", 2}})},
                              {"Closed", Options(6, {{"eventId", 5}})},
                              {"Hidden", Options(6, {{"eventId", 7}}, false)}};
    made[4].options.isOpen = false;
    for (const Made& r : made) {
        Client& owner = this->Connected();
        owner.Service().CreateRoom(r.name, r.options);
        ASSERT_TRUE(this->RunUntil([&] { return owner.Service().InRoom(); }));
    }
    for (const Case& c : cases) {
        Client& joiner = this->Connected();
        joiner.Service().JoinRandomRoom(c.expected, static_cast<std::uint8_t>(c.maxPlayers));
        ASSERT_TRUE(this->RunUntil([&] { return joiner.Service().InRoom() || joiner.reports.Has("RandomJoinFailed " + Code(RoomErrorCode::NoMatchingRoom)); }))
            << c.what;
        if (c.room) {
            ASSERT_TRUE(joiner.Service().InRoom()) << c.what;
            EXPECT_EQ(joiner.Service().CurrentRoom()->name, c.room) << c.what;
            joiner.Service().LeaveRoom();
            ASSERT_TRUE(this->RunUntil([&] { return !joiner.Service().InRoom(); })) << c.what;
        } else {
            EXPECT_FALSE(joiner.Service().InRoom()) << c.what;
        }
    }
}

TYPED_TEST(RoomConformance, OnlyTheMasterClientLocksOrHidesTheRoom) {
    auto m = this->Room(2, Options(6, {{"eventId", 1}}));
    Client& late = this->Connected();
    {
        Engine::ConsoleCapture errors(m[1]->world.console);
        m[1]->Service().SetRoomOpen(false);
        EXPECT_EQ(errors.Count(Engine::LogSeverity::Warning, "only the master client"), 1) << "one warning each";
        m[1]->Service().SetRoomVisible(false);
        EXPECT_EQ(errors.Count(Engine::LogSeverity::Warning, "only the master client"), 2);
        this->Settle();
        EXPECT_EQ(errors.Count(Engine::LogSeverity::Error), 0) << "nothing was sent for the service to refuse";
        EXPECT_TRUE(m[0]->Service().CurrentRoom()->isOpen);
        EXPECT_TRUE(m[0]->Service().CurrentRoom()->isVisible);
        // Past the client's own check, the service refuses too.
        m[1]->Service().SendUnchecked(RoomValue{{"type", RP::SET_ROOM_OPEN}, {"open", false}});
        this->Settle();
        EXPECT_EQ(errors.Count(Engine::LogSeverity::Error, "refused setRoomOpen"), 1);
    }
    EXPECT_TRUE(m[0]->Service().CurrentRoom()->isOpen);
    ASSERT_EQ(late.Service().RoomList().size(), 1u) << "still listed";

    m[0]->Service().SetRoomOpen(false);
    m[0]->Service().SetRoomVisible(false);
    this->Settle();
    EXPECT_FALSE(m[1]->Service().CurrentRoom()->isOpen);
    EXPECT_FALSE(m[1]->Service().CurrentRoom()->isVisible);
    EXPECT_TRUE(late.Service().RoomList().empty());
    late.Service().JoinRoom("R");
    EXPECT_TRUE(this->RunUntil([&] { return late.reports.Has("JoinRoomFailed " + Code(RoomErrorCode::RoomClosed)); }));

    m[0]->Service().SetRoomOpen(true);
    this->Settle();
    late.Service().JoinRoom("R");
    EXPECT_TRUE(this->RunUntil([&] { return late.Service().InRoom(); })) << "a hidden room is still joined by name";
}

TYPED_TEST(RoomConformance, AnIdRoomIsMetByNameAndTakesRandomJoinersOnceShownAgain) {
    Client& watcher = this->Connected();
    Client& a = this->Connected();
    Client& b = this->Connected();
    Client& seeker = this->Connected();
    const RoomOptions hidden = Options(6, {{"eventId", 102}, {"Type", 1}}, /*visible*/ false);
    a.Service().JoinOrCreateRoom("Stage102Id1234", hidden);
    ASSERT_TRUE(this->RunUntil([&] { return a.Service().InRoom(); }));
    b.Service().JoinOrCreateRoom("Stage102Id1234", hidden);
    ASSERT_TRUE(this->RunUntil([&] { return b.Service().InRoom() && a.Service().CurrentRoom()->PlayerCount() == 2; }));
    EXPECT_TRUE(a.reports.Has("CreatedRoom"));
    EXPECT_FALSE(b.reports.Has("CreatedRoom")) << "the second one joins the room of that name";
    EXPECT_EQ(b.Actor(), 2);
    EXPECT_FALSE(b.Service().CurrentRoom()->isVisible);
    this->Settle();
    EXPECT_TRUE(watcher.Service().RoomList().empty()) << "an id room is not listed";
    seeker.Service().JoinRandomRoom({{"eventId", 102}}, 6);
    ASSERT_TRUE(this->RunUntil([&] { return seeker.reports.Has("RandomJoinFailed " + Code(RoomErrorCode::NoMatchingRoom)); }));

    // The master turns it into a room anyone of the event may enter at random.
    a.Service().SetRoomProperties({{"Type", 0}});
    a.Service().SetRoomVisible(true);
    this->Settle();
    EXPECT_EQ(b.Service().CurrentRoom()->customProperties, (RoomValue{{"eventId", 102}, {"Type", 0}}));
    EXPECT_TRUE(b.Service().CurrentRoom()->isVisible);
    const auto& list = watcher.Service().RoomList();
    ASSERT_EQ(list.size(), 1u) << "listed once shown";
    EXPECT_EQ(list[0].name, "Stage102Id1234");
    EXPECT_EQ(list[0].playerCount, 2);
    EXPECT_EQ(list[0].customProperties, (RoomValue{{"eventId", 102}}));
    seeker.Service().JoinRandomRoom({{"eventId", 102}}, 6);
    ASSERT_TRUE(this->RunUntil([&] { return seeker.Service().InRoom(); }));
    EXPECT_EQ(seeker.Service().CurrentRoom()->name, "Stage102Id1234");
    EXPECT_EQ(seeker.Service().CurrentRoom()->customProperties["Type"], 0) << "it sees the rewritten table";
    this->Settle();
    EXPECT_EQ(watcher.Service().RoomList()[0].playerCount, 3) << "the listing follows the members";
}

TYPED_TEST(RoomConformance, AnIdRoomThatIsClosedOrFullTurnsAJoinerAwayWithoutMakingAnother) {
    struct Case {
        const char* what;
        std::uint8_t maxPlayers;
        bool close;
        RoomErrorCode code;
    };
    const Case cases[] = {{"closed", 6, true, RoomErrorCode::RoomClosed}, {"full", 2, false, RoomErrorCode::RoomFull}};
    for (const Case& c : cases) {
        const std::string name = std::string("Stage102Id") + c.what;
        const RoomOptions hidden = Options(c.maxPlayers, {{"eventId", 102}, {"Type", 1}}, /*visible*/ false);
        Client& a = this->Connected();
        Client& b = this->Connected();
        Client& late = this->Connected();
        a.Service().JoinOrCreateRoom(name, hidden);
        ASSERT_TRUE(this->RunUntil([&] { return a.Service().InRoom(); })) << c.what;
        b.Service().JoinOrCreateRoom(name, hidden);
        ASSERT_TRUE(this->RunUntil([&] { return a.Service().CurrentRoom()->PlayerCount() == 2; })) << c.what;
        if (c.close) a.Service().SetRoomOpen(false);
        this->Settle();
        late.Service().JoinOrCreateRoom(name, hidden);
        EXPECT_TRUE(this->RunUntil([&] { return late.reports.Has("JoinRoomFailed " + Code(c.code)); })) << c.what;
        EXPECT_FALSE(late.Service().InRoom()) << c.what;
        EXPECT_EQ(a.Service().CurrentRoom()->PlayerCount(), 2) << c.what;
    }
}

TYPED_TEST(RoomConformance, AClosedRoomTakesNobodyUntilItsMasterReopensIt) {
    Client& watcher = this->Connected();
    auto m = this->Room(2, Options(6, {{"eventId", 5}}));
    Client& seeker = this->Connected();
    m[0]->Service().SetRoomOpen(false);
    this->Settle();
    ASSERT_EQ(watcher.Service().RoomList().size(), 1u) << "a closed room stays listed";
    EXPECT_FALSE(watcher.Service().RoomList()[0].isOpen);
    EXPECT_FALSE(m[1]->Service().CurrentRoom()->isOpen);
    seeker.Service().JoinRandomRoom({{"eventId", 5}}, 6);
    ASSERT_TRUE(this->RunUntil([&] { return seeker.reports.Has("RandomJoinFailed " + Code(RoomErrorCode::NoMatchingRoom)); }));
    seeker.Service().JoinRoom("R");
    ASSERT_TRUE(this->RunUntil([&] { return seeker.reports.Has("JoinRoomFailed " + Code(RoomErrorCode::RoomClosed)); }));

    // The one who stays becomes master when the master goes, and reopens it.
    m[0]->Service().LeaveRoom();
    ASSERT_TRUE(this->RunUntil([&] { return m[1]->Service().IsMasterClient(); }));
    m[1]->Service().SetRoomOpen(true);
    this->Settle();
    EXPECT_TRUE(watcher.Service().RoomList()[0].isOpen);
    EXPECT_EQ(watcher.Service().RoomList()[0].playerCount, 1);
    seeker.Service().JoinRandomRoom({{"eventId", 5}}, 6);
    ASSERT_TRUE(this->RunUntil([&] { return seeker.Service().InRoom(); }));
    EXPECT_EQ(seeker.Actor(), 3);
    EXPECT_EQ(seeker.Service().CurrentRoom()->masterClientId, 2);
}

TYPED_TEST(RoomConformance, AMasterWhoseGameEndsWithoutLeavingIsReplaced) {
    auto m = this->Room(3);
    m[0]->Service().Disconnect();
    ASSERT_TRUE(this->RunUntil([&] { return m[1]->Service().CurrentRoom()->PlayerCount() == 2; }));
    this->Settle();
    for (Client* c : {m[1], m[2]}) {
        EXPECT_EQ(c->Service().CurrentRoom()->masterClientId, 2);
        EXPECT_TRUE(c->reports.Has("MasterSwitched 2"));
    }
    // The new master's word now counts: it hides the room for everyone.
    m[1]->Service().SetRoomVisible(false);
    this->Settle();
    EXPECT_FALSE(m[2]->Service().CurrentRoom()->isVisible);
}

TYPED_TEST(RoomConformance, TheLowestActorBecomesMasterWhenTheMasterLeaves) {
    auto m = this->Room(3);
    m[0]->Service().LeaveRoom();
    ASSERT_TRUE(this->RunUntil([&] { return m[2]->Service().CurrentRoom()->PlayerCount() == 2; }));
    this->Settle();
    for (Client* c : {m[1], m[2]}) {
        EXPECT_EQ(c->Service().CurrentRoom()->masterClientId, 2);
        EXPECT_TRUE(c->reports.Has("MemberDisconnected 1"));
        EXPECT_TRUE(c->reports.Has("MasterSwitched 2"));
    }
    EXPECT_TRUE(m[1]->Service().IsMasterClient());
    EXPECT_TRUE(m[0]->reports.Has("LeftRoom"));
    EXPECT_TRUE(this->RunUntil([&] { return m[0]->Service().InLobby(); })) << "back in the lobby by itself";
}

TYPED_TEST(RoomConformance, PropertiesReachEveryMember) {
    auto m = this->Room(2);
    m[1]->Service().SetLocalMemberProperties({{"FishingIndex", 1}, {"Level", 7}});
    m[0]->Service().SetRoomProperties({{"Type", 0}});
    this->Settle();
    EXPECT_EQ(m[0]->Service().FindMember(2)->properties, (RoomValue{{"FishingIndex", 1}, {"Level", 7}}));
    EXPECT_EQ(m[1]->Service().CurrentRoom()->customProperties["Type"], 0);
    EXPECT_TRUE(m[0]->reports.Has(R"(MemberProperties 2 {"FishingIndex":1,"Level":7})"));
    EXPECT_TRUE(m[1]->reports.Has(R"(RoomProperties {"Type":0})"));

    m[1]->Service().SetLocalMemberProperties({{"Level", nullptr}});
    this->Settle();
    EXPECT_EQ(m[0]->Service().FindMember(2)->properties, (RoomValue{{"FishingIndex", 1}})) << "null removes the key";
}

TYPED_TEST(RoomConformance, PropertiesSetBeforeJoiningArriveWithTheMember) {
    Client& a = this->Connected();
    Client& b = this->Connected();
    b.Service().SetLocalMemberProperties({{"Status", "Started Lobby Talk"}});
    a.Service().CreateRoom("R", {});
    ASSERT_TRUE(this->RunUntil([&] { return a.Service().InRoom(); }));
    b.Service().JoinRoom("R");
    ASSERT_TRUE(this->RunUntil([&] { return a.Service().FindMember(2) != nullptr; }));
    EXPECT_EQ(a.Service().FindMember(2)->properties["Status"], "Started Lobby Talk");
}

TYPED_TEST(RoomConformance, APropertyValueOverTheLimitIsRefusedWithOneWarning) {
    auto m = this->Room(2);
    const std::string huge(RP::MAX_PROPERTY_VALUE_BYTES + 1, 'x');
    {
        Engine::ConsoleCapture warnings(m[1]->world.console);
        m[1]->Service().SetLocalMemberProperties({{"Avatar Settings", huge}, {"Level", 3}});
        EXPECT_EQ(warnings.Count(Engine::LogSeverity::Warning), 1);
        EXPECT_EQ(warnings.Count(Engine::LogSeverity::Warning, "Avatar Settings"), 1);
    }
    {
        // A client that skips its own check meets the service's.
        Engine::ConsoleCapture errors(m[1]->world.console);
        m[1]->Service().SendUnchecked(RoomValue{{"type", RP::SET_MEMBER_PROPERTIES}, {"properties", {{"Avatar Settings", huge}}}});
        m[1]->Service().SendUnchecked(RoomValue{{"type", RP::SET_ROOM_PROPERTIES}, {"properties", {{"big", huge}, {"small", 1}}}});
        this->Settle();
        EXPECT_EQ(errors.Count(Engine::LogSeverity::Error, "too big"), 2);
    }
    const Platform::RoomMember* seen = m[0]->Service().FindMember(2);
    EXPECT_FALSE(seen->properties.contains("Avatar Settings"));
    EXPECT_EQ(seen->properties["Level"], 3) << "the rest of the change applies";
    EXPECT_FALSE(m[0]->Service().CurrentRoom()->customProperties.contains("big"));
    EXPECT_EQ(m[0]->Service().CurrentRoom()->customProperties["small"], 1);

    // An avatar record of the longest allowed kind fits.
    const std::string avatar(1000, 'a');
    m[1]->Service().SetLocalMemberProperties({{"Avatar Settings", avatar}});
    this->Settle();
    EXPECT_EQ(m[0]->Service().FindMember(2)->properties["Avatar Settings"], avatar);
}

// --- networked objects ------------------------------------------------------------------------

TYPED_TEST(RoomConformance, ARoomOfSixSeesEveryMembersObjectsAndCalls) {
    auto m = this->Room(6, Options(6));
    std::vector<int> ids;
    for (Client* c : m) ids.push_back(c->Spawn()->View().ViewId());
    this->Settle();
    for (Client* c : m)
        for (int id : ids) ASSERT_NE(c->ProbeOf(id), nullptr);
    for (size_t i = 0; i < m.size(); ++i)
        m[i]->ProbeOf(ids[0])->View().RPC(PROBE_CALL, RpcRecipients::All, RoomValue::array({static_cast<int>(i)}));
    this->Settle();
    for (Client* c : m) {
        std::vector<int> senders;
        for (const Probe::Call& call : c->ProbeOf(ids[0])->calls) {
            EXPECT_EQ(call.sender, call.value + 1);
            senders.push_back(call.sender);
        }
        std::sort(senders.begin(), senders.end());
        EXPECT_EQ(senders, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    }
    Client& seventh = this->Connected();
    seventh.Service().JoinRoom("R");
    EXPECT_TRUE(this->RunUntil([&] { return seventh.reports.Has("JoinRoomFailed " + Code(RoomErrorCode::RoomFull)); }));
}

TYPED_TEST(RoomConformance, AViewPlacedInTheSceneIsOneViewOnEveryClientHeldByTheMaster) {
    auto m = this->Room(3);
    std::vector<Probe*> placed;
    for (Client* c : m) {
        Engine::SceneObject* o = c->world.CreateObject("MatchNetwork");
        o->SetActive(false);
        auto* view = o->AddComponent<Platform::NetworkObjectView>();
        view->sceneViewId = 5;
        auto* probe = o->AddComponent<Probe>();
        view->observedComponents.emplace_back(probe);
        o->SetActive(true);
        placed.push_back(probe);
    }
    for (size_t i = 0; i < m.size(); ++i) ASSERT_EQ(m[i]->Service().FindView(5), &placed[i]->View());
    EXPECT_TRUE(placed[0]->View().IsMine());
    EXPECT_EQ(placed[2]->View().OwnerId(), 1);

    placed[2]->View().RPC(PROBE_CALL, RpcRecipients::All, RoomValue::array({3}));
    placed[0]->streamed = 9;
    this->Step(12);
    for (Probe* p : placed) EXPECT_EQ(p->Values(), std::vector<int>{3});
    EXPECT_EQ(placed[1]->streamed, 9) << "the master streams it";

    m[0]->Service().LeaveRoom();
    ASSERT_TRUE(this->RunUntil([&] { return m[1]->Service().IsMasterClient(); }));
    EXPECT_TRUE(placed[1]->View().IsMine()) << "it follows the master client";
    EXPECT_EQ(placed[2]->View().OwnerId(), 2);
    EXPECT_NE(m[1]->Service().FindView(5), nullptr) << "a scene's view stays when a member leaves";
}


TYPED_TEST(RoomConformance, EveryClientGetsTheSameCreationData) {
    auto m = this->Room(3);
    const RoomValue data = RoomValue::array({7, 2.5f, "Fish", RoomValue::array({1.0f, 2.0f, 3.0f}), RoomValue::array({1, 2})});
    Probe* made = m[1]->Spawn(PROBE, data);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->creations.size(), 1u) << "the creator's copy is told before the call returns";
    const int viewId = made->View().ViewId();
    EXPECT_EQ(viewId / RP::VIEW_ID_RANGE, 2) << "in the creator's range";
    this->Settle();
    for (Client* c : m) {
        Probe* copy = c->ProbeOf(viewId);
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(copy->creations.size(), 1u);
        EXPECT_EQ(copy->creations[0].sender, 2);
        EXPECT_EQ(copy->creations[0].data, data);
        EXPECT_EQ(copy->View().OwnerId(), 2);
        EXPECT_EQ(copy->View().IsMine(), c == m[1]);
    }

    // A member who joins later finds the object as it is.
    Client& late = this->Connected();
    late.Service().JoinRoom("R");
    ASSERT_TRUE(this->RunUntil([&] { return late.ProbeOf(viewId) != nullptr; }));
    EXPECT_EQ(late.ProbeOf(viewId)->creations[0].data, data);
}

// A component looks at where its object stands when it is created (a drone takes it as its home):
// every copy, the creator's, the others' and a late joiner's, is built at the creation's pose.
TYPED_TEST(RoomConformance, EveryCopyIsBuiltWhereItWasCreated) {
    auto m = this->Room(2);
    const Engine::Vector3 place(3.0f, 1.5f, -7.0f);
    const Engine::Quaternion facing = Engine::Math::Euler(0.0f, 90.0f, 0.0f);
    const int own = m[1]->Spawn(PROBE, nullptr, place, facing)->View().ViewId();
    m[0]->world.MakeCurrent();
    Engine::SceneObject* roomObject = m[0]->Service().InstantiateRoomObject(PROBE, -place, facing, 0, nullptr);
    ASSERT_NE(roomObject, nullptr);
    const int shared = roomObject->GetComponent<Probe>()->View().ViewId();
    this->Settle();
    Client& late = this->Connected();
    late.Service().JoinRoom("R");
    ASSERT_TRUE(this->RunUntil([&] { return late.ProbeOf(own) && late.ProbeOf(shared); }));
    for (Client* c : {m[0], m[1], &late}) {
        for (auto [viewId, expected] : {std::pair{own, place}, std::pair{shared, -place}}) {
            Probe* copy = c->ProbeOf(viewId);
            ASSERT_NE(copy, nullptr);
            EXPECT_LT(glm::distance(copy->createdAt, expected), 1e-4f) << "client " << c->Actor() << ", view " << viewId;
            EXPECT_GT(std::abs(glm::dot(copy->createdFacing, facing)), 0.9999f) << "client " << c->Actor();
            EXPECT_LT(glm::distance(copy->GetTransform().Position(), expected), 1e-4f);
        }
    }
}

TYPED_TEST(RoomConformance, ACallToAllRunsOnTheSenderInsideTheSend) {
    auto m = this->Room(3);
    Probe* mine = m[1]->Spawn();
    const int viewId = mine->View().ViewId();
    this->Settle();

    mine->View().RPC(PROBE_CALL, RpcRecipients::All, RoomValue::array({1}));
    EXPECT_EQ(mine->Values(), std::vector<int>{1}) << "before the send returned";
    EXPECT_TRUE(m[0]->ProbeOf(viewId)->calls.empty()) << "others only after a frame boundary";
    this->Settle();
    for (Client* c : m) {
        ASSERT_EQ(c->ProbeOf(viewId)->calls.size(), 1u);
        EXPECT_EQ(c->ProbeOf(viewId)->calls[0].sender, 2);
    }

    mine->View().RPC(PROBE_CALL, RpcRecipients::Others, RoomValue::array({2}));
    EXPECT_EQ(mine->Values(), std::vector<int>{1});
    this->Settle();
    EXPECT_EQ(mine->Values(), std::vector<int>{1}) << "Others skips the sender";
    EXPECT_EQ(m[2]->ProbeOf(viewId)->Values(), (std::vector<int>{1, 2}));
}

TYPED_TEST(RoomConformance, ACallToTheMasterClientRunsOnTheMasterOnly) {
    auto m = this->Room(3);
    Probe* mine = m[1]->Spawn();
    const int viewId = mine->View().ViewId();
    this->Settle();

    mine->View().RPC(PROBE_CALL, RpcRecipients::MasterClient, RoomValue::array({5}));
    EXPECT_TRUE(mine->calls.empty());
    this->Settle();
    EXPECT_EQ(m[0]->ProbeOf(viewId)->Values(), std::vector<int>{5});
    EXPECT_TRUE(m[2]->ProbeOf(viewId)->calls.empty());

    Probe* masters = m[0]->ProbeOf(viewId);
    masters->View().RPC(PROBE_CALL, RpcRecipients::MasterClient, RoomValue::array({6}));
    EXPECT_EQ(masters->Values(), (std::vector<int>{5, 6})) << "the master sends to itself inside the send";
    this->Settle();
    EXPECT_TRUE(m[2]->ProbeOf(viewId)->calls.empty());
    EXPECT_TRUE(mine->calls.empty());
}

TYPED_TEST(RoomConformance, CallsOfOneSenderArriveInTheOrderSent) {
    auto m = this->Room(3);
    Probe* a = m[0]->Spawn();
    Probe* b = m[1]->Spawn();
    const int viewA = a->View().ViewId();
    const int viewB = b->View().ViewId();
    this->Settle();
    std::vector<int> sent;
    for (int i = 0; i < 40; ++i) {
        a->View().RPC(PROBE_CALL, RpcRecipients::Others, RoomValue::array({i}));
        m[1]->ProbeOf(viewA)->View().RPC(PROBE_CALL, RpcRecipients::Others, RoomValue::array({1000 + i}));
        b->View().RPC(PROBE_CALL, RpcRecipients::All, RoomValue::array({2000 + i}));
        sent.push_back(i);
        if (i % 7 == 0) this->Step();
    }
    this->Settle();
    std::vector<int> fromA, fromB;
    for (const Probe::Call& c : m[2]->ProbeOf(viewA)->calls) (c.sender == 1 ? fromA : fromB).push_back(c.value);
    EXPECT_EQ(fromA, sent);
    for (int& v : sent) v += 1000;
    EXPECT_EQ(fromB, sent);
    ASSERT_EQ(m[2]->ProbeOf(viewB)->calls.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(m[2]->ProbeOf(viewB)->calls[i].value, 2000 + i);
}

TYPED_TEST(RoomConformance, BufferedCallsReachLaterMembersAndViaServerCallsComeBackInOrder) {
    auto m = this->Room(2);
    Probe* mine = m[0]->Spawn();
    const int viewId = mine->View().ViewId();
    mine->View().RPC(PROBE_CALL, RpcRecipients::AllBuffered, RoomValue::array({1}));
    mine->View().RPC(PROBE_CALL, RpcRecipients::All, RoomValue::array({2}));
    mine->View().RPC(PROBE_CALL, RpcRecipients::AllViaServer, RoomValue::array({3}));
    EXPECT_EQ(mine->Values(), (std::vector<int>{1, 2})) << "a call via the service does not run inside the send";
    this->Settle();
    EXPECT_EQ(mine->Values(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m[1]->ProbeOf(viewId)->Values(), (std::vector<int>{1, 2, 3}));

    Client& late = this->Connected();
    late.Service().JoinRoom("R");
    ASSERT_TRUE(this->RunUntil([&] { return late.ProbeOf(viewId) != nullptr; }));
    this->Settle();
    EXPECT_EQ(late.ProbeOf(viewId)->Values(), std::vector<int>{1}) << "only the buffered call is kept";
}

TYPED_TEST(RoomConformance, ACallSentFromAHandlerArrivesAfterTheCallThatRanIt) {
    auto m = this->Room(2);
    Probe* mine = m[0]->Spawn();
    const int viewId = mine->View().ViewId();
    this->Settle();
    mine->onCall = [](Probe& p, int value) {
        if (value == 1) p.View().RPC(PROBE_CALL, RpcRecipients::All, RoomValue::array({2}));
    };
    mine->View().RPC(PROBE_CALL, RpcRecipients::All, RoomValue::array({1}));
    EXPECT_EQ(mine->Values(), (std::vector<int>{1, 2}));
    this->Settle();
    EXPECT_EQ(m[1]->ProbeOf(viewId)->Values(), (std::vector<int>{1, 2}));
}

TYPED_TEST(RoomConformance, ABadParameterArrayIsDroppedWithOneErrorNamingCallAndSender) {
    auto m = this->Room(2);
    Probe* mine = m[0]->Spawn();
    const int viewId = mine->View().ViewId();
    this->Settle();
    Engine::ConsoleCapture errors(m[0]->world.console);
    const RoomValue bad[] = {RoomValue::array(), RoomValue::array({"five"}), RoomValue::array({1, 2}),
                             RoomValue::array({1.5}), RoomValue::array({RoomValue::array({1})})};
    for (const RoomValue& params : bad)
        m[1]->Service().SendUnchecked(RoomValue{
            {"type", RP::RPC}, {"viewId", viewId}, {"method", PROBE_CALL}, {"target", 1}, {"params", params}});
    this->Settle();
    EXPECT_TRUE(mine->calls.empty());
    EXPECT_EQ(errors.Count(Engine::LogSeverity::Error), 5);
    EXPECT_EQ(errors.Count(Engine::LogSeverity::Error, std::string("Dropped remote call ") + PROBE_CALL + " from member 2"), 5);
}

TYPED_TEST(RoomConformance, StreamsCarryTheOwnersValuesAtTheSendRate) {
    auto m = this->Room(2);
    Probe* mine = m[0]->Spawn();
    const int viewId = mine->View().ViewId();
    this->Settle();
    Probe* theirs = m[1]->ProbeOf(viewId);
    ASSERT_NE(theirs, nullptr);
    mine->streamed = 42;
    const int before = theirs->streamReads;
    this->Step(60);  // one second: ten ticks at the default rate
    EXPECT_EQ(theirs->streamed, 42);
    EXPECT_GE(theirs->streamReads - before, 9);
    EXPECT_LE(theirs->streamReads - before, 11);
    EXPECT_EQ(mine->streamReads, 0) << "the owner writes, never reads";

    // Nobody streams an object it does not own.
    Engine::ConsoleCapture errors(m[1]->world.console);
    m[1]->Service().SendUnchecked(RoomValue{{"type", RP::STREAM}, {"viewId", viewId}, {"values", RoomValue::array({-1})}});
    this->Settle();
    EXPECT_EQ(errors.Count(Engine::LogSeverity::Error, "refused stream"), 1);
    EXPECT_EQ(mine->streamed, 42);
}

TYPED_TEST(RoomConformance, TransformSynchronisationMovesTheOtherCopies) {
    auto m = this->Room(2);
    Probe* mine = m[0]->Spawn(MOVING_PROBE);
    const int viewId = mine->View().ViewId();
    this->Settle();
    mine->GetTransform().SetPosition(Engine::Vector3(1.0f, 2.0f, 3.0f));
    mine->GetTransform().SetRotation(Engine::Quaternion(Engine::Vector3(0.0f, 1.0f, 0.0f)));
    this->Step(15);
    const Engine::Transform& copy = m[1]->ProbeOf(viewId)->GetTransform();
    EXPECT_NEAR(copy.Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(copy.Position().z, 3.0f, 1e-5f);
    EXPECT_NEAR(copy.Rotation().y, mine->GetTransform().Rotation().y, 1e-5f);
}

TYPED_TEST(RoomConformance, OwnershipPassesOnlyWhenTheOwnerGrantsIt) {
    auto m = this->Room(3);
    Engine::SceneObject* object =
        m[0]->Service().InstantiateRoomObject(PROBE, Engine::Vector3(0.0f), Engine::IdentityRotation());
    ASSERT_NE(object, nullptr);
    Probe* fish = object->GetComponent<Probe>();
    const int viewId = fish->View().ViewId();
    EXPECT_LE(viewId, RP::VIEW_ID_RANGE) << "room objects live in the room's range";
    this->Settle();
    EXPECT_EQ(m[1]->ProbeOf(viewId)->View().OwnerId(), 1) << "the master client's until it passes";

    m[1]->ProbeOf(viewId)->View().RequestOwnership();
    ASSERT_TRUE(this->RunUntil([&] { return m[1]->ProbeOf(viewId)->View().IsMine(); }));
    this->Settle();
    EXPECT_EQ(fish->ownershipRequests, 1);
    EXPECT_FALSE(fish->View().IsMine());
    EXPECT_EQ(m[2]->ProbeOf(viewId)->View().OwnerId(), 2);

    // A refused request changes nothing.
    m[1]->ProbeOf(viewId)->grantOwnership = false;
    m[2]->ProbeOf(viewId)->View().RequestOwnership();
    this->Settle();
    EXPECT_EQ(m[1]->ProbeOf(viewId)->ownershipRequests, 1);
    EXPECT_EQ(m[2]->ProbeOf(viewId)->View().OwnerId(), 2);

    // Nobody takes what was not granted: the client refuses, and so does the service.
    Engine::ConsoleCapture errors(m[2]->world.console);
    m[2]->ProbeOf(viewId)->View().TransferOwnership(3);
    EXPECT_EQ(errors.Count(Engine::LogSeverity::Error, "Cannot hand over"), 1);
    m[2]->Service().SendUnchecked(RoomValue{{"type", RP::TRANSFER_OWNERSHIP}, {"viewId", viewId}, {"actor", 3}});
    this->Settle();
    EXPECT_EQ(errors.Count(Engine::LogSeverity::Error, "refused transferOwnership"), 1);
    for (Client* c : m) EXPECT_EQ(c->ProbeOf(viewId)->View().OwnerId(), 2);
}

TYPED_TEST(RoomConformance, AMembersLeaveDestroysItsObjectsAndReturnsWhatItHeld) {
    auto m = this->Room(3);
    const int own = m[1]->Spawn()->View().ViewId();
    Engine::SceneObject* roomObject =
        m[0]->Service().InstantiateRoomObject(PROBE, Engine::Vector3(0.0f), Engine::IdentityRotation());
    const int fish = roomObject->GetComponent<Probe>()->View().ViewId();
    this->Settle();
    m[1]->ProbeOf(fish)->View().RequestOwnership();
    ASSERT_TRUE(this->RunUntil([&] { return m[2]->ProbeOf(fish)->View().OwnerId() == 2; }));
    Engine::Ref<Engine::SceneObject> copyOnC(m[2]->ProbeOf(own)->GetSceneObject());

    m[1]->Service().LeaveRoom();
    ASSERT_TRUE(this->RunUntil([&] { return m[2]->reports.Has("MemberDisconnected 2"); }));
    this->Step();
    for (Client* c : {m[0], m[2]}) {
        EXPECT_EQ(c->ProbeOf(own), nullptr);
        ASSERT_NE(c->ProbeOf(fish), nullptr) << "a room object stays";
        EXPECT_EQ(c->ProbeOf(fish)->View().OwnerId(), 1) << "and goes back to the master client";
    }
    EXPECT_FALSE(copyOnC) << "the copy is destroyed";
    EXPECT_TRUE(m[0]->ProbeOf(fish)->View().IsMine());
}

TYPED_TEST(RoomConformance, NobodyDestroysAnotherMembersObject) {
    auto m = this->Room(3);
    const int viewId = m[0]->Spawn()->View().ViewId();
    this->Settle();
    Engine::ConsoleCapture errors(m[1]->world.console);
    m[1]->Service().Destroy(m[1]->ProbeOf(viewId)->View());
    EXPECT_EQ(errors.Count(Engine::LogSeverity::Error, "Cannot destroy"), 1);
    m[1]->Service().SendUnchecked(RoomValue{{"type", RP::DESTROY}, {"viewId", viewId}});
    this->Settle();
    EXPECT_EQ(errors.Count(Engine::LogSeverity::Error, "refused destroy"), 1);
    for (Client* c : m) EXPECT_NE(c->ProbeOf(viewId), nullptr);

    // The owner may.
    m[0]->Service().Destroy(m[0]->ProbeOf(viewId)->View());
    this->Settle();
    for (Client* c : m) EXPECT_EQ(c->ProbeOf(viewId), nullptr);
}

TYPED_TEST(RoomConformance, TheMasterClientDestroysRoomObjectsWhoeverHoldsThem) {
    auto m = this->Room(2);
    Engine::SceneObject* object = m[0]->Service().InstantiateRoomObject(PROBE, Engine::Vector3(0.0f), Engine::IdentityRotation());
    const int fish = object->GetComponent<Probe>()->View().ViewId();
    this->Settle();
    m[1]->ProbeOf(fish)->View().RequestOwnership();
    ASSERT_TRUE(this->RunUntil([&] { return m[1]->ProbeOf(fish)->View().IsMine(); }));
    m[0]->Service().Destroy(m[0]->ProbeOf(fish)->View());
    this->Settle();
    EXPECT_EQ(m[1]->ProbeOf(fish), nullptr);
}

TYPED_TEST(RoomConformance, DestroyingOwnObjectsRemovesEveryCopy) {
    auto m = this->Room(2);
    const int first = m[1]->Spawn()->View().ViewId();
    const int second = m[1]->Spawn()->View().ViewId();
    const int others = m[0]->Spawn()->View().ViewId();
    this->Settle();
    m[1]->Service().DestroyLocalMemberObjects();
    this->Settle();
    for (Client* c : m) {
        EXPECT_EQ(c->ProbeOf(first), nullptr);
        EXPECT_EQ(c->ProbeOf(second), nullptr);
        EXPECT_NE(c->ProbeOf(others), nullptr);
    }
}

TYPED_TEST(RoomConformance, APausedQueueHoldsEverythingUntilItRunsAgain) {
    auto m = this->Room(2);
    m[1]->Service().SetMessageQueueRunning(false);
    Probe* mine = m[0]->Spawn(PROBE, RoomValue::array({1}));
    const int viewId = mine->View().ViewId();
    for (int i = 0; i < 5; ++i) mine->View().RPC(PROBE_CALL, RpcRecipients::Others, RoomValue::array({i}));
    m[0]->Service().SetLocalMemberProperties({{"Status", "Entered Fishing Scene"}});
    this->Step(30);
    EXPECT_EQ(m[1]->ProbeOf(viewId), nullptr);
    EXPECT_FALSE(m[1]->Service().FindMember(1)->properties.contains("Status"));

    m[1]->Service().SetMessageQueueRunning(true);
    this->Step();
    ASSERT_NE(m[1]->ProbeOf(viewId), nullptr);
    EXPECT_EQ(m[1]->ProbeOf(viewId)->Values(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(m[1]->Service().FindMember(1)->properties["Status"], "Entered Fishing Scene");
}

// A resumed queue may hand over messages for objects this client does not have yet.
// The probes here stream nothing, so what waits is only what the test sends.
constexpr const char* QUIET_PROBE = "Test/QuietProbe";
constexpr const char* LATE_PROBE = "Test/LateProbe";

void RegisterQuietProbe(Client& c, const char* path) {
    c.world.resources.RegisterTemplate(path, [](Engine::World& w) {
        Engine::SceneObject* o = w.CreateObject("QuietProbe");
        o->AddComponent<Platform::NetworkObjectView>();
        o->AddComponent<Probe>();
        return o;
    });
}
void RegisterLateProbe(Client& c) { RegisterQuietProbe(c, LATE_PROBE); }

/// A scene's placed view, as a scene builder makes one.
Probe* PlaceSceneProbe(Client& c, int sceneViewId) {
    Engine::SceneObject* o = c.world.CreateObject("Placed");
    o->SetActive(false);
    o->AddComponent<Platform::NetworkObjectView>()->sceneViewId = sceneViewId;
    auto* probe = o->AddComponent<Probe>();
    o->SetActive(true);
    return probe;
}

TYPED_TEST(RoomConformance, ACreationWaitsForItsTemplateAndItsSendersLaterMessagesWaitBehindIt) {
    auto m = this->Room(3);
    for (Client* c : m) RegisterQuietProbe(*c, QUIET_PROBE);
    RegisterLateProbe(*m[0]);
    Probe* early = m[0]->Spawn(QUIET_PROBE);
    this->Settle();
    // Member 1 creates an object member 2 cannot make yet, then calls it and an object both have.
    Probe* late = m[0]->Spawn(LATE_PROBE, RoomValue::array({7}));
    late->View().RPC(PROBE_CALL, RpcRecipients::Others, RoomValue::array({1}));
    early->View().RPC(PROBE_CALL, RpcRecipients::Others, RoomValue::array({2}));
    // Member 3's call to the known object does not wait for member 1's.
    m[2]->ProbeOf(early->View().ViewId())->View().RPC(PROBE_CALL, RpcRecipients::Others, RoomValue::array({3}));
    this->Step(20);
    Probe* earlyAt2 = m[1]->ProbeOf(early->View().ViewId());
    EXPECT_EQ(m[1]->ProbeOf(late->View().ViewId()), nullptr);
    EXPECT_EQ(earlyAt2->calls.size(), 1u);
    EXPECT_EQ(earlyAt2->calls[0].sender, 3);
    EXPECT_EQ(m[1]->Service().WaitingCount(), 3u);

    RegisterLateProbe(*m[1]);
    this->Step();
    Probe* lateAt2 = m[1]->ProbeOf(late->View().ViewId());
    ASSERT_NE(lateAt2, nullptr);
    ASSERT_EQ(lateAt2->creations.size(), 1u);
    EXPECT_EQ(lateAt2->creations[0].data, RoomValue::array({7}));
    EXPECT_EQ(lateAt2->Values(), std::vector<int>{1});
    EXPECT_EQ(earlyAt2->Values(), (std::vector<int>{3, 2}));
    EXPECT_EQ(m[1]->Service().WaitingCount(), 0u);
}

TYPED_TEST(RoomConformance, ACallForASceneViewNotPlacedYetRunsOnceTheSceneHasIt) {
    auto m = this->Room(2);
    Probe* atMaster = PlaceSceneProbe(*m[0], 41);
    atMaster->View().RPC(PROBE_CALL, RpcRecipients::All, RoomValue::array({5}));
    atMaster->View().RPC(PROBE_CALL, RpcRecipients::All, RoomValue::array({6}));
    this->Step(10);
    EXPECT_EQ(m[1]->Service().WaitingCount(), 2u);

    Probe* atOther = PlaceSceneProbe(*m[1], 41);
    this->Step();
    EXPECT_EQ(atOther->Values(), (std::vector<int>{5, 6}));
    EXPECT_EQ(atMaster->Values(), (std::vector<int>{5, 6}));
}

TYPED_TEST(RoomConformance, WhatWaitsForADestroyedViewIsDroppedWithOneWarning) {
    auto m = this->Room(2);
    RegisterLateProbe(*m[0]);
    Engine::ConsoleCapture warnings(m[1]->world.console);
    Probe* late = m[0]->Spawn(LATE_PROBE);
    const int viewId = late->View().ViewId();
    late->View().RPC(PROBE_CALL, RpcRecipients::Others, RoomValue::array({1}));
    m[0]->Service().Destroy(late->View());
    this->Step(5);
    EXPECT_EQ(m[1]->Service().WaitingCount(), 0u);
    EXPECT_EQ(warnings.Count(Engine::LogSeverity::Warning, "waiting for view " + std::to_string(viewId)), 1);

    RegisterLateProbe(*m[1]);
    this->Step(3);
    EXPECT_EQ(m[1]->ProbeOf(viewId), nullptr) << "a destroyed object is not made afterwards";
}

TYPED_TEST(RoomConformance, AMessageNothingCanTakeIsDroppedAfterTheHoldLimitOfRunningQueue) {
    auto m = this->Room(2);
    for (Client* c : m) RegisterQuietProbe(*c, QUIET_PROBE);
    RegisterLateProbe(*m[0]);
    Engine::ConsoleCapture warnings(m[1]->world.console);
    Probe* shared = m[0]->Spawn(QUIET_PROBE);
    this->Settle();
    m[0]->Spawn(LATE_PROBE);
    shared->View().RPC(PROBE_CALL, RpcRecipients::Others, RoomValue::array({4}));
    this->Settle();
    // A paused queue does not count: the lobby may hold messages for a whole scene change.
    m[1]->Service().SetMessageQueueRunning(false);
    m[1]->world.RunSeconds(Platform::RoomService::HOLD_LIMIT_SECS * 2);
    m[1]->Service().SetMessageQueueRunning(true);
    this->Step();
    EXPECT_EQ(m[1]->Service().WaitingCount(), 2u);

    m[1]->world.RunSeconds(Platform::RoomService::HOLD_LIMIT_SECS);
    EXPECT_EQ(warnings.Count(Engine::LogSeverity::Warning, "nothing here could take it"), 1);
    EXPECT_EQ(m[1]->Service().WaitingCount(), 0u);
    EXPECT_EQ(m[1]->ProbeOf(shared->View().ViewId())->Values(), std::vector<int>{4}) << "what waited behind it runs";
}

TYPED_TEST(RoomConformance, RoomEventsReachTheirReceiverGroup) {
    auto m = this->Room(3);
    m[1]->Service().RaiseEvent(10, RoomValue{{"x", 1}}, Platform::ReceiverGroup::Others);
    m[1]->Service().RaiseEvent(11, RoomValue(), Platform::ReceiverGroup::All);
    m[1]->Service().RaiseEvent(12, RoomValue(), Platform::ReceiverGroup::MasterClient);
    this->Settle();
    EXPECT_FALSE(m[1]->reports.Has("Event 10 from 2"));
    EXPECT_TRUE(m[1]->reports.Has("Event 11 from 2"));
    EXPECT_FALSE(m[1]->reports.Has("Event 12 from 2"));
    for (Client* c : {m[0], m[2]}) {
        EXPECT_TRUE(c->reports.Has("Event 10 from 2"));
        EXPECT_TRUE(c->reports.Has("Event 11 from 2"));
    }
    EXPECT_TRUE(m[0]->reports.Has("Event 12 from 2"));
    EXPECT_FALSE(m[2]->reports.Has("Event 12 from 2"));
    EXPECT_EQ(m[2]->reports.lastRoomEvent, RoomValue()) << "the last event there was 11";
}

TYPED_TEST(RoomConformance, DisconnectingLeavesTheRoomThenReportsTheEnd) {
    auto m = this->Room(2);
    m[0]->Spawn();
    m[1]->reports.Clear();
    m[1]->Service().Disconnect();
    EXPECT_FALSE(m[1]->Service().IsConnected()) << "at once";
    this->Settle();
    const std::vector<std::string> expected = {"LeftRoom", "Disconnected"};
    EXPECT_EQ(m[1]->reports.lines, expected);
    EXPECT_TRUE(m[0]->reports.Has("MemberDisconnected 2"));
}


// --- what one room may cost every other client ---------------------------------------------------

TYPED_TEST(RoomConformance, ARoomListsNoMoreThanTheLobbysLimitsAllow) {
    Client& watcher = this->Connected();
    struct Case {
        const char* what;
        std::string name;
        std::size_t lobbyKeys;
        bool made;
    };
    const Case cases[] = {
        {"a name past the limit", std::string(RP::MAX_ROOM_NAME_BYTES + 1, 'N'), 1, false},
        {"one listed key too many", "Keys", RP::MAX_LOBBY_KEYS + 1, false},
        {"the longest name", std::string(RP::MAX_ROOM_NAME_BYTES, 'N'), 1, true},
        {"every listed key allowed", "AllKeys", RP::MAX_LOBBY_KEYS, true},
    };
    for (const Case& c : cases) {
        Client& owner = this->Connected();
        RoomOptions options = Options(6, {{"eventId", 1}});
        options.customRoomPropertiesForLobby.clear();
        for (std::size_t k = 0; k < c.lobbyKeys; ++k) options.customRoomPropertiesForLobby.push_back("k" + std::to_string(k));
        owner.Service().CreateRoom(c.name, options);
        ASSERT_TRUE(this->RunUntil([&] { return owner.Service().InRoom() || owner.reports.Has("CreateRoomFailed " + Code(RoomErrorCode::InvalidRequest)); }))
            << c.what;
        EXPECT_EQ(owner.Service().InRoom(), c.made) << c.what;
    }

    // Listed values together stay within their total; unlisted ones are not listed at all.
    Client& owner = this->Connected();
    const std::string note(RP::MAX_LISTED_BYTES, 'x');
    RoomOptions options = Options(6, {{"eventId", 3}, {"note", note}, {"big", std::string(3000, 'y')}});
    options.customRoomPropertiesForLobby = {"eventId", "note"};
    {
        Engine::ConsoleCapture errors(owner.world.console);
        owner.Service().CreateRoom("Listed", options);
        ASSERT_TRUE(this->RunUntil([&] { return owner.Service().InRoom(); }));
        owner.Service().SetRoomProperties({{"note", note + "!"}});
        owner.Service().SetRoomProperties({{"eventId", 4}});
        this->Settle();
        EXPECT_EQ(errors.Count(Engine::LogSeverity::Error, "listed properties too big"), 2);
    }
    EXPECT_EQ(owner.Service().CurrentRoom()->customProperties["big"], std::string(3000, 'y'));
    const auto& list = watcher.Service().RoomList();
    auto listed = std::find_if(list.begin(), list.end(), [](const auto& r) { return r.name == "Listed"; });
    ASSERT_NE(listed, list.end());
    EXPECT_EQ(listed->customProperties, (RoomValue{{"eventId", 4}}));
}

TYPED_TEST(RoomConformance, BufferedCallsAreKeptOnlyForTheRoomsObjectsAndGoWithTheirSender) {
    auto m = this->Room(2);
    Probe* mine = m[0]->Spawn();
    Probe* theirs = m[1]->Spawn();
    const int viewA = mine->View().ViewId();
    const int viewB = theirs->View().ViewId();
    this->Settle();
    {
        // A view placed in the scene has no object in the room: the call reaches those present only.
        Engine::ConsoleCapture errors(m[0]->world.console);
        Probe* placed = PlaceSceneProbe(*m[0], 42);
        Probe* placedThere = PlaceSceneProbe(*m[1], 42);
        placed->View().RPC(PROBE_CALL, RpcRecipients::AllBuffered, RoomValue::array({1}));
        this->Settle();
        EXPECT_EQ(errors.Count(Engine::LogSeverity::Error, "not kept"), 1);
        EXPECT_EQ(placedThere->Values(), std::vector<int>{1});
    }
    m[0]->ProbeOf(viewB)->View().RPC(PROBE_CALL, RpcRecipients::AllBuffered, RoomValue::array({2}));
    m[1]->ProbeOf(viewA)->View().RPC(PROBE_CALL, RpcRecipients::AllBuffered, RoomValue::array({3}));
    this->Settle();

    // The second member leaves: its object goes with the calls kept for it, and so do the calls it sent.
    m[1]->Service().LeaveRoom();
    ASSERT_TRUE(this->RunUntil([&] { return m[0]->reports.Has("MemberDisconnected 2"); }));
    Client& late = this->Connected();
    Probe* placedLate = PlaceSceneProbe(late, 42);
    late.Service().JoinRoom("R");
    ASSERT_TRUE(this->RunUntil([&] { return late.ProbeOf(viewA) != nullptr; }));
    this->Settle();
    EXPECT_EQ(late.ProbeOf(viewB), nullptr);
    EXPECT_TRUE(late.ProbeOf(viewA)->Values().empty());
    EXPECT_TRUE(placedLate->Values().empty());
}

TYPED_TEST(RoomConformance, OneMemberKeepsOnlyItsShareOfBufferedCalls) {
    auto m = this->Room(2);
    Probe* mine = m[0]->Spawn();
    const int viewId = mine->View().ViewId();
    this->Settle();
    const int sent = static_cast<int>(RP::MAX_BUFFERED_CALLS_PER_MEMBER) + 3;
    {
        Engine::ConsoleCapture errors(m[1]->world.console);
        for (int i = 0; i < sent; ++i) m[1]->ProbeOf(viewId)->View().RPC(PROBE_CALL, RpcRecipients::OthersBuffered, RoomValue::array({i}));
        this->Settle();
        EXPECT_EQ(errors.Count(Engine::LogSeverity::Error, "a member keeps at most"), 3);
    }
    EXPECT_EQ(mine->calls.size(), static_cast<std::size_t>(sent)) << "every call reaches those present";
    Client& late = this->Connected();
    late.Service().JoinRoom("R");
    ASSERT_TRUE(this->RunUntil([&] { return late.ProbeOf(viewId) != nullptr; }));
    this->Settle();
    EXPECT_EQ(late.ProbeOf(viewId)->calls.size(), RP::MAX_BUFFERED_CALLS_PER_MEMBER);
}

} // namespace
