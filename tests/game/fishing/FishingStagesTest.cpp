// The packaged stages against the master data: every region's stage scene is
// there, every event opens on a stage that holds every fish area the event
// names, and every stage is built sound (six seats at the water's edge, fish areas
// under the surface, the guide's and the ceremony's places, its own sound),
// and every stage's fish graph is whole (every group a fish looks up, every
// node under the water and clear of the off-limits areas, no link through one).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "framework/core/Layers.h"
#include "game/fishing/graph/GraphNode.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/fish/FishingFishGraphAgent.h"
#include "game/fishing/graph/FishingGraphManager.h"
#include "game/fishing/match/FishingFitColliderBase.h"
#include "game/fishing/match/FishingStageBuilder.h"
#include "game/fishing/match/FishingStageData.h"
#include "game/fishing/graph/FishingStageGraph.h"
#include "game/fishing/match/FishingStageSound.h"
#include "game/foundation/masterdata/MasterEventAreaCollection.h"
#include "game/guidance/tutorial/TutorialManager.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterRegionCollection.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/sound/SoundEngine.h"
#include "tests/game/foundation/GameDataTestSupport.h"

using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;

namespace {

/// How far from the player's place the rod tip reaches, horizontally, with the arm stretched out
/// and the rod level (the arm model's hand and the rod's length, with a margin).
constexpr float ROD_REACH = 2.2f;

class FishingStagesTest : public GameDataTest::WorldTest {
protected:
    FishingStagesTest() {
        Platform::SoundEngine& sound = Platform::SoundEngine::Of(world);
        sound.Initialize();
        Platform::BankId id = 0;
        sound.LoadBank("Streaming", id);
        FishingStageBuilder::RegisterStages(world);
    }

    FishingStageList List() {
        std::optional<FishingStageList> list = FishingStageList::Load();
        EXPECT_TRUE(list);
        return list ? *list : FishingStageList{};
    }

    /// Opens the stage scene and runs its first frame.
    FishingEnvironment* Open(const std::string& sceneName) {
        EXPECT_TRUE(world.LoadScene(sceneName));
        world.Step();
        return world.FindObjectOfType<FishingEnvironment>();
    }
};

TEST_F(FishingStagesTest, EveryRegionHasItsStage) {
    const FishingStageList list = List();
    std::set<std::string> regionScenes;
    for (const auto& region : *MasterRegionCollection::GetAllList()) {
        SCOPED_TRACE(region->id);
        regionScenes.insert(region->sceneName);
        EXPECT_TRUE(list.Find(region->sceneName)) << region->sceneName;
        EXPECT_TRUE(world.HasScene(region->sceneName)) << region->sceneName;
    }
    for (const FishingStageEntry& entry : list.stages)
        EXPECT_TRUE(regionScenes.contains(entry.sceneName)) << entry.sceneName << " belongs to no region";
    EXPECT_EQ(list.stages.size(), 7u);
    EXPECT_EQ(Errors(), 0);
}

// The fish of an event are created in the areas its event areas name, on the
// stage of its region: each of them must be there.
TEST_F(FishingStagesTest, EveryEventOpensOnAStageWithItsAreas) {
    const FishingStageList list = List();
    const auto areas = MasterEventAreaCollection::Instance();
    ASSERT_TRUE(areas);
    for (const auto& event : *MasterEventCollection::GetAllList()) {
        SCOPED_TRACE("event " + std::to_string(event->id));
        std::shared_ptr<const MasterRegion> region = MasterRegionCollection::Get(event->regionId);
        ASSERT_TRUE(region);
        const FishingStageEntry* entry = list.Find(region->sceneName);
        ASSERT_TRUE(entry) << region->sceneName;
        std::optional<FishingStageLayout> layout = FishingStageLayout::Load(entry->layout);
        ASSERT_TRUE(layout);
        const auto* eventAreas = areas->GetAreaByGroupId(event->eventAreaGroupId);
        ASSERT_TRUE(eventAreas && !eventAreas->empty()) << "an event without fish areas";

        FishingEnvironment* environment = Open(region->sceneName);
        ASSERT_TRUE(environment);
        Engine::Transform* fishAreas = environment->GetTransform().Find(FishingStageBuilder::FISH_AREAS_NAME);
        ASSERT_TRUE(fishAreas);
        for (const auto& area : *eventAreas) {
            SCOPED_TRACE(area->groupName);
            const FishingStageArea* authored = layout->FindArea(area->groupName);
            ASSERT_TRUE(authored) << "not in layout " << entry->layout;
            Engine::Transform* built = fishAreas->Find(area->groupName);
            ASSERT_TRUE(built);
            EXPECT_EQ(built->ChildCount(), static_cast<int>(authored->nodes.size()));
            // The fish is created in this area: its agent starts on one of the group's nodes.
            FishingGraphManager* graph = world.FindObjectOfType<FishingGraphManager>(true);
            ASSERT_TRUE(graph);
            const GraphNodeGroup* group = graph->GetNodeGroup(area->groupName);
            ASSERT_TRUE(group);
            EXPECT_EQ(group->nodeList.size(), authored->nodes.size());
        }
    }
    EXPECT_EQ(Errors(), 0);
}

TEST_F(FishingStagesTest, EveryStageIsBuiltSound) {
    for (const FishingStageEntry& entry : List().stages) {
        SCOPED_TRACE(entry.sceneName);
        std::optional<FishingStageLayout> layout = FishingStageLayout::Load(entry.layout);
        ASSERT_TRUE(layout);
        FishingEnvironment* stage = Open(entry.sceneName);
        ASSERT_TRUE(stage);
        EXPECT_EQ(stage->TimeZone(), entry.timeZone);
        EXPECT_FLOAT_EQ(stage->WarterSurfaceY(), layout->waterSurfaceY);
        EXPECT_EQ(world.ActiveScene()->name, entry.sceneName);

        ASSERT_EQ(stage->playerAnchors.size(), 6u);
        for (int seat = 0; seat < FishingEnvironment::SEAT_COUNT; ++seat) {
            SCOPED_TRACE("seat " + std::to_string(seat));
            Engine::Transform* standing = stage->GetPlayerPositionAnchor(seat);
            ASSERT_TRUE(standing);
            // The boat lies at the water's edge: the rod tip, whichever way the player turns, hangs over the
            // bank, so a lure reeled in leaves the water before it could hang under the tip; casts land ahead.
            // The tutorial's players fish from its last teleport spot instead.
            const TutorialManager* tutorial = world.FindObjectOfType<TutorialManager>(true);
            if (!tutorial || seat == 0) {
                const Engine::Vector3 place =
                    tutorial ? tutorial->GetTeleportPosition(TutorialManager::TELEPORT_STEP_COUNT - 1) : standing->Position();
                EXPECT_FALSE(stage->IsOnWater(place)) << "the place lies at the edge";
                for (int step = 0; step < 8; ++step) {
                    const float a = glm::radians(45.0f * static_cast<float>(step));
                    EXPECT_FALSE(stage->IsOnWater(place + Engine::Vector3(std::sin(a), 0.0f, std::cos(a)) * ROD_REACH))
                        << "the rod tip over the water, " << 45 * step << " degrees round";
                }
                EXPECT_TRUE(stage->IsOnWater(place + standing->Forward() * 4.0f)) << "a cast ahead lands on the water";
            }
            EXPECT_TRUE(stage->GetDronePositionAnchor(seat));
            EXPECT_TRUE(stage->GetFishBoxTransform(seat));
            EXPECT_TRUE(stage->GetCoolerBoxTransform(seat));
            EXPECT_TRUE(stage->GetBaitBoxTransform(seat));
            EXPECT_TRUE(stage->GetNavigatorBoatAnchor(seat));
            EXPECT_TRUE(stage->GetAwardingCeremonyPlayerAnchor(seat));
        }
        EXPECT_TRUE(stage->GetNavigatorAnchor());
        EXPECT_TRUE(stage->GetAwardingCeremonyPodiumAnchor());
        EXPECT_TRUE(stage->GetCompetitionRankingBoardAnchor());

        // Fish swim under the surface, above the bed, and never off the water.
        const float bedTop = layout->ground.Position().y + layout->ground.Size().y / 2.0f;
        for (const FishingStageArea& area : layout->areas) {
            for (const FishingStageNode& node : area.nodes) {
                const Engine::Vector3 p = node.Position();
                EXPECT_LT(p.y, layout->waterSurfaceY) << area.name;
                EXPECT_GT(p.y, bedTop) << area.name;
                EXPECT_TRUE(stage->IsOnWater(p)) << area.name;
            }
        }
        // The stage's own sound plays from the first frame.
        auto* sound = stage->sound ? stage->sound->GetComponent<FishingStageSound>() : nullptr;
        ASSERT_TRUE(sound);
        EXPECT_TRUE(stage->sound->ActiveSelf());
        EXPECT_EQ(sound->PlayingCount(), static_cast<int>(layout->ambience.size()));
        EXPECT_FALSE(layout->ambience.empty());
    }
    EXPECT_EQ(Errors(), 0);
}

// Competitions play on the stages of their regions: those stages carry the competition props.
// A fish only notices a bait within 2 m of its mouth, and a cast from a boat lands 5 to 8 m ahead of
// it: every area must swim within reach of some boat's casts, or its fish can never be caught.
TEST_F(FishingStagesTest, EveryFishAreaIsWithinACastOfABoat) {
    constexpr float MIDDLE_CAST = 6.5f;
    constexpr float REACH = 3.0f;
    for (const FishingStageEntry& entry : List().stages) {
        SCOPED_TRACE(entry.sceneName);
        std::optional<FishingStageLayout> layout = FishingStageLayout::Load(entry.layout);
        ASSERT_TRUE(layout);
        for (const FishingStageArea& area : layout->areas) {
            float nearest = 1e9f;
            for (const FishingStagePlace& seat : layout->seats) {
                const float yaw = glm::radians(seat.yaw);
                const float landX = seat.position[0] + std::sin(yaw) * MIDDLE_CAST;
                const float landZ = seat.position[2] + std::cos(yaw) * MIDDLE_CAST;
                for (const FishingStageNode& node : area.nodes)
                    nearest = std::min(nearest, std::hypot(node.position[0] - landX, node.position[2] - landZ));
            }
            EXPECT_LE(nearest, REACH) << area.name << ": its nearest waypoint is " << nearest << " m from where a cast lands";
        }
    }
}

TEST_F(FishingStagesTest, CompetitionStagesHaveTheirProps) {
    const FishingStageList list = List();
    for (const auto& event : *MasterEventCollection::GetAllList()) {
        if (event->type != EventType::Competition) continue;
        SCOPED_TRACE(event->id);
        const FishingStageEntry* entry = list.Find(MasterRegionCollection::Get(event->regionId)->sceneName);
        ASSERT_TRUE(entry);
        std::optional<FishingStageLayout> layout = FishingStageLayout::Load(entry->layout);
        ASSERT_TRUE(layout);
        EXPECT_FALSE(layout->competitionProps.empty());
    }
}

// What the fish's graph agent looks up on every stage, and where it may swim.
TEST_F(FishingStagesTest, EveryStageHasItsFishGraph) {
    for (const FishingStageEntry& entry : List().stages) {
        SCOPED_TRACE(entry.sceneName);
        std::optional<FishingStageLayout> layout = FishingStageLayout::Load(entry.layout);
        std::optional<FishingStageGraph> data = FishingStageGraph::Load(entry.layout);
        ASSERT_TRUE(layout && data);
        FishingEnvironment* stage = Open(entry.sceneName);
        ASSERT_TRUE(stage);
        FishingGraphManager* graph = world.FindObjectOfType<FishingGraphManager>(true);
        ASSERT_TRUE(graph);

        // Ids run from 0 over every group.
        size_t count = 0;
        for (const auto& group : graph->nodeGroupList) count += group ? group->nodeList.size() : 0;
        ASSERT_EQ(graph->GetNodeList().size(), count);
        for (int id = 0; id < static_cast<int>(count); ++id) ASSERT_EQ(graph->GetNode(id)->id, id);

        // The areas keep their authored links, and none runs through an off-limits area.
        for (const FishingStageArea& area : layout->areas) {
            SCOPED_TRACE(area.name);
            const GraphNodeGroup* group = graph->GetNodeGroup(area.name);
            ASSERT_TRUE(group);
            ASSERT_EQ(group->nodeList.size(), area.nodes.size());
            for (size_t i = 0; i < area.nodes.size(); ++i) {
                const GraphNode& node = *group->nodeList[i];
                ASSERT_EQ(node.LinkedNodeList().size(), area.nodes[i].links.size());
                for (size_t k = 0; k < area.nodes[i].links.size(); ++k) {
                    const GraphNode& to = *node.LinkedNodeList()[k];
                    EXPECT_EQ(&to, group->nodeList[static_cast<size_t>(area.nodes[i].links[k])].Get());
                    EXPECT_TRUE(GraphNodeGroup::IsLinkable(node, to)) << "node " << i << " to " << area.nodes[i].links[k];
                }
            }
        }
        // Each seat's follow node and fight circle.
        for (int seat = 0; seat < FishingEnvironment::SEAT_COUNT; ++seat) {
            SCOPED_TRACE("seat " + std::to_string(seat));
            const GraphNodeGroup* target = graph->GetNodeGroup(FishingFishGraphAgent::TargetNodeGroupName(seat));
            const GraphNodeGroup* battle = graph->GetNodeGroup(FishingFishGraphAgent::BattleNodeGroupName(seat));
            ASSERT_TRUE(target && battle);
            EXPECT_GE(target->nodeList.size(), 1u);
            EXPECT_GE(battle->nodeList.size(), static_cast<size_t>(FishingFishGraphAgent::BATTLE_NODE_COUNT));
        }
        // Every node of the stage under the water, above the bed and clear of the off-limits areas.
        const float bedTop = layout->ground.Position().y + layout->ground.Size().y / 2.0f;
        for (const auto& group : graph->nodeGroupList) {
            for (const auto& node : group->nodeList) {
                SCOPED_TRACE(group->Name() + " node " + std::to_string(node->id));
                const Engine::Vector3 p = node->Position();
                EXPECT_LT(p.y, layout->waterSurfaceY);
                EXPECT_GT(p.y, bedTop);
                EXPECT_TRUE(stage->IsOnWater(p));
                EXPECT_FALSE(graph->IsInsideFishOffLimitsArea(p));
            }
        }
        // The off-limits areas answer both tests and stay under the water, out of the way of all else.
        ASSERT_EQ(graph->fishOffLimitsAreaColliderList.size(), data->offLimitsAreas.size());
        EXPECT_FALSE(data->offLimitsAreas.empty());
        for (const auto& fit : graph->fishOffLimitsAreaColliderList) {
            ASSERT_TRUE(fit);
            SCOPED_TRACE(fit->Owner().Name());
            EXPECT_EQ(fit->Owner().Layer(), Layers::FishOffLimitsArea);
            const Engine::Vector3 centre = fit->Owner().GetTransform().Position();
            EXPECT_TRUE(fit->IsInBounds(centre));
            const float top = centre.y + fit->Owner().GetComponent<Engine::BoxCollider>()->Size().y / 2.0f;
            EXPECT_LT(top, layout->waterSurfaceY);
        }
    }
    EXPECT_EQ(Errors(), 0);
}

TEST_F(FishingStagesTest, GraphFaultsAreNamed) {
    std::optional<FishingStageGraph> sound = FishingStageGraph::Load("Stream");
    ASSERT_TRUE(sound);
    ASSERT_TRUE(sound->Problems().empty());
    struct Case {
        const char* fault;
        std::function<void(FishingStageGraph&)> spoil;
    };
    const Case cases[] = {
        {"an off-limits area has no name", [](FishingStageGraph& g) { g.offLimitsAreas[0].name.clear(); }},
        {"off-limits area ShoreLeft is named twice", [](FishingStageGraph& g) { g.offLimitsAreas[1].name = "ShoreLeft"; }},
        {"off-limits area ShoreFar: position is not three numbers", [](FishingStageGraph& g) { g.offLimitsAreas[2].position.pop_back(); }},
        {"off-limits area ShoreNear: size is not three positive numbers", [](FishingStageGraph& g) { g.offLimitsAreas[3].size[2] = -1.0f; }},
        {"seatNodeDepth is not a depth under the water", [](FishingStageGraph& g) { g.seatNodeDepth = 0.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        FishingStageGraph graph = *sound;
        c.spoil(graph);
        const std::vector<std::string> problems = graph.Problems();
        EXPECT_NE(std::find(problems.begin(), problems.end(), c.fault), problems.end())
            << (problems.empty() ? "no problem found" : problems.front());
    }
}

TEST_F(FishingStagesTest, LayoutFaultsAreNamed) {
    std::optional<FishingStageLayout> sound = FishingStageLayout::Load("Stream");
    ASSERT_TRUE(sound);
    ASSERT_TRUE(sound->Problems().empty());
    struct Case {
        const char* fault;
        std::function<void(FishingStageLayout&)> spoil;
    };
    const Case cases[] = {
        {"a stage has 6 seats, this one 5", [](FishingStageLayout& l) { l.seats.pop_back(); }},
        {"seat 2: position is not three numbers", [](FishingStageLayout& l) { l.seats[2].position = {1.0f, 2.0f}; }},
        {"water: size is not three positive numbers", [](FishingStageLayout& l) { l.water.size[1] = 0.0f; }},
        {"area Area1 is named twice", [](FishingStageLayout& l) { l.areas[1].name = "Area1"; }},
        {"an area has no name", [](FishingStageLayout& l) { l.areas[0].name.clear(); }},
        {"area Area2 has no nodes", [](FishingStageLayout& l) { l.areas[1].nodes.clear(); }},
        {"area Area1 node 0 links to 6", [](FishingStageLayout& l) { l.areas[0].nodes[0].links.push_back(6); }},
        {"area Area1 node 3 links to 3", [](FishingStageLayout& l) { l.areas[0].nodes[3].links = {3}; }},
        {"area Area2 node 1 leads nowhere", [](FishingStageLayout& l) { l.areas[1].nodes[1].links.clear(); }},
        {"scenery TreesFar: color is not RGBA", [](FishingStageLayout& l) { l.scenery.back().color = {1.0f}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        FishingStageLayout layout = *sound;
        c.spoil(layout);
        const std::vector<std::string> problems = layout.Problems();
        EXPECT_NE(std::find(problems.begin(), problems.end(), c.fault), problems.end())
            << (problems.empty() ? "no problem found" : problems.front());
    }
}

// A stage whose data is broken still opens, as a stage without places, and says why.
TEST_F(FishingStagesTest, BrokenStageDataOpensAnEmptyStage) {
    GameDataTest::ScopedResourceRoot root;
    root.Write("Stages/StageList.json", R"({"stages": [
        {"sceneName": "Stage_Broken", "layout": "Broken", "timeZone": 1},
        {"sceneName": "Stage_Missing", "layout": "Missing", "timeZone": 0},
        {"sceneName": "Stage_Broken", "layout": "Other", "timeZone": 0},
        {"sceneName": "Stage_Noon", "layout": "Broken", "timeZone": 3}]})");
    root.Write("Stages/Broken.json", R"({"waterSurfaceY": "high", "seats": []})");
    Engine::World fresh;
    Engine::ConsoleCapture log{fresh.console};
    FishingStageBuilder::RegisterStages(fresh);
    EXPECT_EQ(log.Count(Engine::LogSeverity::Error, "Stage Stage_Broken is listed twice"), 1);
    EXPECT_EQ(log.Count(Engine::LogSeverity::Error, "Stage list row Stage_Noon is incomplete"), 1);
    EXPECT_FALSE(fresh.HasScene("Stage_Noon"));
    for (const char* scene : {"Stage_Broken", "Stage_Missing"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(fresh.LoadScene(scene));
        fresh.Step();
        FishingEnvironment* stage = fresh.FindObjectOfType<FishingEnvironment>();
        ASSERT_TRUE(stage);
        EXPECT_EQ(stage->GetPlayerAnchor(0), nullptr);
        EXPECT_EQ(stage->GetNavigatorAnchor(), nullptr);
        EXPECT_FALSE(stage->IsOnWater({0.0f, 0.0f, 0.0f}));
    }

    EXPECT_EQ(log.Count(Engine::LogSeverity::Error, "Stage data Stages/Broken cannot be read"), 1);
    EXPECT_EQ(log.Count(Engine::LogSeverity::Error, "Stage data Stages/Missing is not in the package"), 1);
    EXPECT_EQ(log.Count(Engine::LogSeverity::Error, "opens without its layout"), 2);
}

// A sound layout without its fish graph opens with its fish groups and seat groups, and no off-limits areas.
TEST_F(FishingStagesTest, AStageWithoutItsGraphDataStillHasItsGroups) {
    const std::optional<std::string> stream = Engine::Resources::LoadText("Stages/Stream");
    ASSERT_TRUE(stream);
    GameDataTest::ScopedResourceRoot root;
    root.Write("Stages/StageList.json", R"({"stages": [{"sceneName": "Stage_Bare", "layout": "Stream", "timeZone": 0}]})");
    root.Write("Stages/Stream.json", *stream);
    Engine::World fresh;
    fresh.MakeCurrent();
    Engine::ConsoleCapture log{fresh.console};
    FishingStageBuilder::RegisterStages(fresh);
    ASSERT_TRUE(fresh.LoadScene("Stage_Bare"));
    fresh.Step();
    FishingGraphManager* graph = fresh.FindObjectOfType<FishingGraphManager>(true);
    ASSERT_TRUE(graph);
    EXPECT_TRUE(graph->GetNodeGroup("Area1"));
    EXPECT_TRUE(graph->GetNodeGroup(FishingFishGraphAgent::BattleNodeGroupName(5)));
    EXPECT_TRUE(graph->fishOffLimitsAreaColliderList.empty());
    EXPECT_EQ(log.Count(Engine::LogSeverity::Error, "Stage graph Stages/Graphs/Stream is not in the package"), 1);
    world.MakeCurrent();
}

TEST_F(FishingStagesTest, AMissingStageListRegistersNothing) {
    GameDataTest::ScopedResourceRoot root;
    Engine::World fresh;
    Engine::ConsoleCapture log{fresh.console};
    FishingStageBuilder::RegisterStages(fresh);
    EXPECT_FALSE(fresh.HasScene("Stage_Tutorial"));
    EXPECT_EQ(log.Count(Engine::LogSeverity::Error, "Stage data Stages/StageList is not in the package"), 1);
}

} // namespace
