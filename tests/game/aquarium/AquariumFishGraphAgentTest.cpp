// An aquarium fish's way through the tank: the path it walks over the node
// graph, the smooth curve it follows, how its speed and body follow the way,
// and the guards of a tank whose links are wrong.

#include "game/aquarium/AquariumFishGraphAgent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/aquarium/AquariumGraphManager.h"
#include "game/aquarium/AquariumGraphNodeGroup.h"
#include "game/fishing/match/FishingStageData.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "tests/game/aquarium/AquariumTestSupport.h"
#include "tests/game/foundation/GameDataTestSupport.h"

using namespace ZUNT::VR::Morv;
using Engine::Vector3;
namespace M = Engine::Math;

namespace {

constexpr float DT = 1.0f / 60.0f;

/// The unsigned angle in degrees between two directions.
float AngleBetween(const Vector3& a, const Vector3& b) {
    return M::Angle(a, b);
}

/// How far p lies from the polyline through the points.
float DistanceToPolyline(const Vector3& p, const std::vector<Vector3>& points) {
    float best = M::Infinity;
    for (size_t i = 1; i < points.size(); ++i) {
        const Vector3 a = points[i - 1], ab = points[i] - a;
        const float len2 = M::SqrMagnitude(ab);
        const float t = len2 > 0.0f ? M::Clamp01(M::Dot(p - a, ab) / len2) : 0.0f;
        best = std::min(best, M::Distance(p, a + ab * t));
    }
    return best;
}

/// The body's elevation in degrees: how far its forward points up or down.
float Elevation(const Engine::Transform& t) {
    return std::asin(M::Clamp(t.Forward().y, -1.0f, 1.0f)) * M::Rad2Deg;
}

bool Linked(const GraphNode& from, const GraphNode* to) {
    const auto& links = from.LinkedNodeList();
    return std::any_of(links.begin(), links.end(),
                       [to](const Engine::Ref<GraphNode>& n) { return n.Get() == to; });
}

/// A graph of one group built by hand, and a fish to swim on it.
class AquariumPath : public GameDataTest::WorldTest {
protected:
    void SetUp() override {
        world.MakeCurrent();
        world.random.Seed(7);
    }
    /// Nodes at the positions with one-way links by index (write both ways for a two-way link).
    void Graph(const std::vector<Vector3>& positions, const std::vector<std::vector<int>>& links) {
        Engine::SceneObject* root = world.CreateObject("AquariumGraph");
        root->SetActive(false);
        auto* manager = root->AddComponent<AquariumGraphManager>();
        Engine::SceneObject* groupObject = world.CreateObject("Tank", root);
        auto* group = groupObject->AddComponent<AquariumGraphNodeGroup>();
        for (size_t i = 0; i < positions.size(); ++i) {
            Engine::SceneObject* node = world.CreateObject("Node" + std::to_string(i), groupObject);
            node->GetTransform().SetPosition(positions[i]);
            nodes.push_back(node->AddComponent<GraphNode>());
            group->nodeList.emplace_back(nodes.back());
        }
        for (size_t i = 0; i < links.size(); ++i)
            for (int link : links[i])
                nodes[i]->LinkNode(*nodes[static_cast<size_t>(link)]);
        manager->nodeGroupList.emplace_back(group);
        root->SetActive(true);
        agent = world.CreateObject("Fish")->AddComponent<AquariumFishGraphAgent>();
    }
    Engine::Transform& Fish() { return agent->GetTransform(); }

    std::vector<GraphNode*> nodes;
    AquariumFishGraphAgent* agent = nullptr;
};

TEST_F(AquariumPath, AStartWhoseOnlyLinkIsADeadEndGivesTwoNodesAnd51Points) {
    Graph({{0, 1, 0}, {2, 1, 0}}, {{1}, {0}});
    ASSERT_TRUE(agent->Initialize(nodes[0], {}));
    ASSERT_EQ(agent->pathNodeList.size(), 2u);
    EXPECT_EQ(agent->pathNodeList[1].Get(), nodes[1]);
    ASSERT_EQ(agent->pathPositionList.size(), 51u);
    EXPECT_EQ(agent->pathPositionList.front(), nodes[0]->Position());
    EXPECT_EQ(agent->pathPositionList.back(), nodes[1]->Position());
    EXPECT_EQ(agent->currentGroupName, "Tank");
    EXPECT_EQ(Fish().Position(), nodes[0]->Position());
    EXPECT_LT(AngleBetween(Fish().Forward(), Vector3(1, 0, 0)), 1e-3f) << "it faces its first target";
    EXPECT_TRUE(agent->Playing());
}

// At the end of the path the agent calls its callback once and does not move in that frame.
TEST_F(AquariumPath, TheEndOfThePathCallsBackOnceAndMovesNoFurther) {
    Graph({{0, 1, 0}, {1, 1, 0}}, {{1}, {0}});
    int finished = 0;
    Vector3 atFinish{0.0f};
    agent->speed = agent->targetSpeed = 1.0f;
    ASSERT_TRUE(agent->Initialize(nodes[0], [&] {
        ++finished;
        atFinish = Fish().Position();
        agent->Pause();
    }));
    Vector3 before = Fish().Position();
    for (int frame = 0; frame < 200 && finished == 0; ++frame) {
        before = Fish().Position();
        world.Step();
    }
    ASSERT_EQ(finished, 1);
    EXPECT_NEAR(world.time.time, 1.0, 2.5 * DT) << "one metre at one metre a second";
    EXPECT_EQ(atFinish, before);
    EXPECT_EQ(Fish().Position(), before);
    world.RunFrames(60);
    EXPECT_EQ(finished, 1);
}

// Slowing from 1.0 to 0.25 at 0.2 units a second each second takes 3.75 s; speeding up likewise.
TEST_F(AquariumPath, SpeedFollowsItsTargetAtPoint2PerSecond) {
    Graph({{0, 1, 0}, {100, 1, 0}}, {{1}, {0}});
    ASSERT_TRUE(agent->Initialize(nodes[0], {}));
    agent->speed = 1.0f;
    agent->ChangeSpeed(0.25f);
    int frames = 0;
    while (agent->Speed() > 0.25f && frames < 1000) {
        world.Step();
        ++frames;
    }
    EXPECT_NEAR(frames * DT, 3.75f, 1.5f * DT);
    agent->ChangeSpeed(0.45f);
    world.RunSeconds(0.5);
    EXPECT_NEAR(agent->Speed(), 0.35f, 1e-3f);
    world.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(agent->Speed(), 0.45f);
}

// A steep way ahead: the fish climbs the direct line to it, while its body tilts at most 12.5 degrees.
TEST_F(AquariumPath, OnASteepWayTheBodyTiltsAtMost12Point5Degrees) {
    Graph({{0, 0, 0}, {0, 3, 1}}, {{1}, {0}});
    agent->speed = agent->targetSpeed = 0.5f;
    ASSERT_TRUE(agent->Initialize(nodes[0], {}));
    // It starts facing the way itself and turns its body level enough within moments.
    world.RunSeconds(3.0);
    for (int frame = 0; frame < 120; ++frame) {
        const Vector3 before = Fish().Position();
        world.Step();
        const Vector3 step = Fish().Position() - before;
        EXPECT_GT(step.y, 2.5f * std::fabs(step.z)) << "it climbs the steep line";
        EXPECT_LE(std::fabs(Elevation(Fish())), 12.5f + 0.01f);
    }
    EXPECT_NEAR(Elevation(Fish()), 12.5f, 0.5f) << "tilted as far as it goes";
}

// The turn towards a new direction takes the fraction (4 + 8a/pi) of the frame time.
TEST_F(AquariumPath, TheTurnTakesAShareThatGrowsWithTheAngle) {
    Graph({{0, 0, 0}, {0, 0, 1}}, {{1}, {0}});
    struct Case {
        Vector3 travel;
        float angle; // degrees
    };
    const Case cases[] = {{{1, 0, 0}, 90.0f}, {{0, 0, -1}, 180.0f}, {{0, 1, 1}, 45.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Fish().SetRotation(Engine::IdentityRotation());
        world.Step(); // a frame with its time
        Fish().SetRotation(Engine::IdentityRotation());
        agent->SmoothToDirection(M::Normalize(c.travel));
        const float a = c.angle * M::Deg2Rad;
        const float fraction = (4.0f + 8.0f * a / M::PI) * world.time.deltaTime;
        EXPECT_NEAR(M::Angle(Engine::IdentityRotation(), Fish().Rotation()), c.angle * fraction, 0.05f);
    }
}

// A tank whose links go round in a loop would never end a path: the path stops
// at its bound, with one warning for the fish, and the fish swims it to its end.
TEST_F(AquariumPath, ALoopOfLinksEndsThePathAtItsBoundWithOneWarning) {
    Graph({{0, 1, 0}, {1, 1, 0}, {0.5f, 1, 1}}, {{1, 2}, {0, 2}, {0, 1}});
    ASSERT_TRUE(agent->Initialize(nodes[0], {}));
    EXPECT_EQ(static_cast<int>(agent->pathNodeList.size()), AquariumFishGraphAgent::MAX_PATH_NODE_COUNT);
    EXPECT_EQ(Warnings("loop"), 1);
    ASSERT_TRUE(agent->Initialize(nodes[1], {}));
    EXPECT_EQ(Warnings("loop"), 1) << "once per fish";
    EXPECT_EQ(Errors(), 0);
}

// A start node without links cannot begin a path: one warning, the fish waits
// on it, never moves and never reports an end.
TEST_F(AquariumPath, AStartNodeWithoutLinksLeavesTheFishWaitingOnIt) {
    Graph({{0, 1, 0}, {1, 1, 0}}, {{}, {}});
    int finished = 0;
    EXPECT_FALSE(agent->Initialize(nodes[0], [&] { ++finished; }));
    EXPECT_FALSE(agent->Playing());
    EXPECT_EQ(Fish().Position(), nodes[0]->Position());
    world.RunSeconds(3.0);
    EXPECT_EQ(Fish().Position(), nodes[0]->Position());
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(Warnings("leads nowhere"), 1);
    EXPECT_FALSE(agent->Initialize(nullptr, {}));
    EXPECT_EQ(Errors(), 0);
}

using AquariumTankPaths = AquariumTest::AquariumFixture;

// In both tanks, from every start node: each path runs from its start along
// links, never straight back, to a node with no other way on, and its curve
// passes through every node it chose and bends only gently between samples. A
// fish swimming it keeps close to the curve, its body never tilting beyond
// 12.5 degrees once it has turned onto the way.
TEST_F(AquariumTankPaths, PathsStayOnTheGraphAndTurnSmoothly) {
    for (std::string_view scene : {AquariumScene::RIVER_SCENE_NAME, AquariumScene::SEA_SCENE_NAME}) {
        SCOPED_TRACE(std::string(scene));
        SavePlayer({});
        Open(scene);
        AquariumFishGraphAgent* fish = world.CreateObject("TestFish")->AddComponent<AquariumFishGraphAgent>();
        int swum = 0;
        for (const AquariumManager::RouteInfo& route : Manager().routeInfoList) {
            for (const Engine::Ref<GraphNode>& start : route.startNodeList) {
                for (int repeat = 0; repeat < 8; ++repeat) {
                    ASSERT_TRUE(fish->Initialize(start.Get(), {}));
                    const auto& path = fish->pathNodeList;
                    ASSERT_GE(path.size(), 2u);
                    EXPECT_EQ(path.front().Get(), start.Get());
                    for (size_t i = 1; i < path.size(); ++i) {
                        EXPECT_TRUE(Linked(*path[i - 1], path[i].Get()));
                        if (i >= 2) { EXPECT_NE(path[i].Get(), path[i - 2].Get()) << "never straight back"; }
                    }
                    const GraphNode& last = *path.back();
                    for (const auto& link : last.LinkedNodeList())
                        EXPECT_EQ(link.Get(), path[path.size() - 2].Get());

                    const auto& points = fish->pathPositionList;
                    ASSERT_EQ(points.size(),
                              (path.size() - 1) * AquariumFishGraphAgent::SPLINE_INTERPOLATE + 1);
                    for (size_t i = 0; i + 1 < path.size(); ++i)
                        EXPECT_LT(M::Distance(points[i * AquariumFishGraphAgent::SPLINE_INTERPOLATE],
                                              path[i]->Position()),
                                  1e-4f);
                    for (size_t i = 2; i < points.size(); ++i)
                        EXPECT_LT(AngleBetween(points[i - 1] - points[i - 2], points[i] - points[i - 1]),
                                  10.0f)
                            << "sample " << i;
                    if (HasFailure()) return;
                }
                // Swim one of them through.
                bool done = false;
                fish->speed = fish->targetSpeed = 0.5f;
                ASSERT_TRUE(fish->Initialize(start.Get(), [&] {
                    done = true;
                    fish->Pause();
                }));
                const std::vector<Vector3> curve = fish->pathPositionList;
                float farthest = 0.0f, steepest = 0.0f;
                for (int frame = 0; frame < 60 * 60 && !done; ++frame) {
                    world.Step();
                    farthest = std::max(farthest, DistanceToPolyline(fish->GetTransform().Position(), curve));
                    if (frame > 150)
                        steepest = std::max(steepest, std::fabs(Elevation(fish->GetTransform())));
                }
                EXPECT_TRUE(done);
                EXPECT_LT(farthest, 0.1f);
                EXPECT_LE(steepest, 12.5f + 0.01f);
                ++swum;
            }
        }
        EXPECT_EQ(swum, 12) << "six start nodes in each of two routes";
    }
    EXPECT_EQ(Errors(), 0) << Lines(Engine::LogSeverity::Error);
}

} // namespace
