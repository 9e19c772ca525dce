// The fish's graph agent on the room: the owner swims the fish and every
// client follows its commands and streams to the same node, group and speed;
// commands from anyone but the owner are dropped; target speeds go out at the
// send rate; a new owner swims on from where the last one stopped; fight
// circles and following a bait are alike on every client.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "framework/core/Layers.h"
#include "game/fishing/fish/FishingFishGraphAgent.h"
#include "game/fishing/match/FishingFitBoxCollider.h"
#include "game/fishing/graph/FishingGraphManager.h"
#include "game/fishing/match/FishingStageBuilder.h"
#include "game/fishing/match/FishingStageData.h"
#include "game/fishing/graph/FishingStageGraph.h"
#include "game/fishing/graph/GraphNode.h"
#include "game/fishing/graph/GraphNodeGroup.h"
#include "platform/engine/Console.h"
#include "platform/engine/Math.h"
#include "platform/rooms/NetworkTransformSync.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"
#include "tests/game/foundation/room/RoomGameTestSupport.h"

using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;
using namespace RoomGameTest;
using Engine::Vector3;
using Agent = FishingFishGraphAgent;
using Command = FishingFishGraphAgent::Command;
using Platform::RoomValueType;

namespace {

constexpr std::string_view FISH_TEMPLATE = "Prefabs/Fish/AgentTestFish";
const Vector3 AREA_CENTRE{0.0f, -1.0f, 12.0f};
constexpr float AREA_RADIUS = 4.0f;

/// A pond with one area, a ring of 8 nodes (each linked to its neighbours and
/// the node across), six seats on a line at z = 0, and the off-limits boxes given.
FishingStageLayout PondLayout() {
    FishingStageLayout layout;
    layout.waterSurfaceY = 0.0f;
    for (int seat = 0; seat < 6; ++seat) {
        FishingStagePlace place;
        place.position = {-5.0f + 2.0f * static_cast<float>(seat), 0.0f, 0.0f};
        layout.seats.push_back(place);
    }
    FishingStageArea ring;
    ring.name = "Area1";
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4.0f;
        FishingStageNode node;
        node.position = {AREA_CENTRE.x + AREA_RADIUS * std::cos(a), AREA_CENTRE.y, AREA_CENTRE.z + AREA_RADIUS * std::sin(a)};
        node.links = {(i + 7) % 8, (i + 1) % 8, (i + 4) % 8};
        ring.nodes.push_back(node);
    }
    layout.areas.push_back(ring);
    FishingStageArea pair;  // a dead end either way
    pair.name = "Pair";
    pair.nodes = {{{-20.0f, -1.0f, 10.0f}, {1}}, {{-14.0f, -1.0f, 10.0f}, {0}}};
    layout.areas.push_back(pair);
    return layout;
}

/// Builds the pond's graph as a stage does, with the production graph builder.
void BuildPond(Engine::World& world, const std::vector<FishingStageOffLimitsArea>& rocks) {
    const FishingStageLayout layout = PondLayout();
    Engine::SceneObject* root = world.CreateObject("Pond");
    root->SetActive(false);
    Engine::SceneObject* areas = world.CreateObject(std::string(FishingStageBuilder::FISH_AREAS_NAME), root);
    for (const FishingStageArea& area : layout.areas) {
        Engine::SceneObject* group = world.CreateObject(area.name, areas);
        for (size_t i = 0; i < area.nodes.size(); ++i)
            world.CreateObject("Node" + std::to_string(i), group)->GetTransform().SetPosition(area.nodes[i].Position());
    }
    FishingStageGraph graph;
    graph.offLimitsAreas = rocks;
    FishingStageGraph::Build(world, *root, layout, &graph);
    root->SetActive(true);
}

void RegisterFish(Engine::World& world) {
    world.resources.RegisterTemplate(std::string(FISH_TEMPLATE), [](Engine::World& w) {
        Engine::SceneObject* object = w.CreateObject("Fish");
        Platform::NetworkTransformSync::AddTo(*object);
        auto* agent = object->AddComponent<FishingFishGraphAgent>();
        object->GetComponent<Platform::NetworkObjectView>()->observedComponents.emplace_back(agent);
        return object;
    });
}

FishingStageOffLimitsArea Rock(const Vector3& position, const Vector3& size) {
    FishingStageOffLimitsArea rock;
    rock.name = "Rock";
    rock.position = {position.x, position.y, position.z};
    rock.size = {size.x, size.y, size.z};
    return rock;
}

/// What a copy of the agent knows that every copy must agree on.
struct Shared {
    int target = 0;
    int previous = 0;
    std::string group;
    std::string preGroup;
    float targetSpeed = 0.0f;
    bool operator==(const Shared&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Shared& s) {
    return out << "target " << s.target << " from " << s.previous << " in " << s.group << " (back to '" << s.preGroup
               << "') at " << s.targetSpeed;
}

class FishGraphAgentRoom : public ::testing::Test {
protected:
    /// count clients in one hub room, each with the pond; the master client makes the fish.
    void Start(int count, const std::vector<FishingStageOffLimitsArea>& rocks = {}) {
        ASSERT_TRUE(room.Form(count));
        for (auto& p : room.players) {
            p->world.MakeCurrent();
            captures.push_back(std::make_unique<Engine::ConsoleCapture>(p->world.console));
            BuildPond(p->world, rocks);
            RegisterFish(p->world);
        }
        Player& master = *room.players[0];
        master.world.MakeCurrent();
        Engine::SceneObject* fish = master.Service().InstantiateRoomObject(FISH_TEMPLATE, Vector3(0.0f), Engine::Quaternion(1, 0, 0, 0));
        ASSERT_TRUE(fish);
        viewId = fish->GetComponent<Platform::NetworkObjectView>()->ViewId();
        fish->GetComponent<Agent>()->Initialize("Area1");
        ASSERT_TRUE(room.RunUntil([&] {
            for (size_t i = 0; i < room.players.size(); ++i)
                if (!AgentOf(i)) return false;
            return true;
        }));
        room.Step(2);
    }

    Agent* AgentOf(size_t client) {
        Player& p = *room.players[client];
        p.world.MakeCurrent();
        Platform::NetworkObjectView* view = p.Service().FindView(viewId);
        return view ? view->Owner().GetComponent<Agent>() : nullptr;
    }
    size_t OwnerClient() {
        for (size_t i = 0; i < room.players.size(); ++i)
            if (AgentOf(i)->IsMine()) return i;
        ADD_FAILURE() << "nobody owns the fish";
        return 0;
    }
    Shared SharedOf(size_t client) {
        Agent* a = AgentOf(client);
        return {a->TargetNodeId(), a->PrevNodeId(), a->CurrentGroupName(), a->PreGroupName(), a->TargetSpeed()};
    }
    Vector3 PositionOf(size_t client) { return AgentOf(client)->Owner().GetTransform().Position(); }
    FishingGraphManager* GraphOf(size_t client) {
        room.players[client]->world.MakeCurrent();
        return FishingGraphManager::Instance();
    }

    /// The owner holds the fish still until the others have its last commands and stream; then all must agree.
    void ExpectAlike(const char* when) {
        SCOPED_TRACE(when);
        const size_t owner = OwnerClient();
        AgentOf(owner)->Pause();
        room.Step(15);
        const Shared expected = SharedOf(owner);
        for (size_t i = 0; i < room.players.size(); ++i) {
            SCOPED_TRACE("client " + std::to_string(i));
            EXPECT_EQ(SharedOf(i), expected);
            EXPECT_FLOAT_EQ(AgentOf(i)->Speed(), AgentOf(owner)->Speed());
            EXPECT_LT(Engine::Math::Distance(PositionOf(i), PositionOf(owner)), 1e-4f);
        }
        AgentOf(owner)->Resume();
    }
    int Warnings(size_t client, std::string_view fragment) const {
        return captures[client]->Count(Engine::LogSeverity::Warning, fragment);
    }
    int Errors(size_t client) const { return captures[client]->Count(Engine::LogSeverity::Error); }

    HubRoom room;
    std::vector<std::unique_ptr<Engine::ConsoleCapture>> captures;
    int viewId = 0;
};

TEST_F(FishGraphAgentRoom, SwimsAlikeOnEveryClient) {
    Start(3);
    Agent* owner = AgentOf(0);
    ASSERT_TRUE(owner->IsMine());
    EXPECT_EQ(owner->CurrentGroupName(), "Area1");
    int turns = 0;
    owner->SetTurnHandler([&turns](Agent::Turn) { ++turns; });
    owner->ChangeSpeed(1.2f);
    ExpectAlike("at the start");

    std::map<int, int> visits;
    int changes = 0;
    int last = owner->TargetNodeId();
    // 40 s: the fish takes 6 s to reach its speed, and the swim across the ring is 8 m.
    for (int round = 0; round < 10; ++round) {
        for (int f = 0; f < 240; ++f) {
            room.Step();
            owner = AgentOf(0);
            if (owner->TargetNodeId() != last) {
                ++changes;
                last = owner->TargetNodeId();
                ++visits[last];
            }
            // The fish keeps to its ring.
            const float r = Engine::Math::Distance(PositionOf(0) * Vector3(1, 0, 1), AREA_CENTRE * Vector3(1, 0, 1));
            ASSERT_LT(r, AREA_RADIUS + 1.5f) << "frame " << f << " of round " << round;
        }
        ExpectAlike(("round " + std::to_string(round)).c_str());
    }
    EXPECT_GE(changes, 6) << "the fish swam from node to node";
    EXPECT_GE(visits.size(), 4u);
    EXPECT_EQ(turns, changes) << "every new target is announced as a turn";
    for (size_t i = 0; i < room.players.size(); ++i) {
        EXPECT_EQ(Errors(i), 0) << "client " << i;
        EXPECT_EQ(Warnings(i, "Dropped"), 0) << "client " << i;
    }
}

TEST_F(FishGraphAgentRoom, CommandsFromAnyoneButTheOwnerAreDropped) {
    Start(3);
    room.Step(30);
    ExpectAlike("before");
    const Shared before = SharedOf(0);
    // A client that does not own the fish sends a target and a speed, as a broken or hostile peer might.
    Player& other = *room.players[2];
    other.world.MakeCurrent();
    Platform::NetworkObjectView* view = other.Service().FindView(viewId);
    view->RPC(Agent::RPC_FISH_GRAPH_AGENT_EVENT, Platform::RpcRecipients::All,
              RoomValue::array({static_cast<int>(Command::ChangeTarget), (before.target + 3) % 8, before.target}));
    view->RPC(Agent::RPC_FISH_GRAPH_AGENT_EVENT, Platform::RpcRecipients::All,
              RoomValue::array({static_cast<int>(Command::ChangeSpeed), 40.0f}));
    room.Step(3);
    for (size_t i = 0; i < room.players.size(); ++i) {
        SCOPED_TRACE("client " + std::to_string(i));
        EXPECT_EQ(SharedOf(i).targetSpeed, before.targetSpeed);
        EXPECT_EQ(Warnings(i, "Dropped cmd:ChangeTarget for fish"), 1);
        EXPECT_EQ(Warnings(i, "Dropped cmd:ChangeSpeed for fish"), 1);
        EXPECT_EQ(Warnings(i, "from member 3: the fish belongs to member 1"), 2);
    }
    ExpectAlike("after");

    // Once the fish has moved to client 2, the master client is the one refused.
    other.world.MakeCurrent();
    view->RequestOwnership();
    ASSERT_TRUE(room.RunUntil([&] { return AgentOf(2)->IsMine(); }));
    room.Step(3);
    Player& master = *room.players[0];
    master.world.MakeCurrent();
    master.Service().FindView(viewId)->RPC(Agent::RPC_FISH_GRAPH_AGENT_EVENT, Platform::RpcRecipients::All,
                                           RoomValue::array({static_cast<int>(Command::ChangeSpeed), 40.0f}));
    room.Step(3);
    for (size_t i = 0; i < room.players.size(); ++i) {
        EXPECT_NE(SharedOf(i).targetSpeed, 40.0f);
        EXPECT_EQ(Warnings(i, "from member 1: the fish belongs to member 3"), 1) << "client " << i;
    }
}

TEST_F(FishGraphAgentRoom, NumbersPastAFloatsRangeFromTheOwnerAreDropped) {
    Start(3);
    room.Step(30);
    ExpectAlike("before");
    AgentOf(0)->Pause();
    const Shared before = SharedOf(0);
    const std::string battle = Agent::BattleNodeGroupName(1);
    std::vector<std::vector<Vector3>> circles;
    for (size_t i = 0; i < room.players.size(); ++i) {
        std::vector<Vector3> nodes;
        for (const auto& node : GraphOf(i)->GetNodeGroup(battle)->nodeList) nodes.push_back(node->Position());
        circles.push_back(std::move(nodes));
    }
    // The owner's client sends numbers that pass as finite doubles but overflow a float.
    Player& owner = *room.players[0];
    owner.world.MakeCurrent();
    Platform::NetworkObjectView* view = owner.Service().FindView(viewId);
    view->RPC(Agent::RPC_FISH_GRAPH_AGENT_EVENT, Platform::RpcRecipients::All,
              RoomValue::array({static_cast<int>(Command::SwitchBattleMode), RoomValue::array({0.0, 1e39, 4.0}), 1, 3.0, 1.0}));
    view->RPC(Agent::RPC_FISH_GRAPH_AGENT_EVENT, Platform::RpcRecipients::All,
              RoomValue::array({static_cast<int>(Command::SwitchBattleMode), RoomValue::array({0.0, -1.0, 4.0}), 1, 1e39, 1.0}));
    view->RPC(Agent::RPC_FISH_GRAPH_AGENT_EVENT, Platform::RpcRecipients::All,
              RoomValue::array({static_cast<int>(Command::ChangeSpeed), -1e39}));
    room.Step(3);
    for (size_t i = 0; i < room.players.size(); ++i) {
        SCOPED_TRACE("client " + std::to_string(i));
        EXPECT_EQ(SharedOf(i), before);
        EXPECT_NE(AgentOf(i)->CurrentGroupName(), battle);
        size_t n = 0;
        for (const auto& node : GraphOf(i)->GetNodeGroup(battle)->nodeList) EXPECT_EQ(node->Position(), circles[i][n++]);
        EXPECT_EQ(captures[i]->Count(Engine::LogSeverity::Error, "Dropped remote call RPC_FishGraphAgentEvent from member 1"), 3);
        EXPECT_EQ(captures[i]->Count(Engine::LogSeverity::Error, "number past float's range"), 2);
    }

    // The speed the owner streams is read the same way: kept as it was, the update reported once.
    Agent* copy = AgentOf(1);
    const float speed = copy->Speed();
    Platform::ViewStream stream = Platform::ViewStream::ForReading(RoomValue::array({1e39}));
    const Platform::RoomMember streamer;
    copy->OnNetworkSerializeView(stream, Platform::RoomMessageInfo{streamer});
    EXPECT_EQ(copy->Speed(), speed);
    EXPECT_TRUE(stream.IsBad());
    AgentOf(0)->Resume();
    ExpectAlike("after");
}

TEST_F(FishGraphAgentRoom, TargetSpeedsGoOutAtTheSendRate) {
    Start(2);
    int heard = 0;
    Player& other = *room.players[1];
    other.world.MakeCurrent();
    other.Service().FindView(viewId)->RegisterRpc(
        std::string(Agent::RPC_FISH_GRAPH_AGENT_EVENT), Platform::RpcSignature::Commands({{0, {RoomValueType::Int, RoomValueType::Int}},
                                           {1, {RoomValueType::Vector3, RoomValueType::Int, RoomValueType::Float, RoomValueType::Float}},
                                           {2, {RoomValueType::Float}},
                                           {3, {}}}),
        [&heard](const RoomValue& p, const Platform::RoomMessageInfo&) {
            if (p[0].get<int>() == static_cast<int>(Command::ChangeSpeed)) ++heard;
        });
    // A fish swimming to a bait changes its speed every frame: one second of it.
    const int rate = room.players[0]->Service().SendRate();
    float last = 0.0f;
    for (int f = 0; f < 60; ++f) {
        last = 0.5f + 0.01f * static_cast<float>(f);
        AgentOf(0)->ChangeSpeed(last);
        EXPECT_EQ(AgentOf(0)->TargetSpeed(), last) << "the owner swims at the new speed at once";
        room.Step();
    }
    room.Step(10);
    EXPECT_GE(heard, rate - 1);
    EXPECT_LE(heard, rate + 1);
    EXPECT_EQ(AgentOf(1)->TargetSpeed(), last) << "the latest value always follows";

    // The same speed again sends nothing.
    const int before = heard;
    for (int f = 0; f < 30; ++f) {
        AgentOf(0)->ChangeSpeed(last);
        room.Step();
    }
    EXPECT_EQ(heard, before);
}

TEST_F(FishGraphAgentRoom, ANewOwnerSwimsOnFromWhereTheLastStopped) {
    Start(3);
    AgentOf(0)->ChangeSpeed(1.0f);
    room.Step(240);
    ExpectAlike("with the master client");
    const Shared handed = SharedOf(0);
    const float speed = AgentOf(0)->Speed();
    ASSERT_GT(speed, 0.5f);

    Player& taker = *room.players[1];
    taker.world.MakeCurrent();
    AgentOf(1)->Pause();  // so the hand-over itself can be compared
    taker.Service().FindView(viewId)->RequestOwnership();
    ASSERT_TRUE(room.RunUntil([&] { return AgentOf(1)->IsMine(); }));
    EXPECT_EQ(SharedOf(1), handed);
    EXPECT_FLOAT_EQ(AgentOf(1)->Speed(), speed) << "the streamed speed";
    // With the new owner holding the fish still, the old owner's copy stays where the stream puts it.
    room.Step(15);
    const Vector3 still = PositionOf(0);
    room.Step(30);
    EXPECT_EQ(PositionOf(0), still) << "the old owner no longer moves its copy by itself";
    EXPECT_LT(Engine::Math::Distance(PositionOf(1), still), 1e-4f);
    AgentOf(1)->Resume();

    int changes = 0;
    int last = AgentOf(1)->TargetNodeId();
    for (int f = 0; f < 1200; ++f) {
        room.Step();
        if (AgentOf(1)->TargetNodeId() != last) {
            ++changes;
            last = AgentOf(1)->TargetNodeId();
        }
    }
    EXPECT_GE(changes, 3);
    ExpectAlike("with the new owner");
}

// A fight circle around the hook, half of its outer ring inside a rock.
TEST_F(FishGraphAgentRoom, FightCirclesAreBuiltAlikeAndKeepClearOfRocks) {
    const Vector3 hook{0.0f, -1.0f, 4.0f};
    // The rock covers x > 1.6 beside the hook: outer nodes 9 (0 deg), 10 (45) and 16 (315) lie inside.
    Start(3, {Rock(Vector3(3.7f, -1.0f, 4.0f), Vector3(4.2f, 4.0f, 6.0f))});
    room.Step(60);
    AgentOf(0)->SwitchBattleMode(hook, 1, 3.0f, 1.0f);
    const std::string battle = Agent::BattleNodeGroupName(1);
    {
        // The fight starts from the centre towards a free outer node.
        const GraphNodeGroup* group = GraphOf(0)->GetNodeGroup(battle);
        const int first = AgentOf(0)->TargetNodeId() - group->nodeList[0]->id;
        EXPECT_EQ(AgentOf(0)->PrevNodeId(), group->nodeList[0]->id);
        EXPECT_GE(first, 11);
        EXPECT_LE(first, 15);
    }
    room.Step(3);
    for (size_t i = 0; i < room.players.size(); ++i) {
        SCOPED_TRACE("client " + std::to_string(i));
        Agent* agent = AgentOf(i);
        EXPECT_EQ(agent->CurrentGroupName(), battle);
        EXPECT_EQ(agent->PreBattleGroupName(), "Area1");
        EXPECT_EQ(agent->PreGroupName(), "Area1");
        const GraphNodeGroup* group = GraphOf(i)->GetNodeGroup(battle);
        ASSERT_TRUE(group);
        const GraphNode& centre = *group->nodeList[0];
        EXPECT_EQ(centre.Position(), hook);
        for (int n = 1; n < Agent::BATTLE_NODE_COUNT; ++n) {
            const GraphNode& node = *group->nodeList[static_cast<size_t>(n)];
            const bool inner = n <= Agent::BATTLE_INNER_NODE_COUNT;
            EXPECT_NEAR(Engine::Math::Distance(node.Position(), hook), inner ? 1.0f : 3.0f, 1e-4f) << n;
            std::vector<int> links;
            for (const auto& l : node.LinkedNodeList()) links.push_back(l->id - centre.id);
            if (n == 9 || n == 10 || n == 16) {
                EXPECT_TRUE(links.empty()) << "outer node " << n << " lies in the rock";
            } else if (inner) {
                // Linked to the outer nodes it sees: 11 to 15, past the rock.
                EXPECT_EQ(links, (std::vector<int>{11, 12, 13, 14, 15})) << "inner node " << n;
            } else {
                std::vector<int> expected{1, 2, 3, 4, 5, 6, 7, 8, 0};
                EXPECT_EQ(links, expected) << "outer node " << n;
            }
        }
        EXPECT_EQ(centre.LinkedNodeList().size(), 5u) << "the centre reaches the free outer nodes";
    }
    ExpectAlike("in the fight");
    const GraphNodeGroup* group = GraphOf(0)->GetNodeGroup(battle);

    // An interrupt turns the fish to an inner node it can reach.
    AgentOf(0)->TargetBattleCircleInnerNode();
    const int inner = AgentOf(0)->TargetNodeId() - group->nodeList[0]->id;
    EXPECT_GE(inner, 1);
    EXPECT_LE(inner, Agent::BATTLE_INNER_NODE_COUNT);
    ExpectAlike("after an interrupt");

    AgentOf(0)->SwitchNormalMode();
    room.Step(3);
    for (size_t i = 0; i < room.players.size(); ++i) {
        EXPECT_EQ(AgentOf(i)->CurrentGroupName(), "Area1") << "client " << i;
        EXPECT_EQ(AgentOf(i)->PreGroupName(), "") << "client " << i;
    }
    ExpectAlike("after the fight");
}

TEST_F(FishGraphAgentRoom, FollowingABaitIsAlikeAndGivesUpAtARock) {
    // A rock between the ring and the seats' side of the pond.
    Start(2, {Rock(Vector3(-3.0f, -1.0f, 3.0f), Vector3(2.0f, 4.0f, 2.0f))});
    Player& master = *room.players[0];
    master.world.MakeCurrent();
    Engine::Transform& bait = master.world.CreateObject("Bait")->GetTransform();
    bait.SetPosition(Vector3(3.0f, -0.5f, 7.0f));
    int canceled = 0;
    AgentOf(0)->ChangeSpeed(1.0f);
    AgentOf(0)->FollowTargetTransform(0, &bait, [&canceled] { ++canceled; });
    room.Step(3);
    const std::string follow = Agent::TargetNodeGroupName(0);
    for (size_t i = 0; i < room.players.size(); ++i) {
        EXPECT_EQ(AgentOf(i)->CurrentGroupName(), follow) << "client " << i;
        EXPECT_EQ(AgentOf(i)->PreGroupName(), "Area1") << "client " << i;
    }
    EXPECT_TRUE(AgentOf(0)->IsFollowing());
    room.Step(30);
    EXPECT_EQ(GraphOf(0)->GetNode(AgentOf(0)->TargetNodeId())->Position(), bait.Position()) << "the followed node goes with the bait";
    EXPECT_EQ(canceled, 0);

    // The bait drifts behind the rock: the way is blocked, the fish gives up once and swims back to its area.
    master.world.MakeCurrent();
    bait.SetPosition(Vector3(-4.0f, -1.0f, 1.0f));
    room.Step(2);
    EXPECT_EQ(canceled, 1);
    EXPECT_FALSE(AgentOf(0)->IsFollowing());
    AgentOf(0)->UnfollowTargetTransform();  // the escape gives up once more: harmless
    room.Step(3);
    for (size_t i = 0; i < room.players.size(); ++i) {
        SCOPED_TRACE("client " + std::to_string(i));
        EXPECT_EQ(AgentOf(i)->CurrentGroupName(), "Area1");
        EXPECT_EQ(AgentOf(i)->PreGroupName(), "") << "every copy forgets the way back alike";
    }
    room.Step(60);
    EXPECT_EQ(canceled, 1);
    ExpectAlike("back in the area");
}

// A bite turns into a fight while the fish still follows the bait: every copy
// remembers the area (not the follow group) as the way back.
TEST_F(FishGraphAgentRoom, AFightBegunWhileFollowingReturnsToTheArea) {
    Start(3);
    Player& master = *room.players[0];
    master.world.MakeCurrent();
    Engine::Transform& bait = master.world.CreateObject("Bait")->GetTransform();
    bait.SetPosition(Vector3(1.0f, -0.5f, 6.0f));
    AgentOf(0)->FollowTargetTransform(2, &bait, [] {});
    room.Step(30);
    AgentOf(0)->SwitchBattleMode(bait.Position(), 2, 3.0f, 0.1f);
    room.Step(3);
    for (size_t i = 0; i < room.players.size(); ++i) {
        SCOPED_TRACE("client " + std::to_string(i));
        EXPECT_FALSE(AgentOf(i)->IsFollowing());
        EXPECT_EQ(AgentOf(i)->CurrentGroupName(), Agent::BattleNodeGroupName(2));
        EXPECT_EQ(AgentOf(i)->PreBattleGroupName(), "Area1");
    }
    ExpectAlike("in the fight");
    AgentOf(0)->SwitchNormalMode();
    room.Step(3);
    for (size_t i = 0; i < room.players.size(); ++i) EXPECT_EQ(AgentOf(i)->CurrentGroupName(), "Area1") << "client " << i;
    ExpectAlike("after the fight");
}

// A fish created in an area its stage does not have stays where it is, and says so.
TEST(FishGraphAgent, AFishInAnUnknownAreaStaysPut) {
    Player player(3);
    Engine::ConsoleCapture log(player.world.console);
    player.Matching().EnableOfflineMode();
    player.Matching().CreateRoom("Debug");
    player.world.RunFrames(2);
    BuildPond(player.world, {});
    RegisterFish(player.world);
    Engine::SceneObject* fish =
        player.Service().InstantiateRoomObject(FISH_TEMPLATE, Vector3(1, -1, 1), Engine::Quaternion(1, 0, 0, 0));
    ASSERT_TRUE(fish);
    Agent* agent = fish->GetComponent<Agent>();
    agent->Initialize("Area9");
    agent->ChangeSpeed(1.0f);
    player.world.RunFrames(300);
    EXPECT_EQ(fish->GetTransform().Position(), Vector3(1, -1, 1));
    EXPECT_EQ(log.Count(Engine::LogSeverity::Error, "starts in area Area9, which the stage has no nodes for"), 1);
}

// Alone: at a dead end the fish turns back, and it changes target exactly when it has passed the old one.
TEST(FishGraphAgent, TurnsBackAtADeadEndOnceItHasPassedItsTarget) {
    Player player(7);
    MatchingManager& matching = player.Matching();
    matching.EnableOfflineMode();
    matching.CreateRoom("Debug");
    player.world.RunFrames(2);
    BuildPond(player.world, {});
    RegisterFish(player.world);
    Engine::SceneObject* fish =
        player.Service().InstantiateRoomObject(FISH_TEMPLATE, Vector3(0.0f), Engine::Quaternion(1, 0, 0, 0));
    ASSERT_TRUE(fish);
    Agent* agent = fish->GetComponent<Agent>();
    agent->Initialize("Pair");
    const FishingGraphManager* graph = FishingGraphManager::Instance();
    const int a = graph->GetNodeGroup("Pair")->nodeList[0]->id;
    const int b = graph->GetNodeGroup("Pair")->nodeList[1]->id;
    agent->ChangeSpeed(2.0f);
    std::vector<int> targets{agent->TargetNodeId()};
    for (int f = 0; f < 1800; ++f) {
        const int target = agent->TargetNodeId();
        const Vector3 t = graph->GetNode(target)->Position();
        const Vector3 p = graph->GetNode(agent->PrevNodeId())->Position();
        player.world.Step();
        const float passed = Engine::Math::SqrMagnitude(p - fish->GetTransform().Position());
        if (agent->TargetNodeId() == target) {
            ASSERT_LE(passed, Engine::Math::SqrMagnitude(t - p)) << "frame " << f;
        } else {
            ASSERT_GT(passed, Engine::Math::SqrMagnitude(t - p)) << "frame " << f;
            targets.push_back(agent->TargetNodeId());
        }
    }
    ASSERT_GE(targets.size(), 4u);
    for (size_t i = 1; i < targets.size(); ++i) EXPECT_NE(targets[i], targets[i - 1]);
    for (int t : targets) EXPECT_TRUE(t == a || t == b);
}

// In a match on a packaged stage: the fight circle of a seat goes to the client
// of the player in that seat, which takes the fish, and every client agrees on it.
class FishGraphAgentMatch : public FishingMatchTest::MatchFixture {};

TEST_F(FishGraphAgentMatch, TheFighterTakesTheFishAtTheFightCircle) {
    FormRoom(3);
    OpenMatch(FishingMatchTest::MULTI_EVENT);
    ASSERT_TRUE(RunUntil([&] { return AllFadedIn(); }));
    for (auto& c : clients) RegisterFish(c->world);
    FishingMatchTest::Client& master = *clients[0];
    master.world.MakeCurrent();
    Engine::SceneObject* fish =
        master.Service().InstantiateRoomObject(FISH_TEMPLATE, Vector3(0.0f), Engine::Quaternion(1, 0, 0, 0));
    ASSERT_TRUE(fish);
    const int viewId = fish->GetComponent<Platform::NetworkObjectView>()->ViewId();
    auto agentOf = [&](size_t i) -> Agent* {
        clients[i]->world.MakeCurrent();
        Platform::NetworkObjectView* view = clients[i]->Service().FindView(viewId);
        return view ? view->Owner().GetComponent<Agent>() : nullptr;
    };
    agentOf(0)->Initialize("Area2");
    agentOf(0)->ChangeSpeed(1.0f);
    Step(300);
    ASSERT_TRUE(agentOf(1) && agentOf(2));

    // The fight of the player in seat 1 (the second client) begins at the fish.
    const Vector3 at = agentOf(0)->Owner().GetTransform().Position();
    agentOf(0)->SwitchBattleMode(at, 1, 3.0f, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return agentOf(1)->IsMine(); }, 60));
    Step(120);
    Agent* owner = agentOf(1);
    owner->Pause();
    Step(15);
    for (size_t i = 0; i < clients.size(); ++i) {
        SCOPED_TRACE("client " + std::to_string(i));
        Agent* agent = agentOf(i);
        EXPECT_EQ(agent->OwnerId(), 2);
        EXPECT_EQ(agent->CurrentGroupName(), Agent::BattleNodeGroupName(1));
        EXPECT_EQ(agent->PreBattleGroupName(), "Area2");
        EXPECT_EQ(agent->TargetNodeId(), agentOf(1)->TargetNodeId());
        EXPECT_EQ(agent->PrevNodeId(), agentOf(1)->PrevNodeId());
        EXPECT_LT(Engine::Math::Distance(agent->Owner().GetTransform().Position(), agentOf(1)->Owner().GetTransform().Position()),
                  1e-4f);
        EXPECT_EQ(clients[i]->Errors(), 0) << clients[i]->ErrorText();
        EXPECT_EQ(clients[i]->Warnings("Dropped"), 0);
    }
    agentOf(1)->Resume();
    agentOf(1)->SwitchNormalMode();
    Step(3);
    for (size_t i = 0; i < clients.size(); ++i) EXPECT_EQ(agentOf(i)->CurrentGroupName(), "Area2") << "client " << i;
}

} // namespace
