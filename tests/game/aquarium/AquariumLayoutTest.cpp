// The aquariums' packaged contents and the rules every tank's data keeps: a
// forest of two-way links, start nodes that lead somewhere, routes in order of
// their thresholds with room for every fish, and a last route that takes the
// water's longest species.

#include "game/aquarium/AquariumLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/aquarium/AquariumScene.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "tests/game/foundation/GameDataTestSupport.h"

using namespace ZUNT::VR::Morv;

namespace {

using AquariumLayoutTest = GameDataTest::WorldTest;

/// A small sound tank: a start node 0 linked both ways to 1, which links to 2; one route for two fish.
AquariumLayout SoundTank() {
    AquariumLayout layout;
    // The route below has exactly two start nodes, so two is the most fish this tank can serve;
    // raising the count to 3 is one of the faults tested later.
    layout.fishCount = 2;
    layout.playBgm = "PLAY_MV_BGM_RIVER";
    layout.stopBgm = "STOP_MV_BGM_RIVER";
    AquariumLayoutGroup group;
    group.name = "Tank";
    // Each entry is a position, then its links. The nodes form a star: 0, 2 and 3 link only to 1,
    // and 1 links back to all three, so every link is two-way and no path returns to its start.
    group.nodes = {{{0, 1, 0}, {1}}, {{1, 1, 0}, {0, 2, 3}}, {{2, 1, 0}, {1}}, {{1, 1, 1}, {1}}};
    layout.groups = {group};
    AquariumLayoutRoute route;
    route.thresholdLength = 1.0f;
    route.startNodes = {{"Tank", 0}, {"Tank", 2}};
    layout.routes = {route};
    return layout;
}

TEST_F(AquariumLayoutTest, ThePackagedAquariumsAreSound) {
    for (std::string_view name : {AquariumScene::RIVER_LAYOUT_NAME, AquariumScene::SEA_LAYOUT_NAME}) {
        SCOPED_TRACE(std::string(name));
        const std::optional<AquariumLayout> layout = AquariumLayout::Load(name);
        // The layout is dereferenced below, so a failed load must end the test here.
        ASSERT_TRUE(layout);
        EXPECT_GT(layout->fishCount, 0);
        EXPECT_FALSE(layout->groups.empty());
    }
    // The fault cases spoil this same tank, so a match there proves something only while the
    // unspoiled tank reports no problem.
    EXPECT_TRUE(SoundTank().Problems().empty());
    EXPECT_EQ(Errors(), 0);
}

// Every species that can swim in a water fits the last route of its aquarium at its longest.
TEST_F(AquariumLayoutTest, EachAquariumsLastRouteTakesItsWatersLongestSpecies) {
    world.MakeCurrent();
    const struct {
        std::string_view layout;
        FishServiceType water;
    } aquariums[] = {{AquariumScene::RIVER_LAYOUT_NAME, FishServiceType::River},
                     {AquariumScene::SEA_LAYOUT_NAME, FishServiceType::Sea}};
    for (const auto& aquarium : aquariums) {
        SCOPED_TRACE(std::string(aquarium.layout));
        const std::optional<AquariumLayout> layout = AquariumLayout::Load(aquarium.layout);
        ASSERT_TRUE(layout);
        float longest = 0.0f;
        int species = 0;
        // Fish of model type Unknown are left out because they do not swim in a tank, so their
        // length sets no demand on the routes.
        for (const auto& fish : *MasterFishCollection::GetAllList())
            if (fish->serviceType == aquarium.water && fish->fishModelType != FishModelType::Unknown) {
                longest = std::max(longest, fish->lengthMax);
                ++species;
            }
        // Guards the next check: with no matching fish, longest would stay 0 and a threshold of 0
        // or more would pass.
        EXPECT_GT(species, 5);
        // Thresholds rise from route to route, so the last is the largest. Equality is enough.
        EXPECT_GE(layout->routes.back().thresholdLength, longest);
    }
}

// Each fault of a tank's data is named; none of them passes.
TEST_F(AquariumLayoutTest, EachFaultOfATanksDataIsNamed) {
    struct Case {
        // A fragment expected somewhere in a reported problem, not the whole message.
        const char* fault;
        std::function<void(AquariumLayout&)> spoil;
    };
    const Case cases[] = {
        {"go round in a loop",
         [](AquariumLayout& l) {
             // Both directions are added, so the new link between 0 and 2 obeys the two-way rule
             // and the only fault is the loop 0, 1, 2, 0.
             l.groups[0].nodes[0].links.push_back(2);
             l.groups[0].nodes[2].links.push_back(0);
         }},
        {"does not link back", [](AquariumLayout& l) { l.groups[0].nodes[2].links.push_back(3); }},
        {"links to itself", [](AquariumLayout& l) { l.groups[0].nodes[1].links.push_back(1); }},
        {"twice", [](AquariumLayout& l) { l.groups[0].nodes[0].links.push_back(1); }},
        {"is not a node of the group", [](AquariumLayout& l) { l.groups[0].nodes[0].links.push_back(9); }},
        {"stand on one spot",
         [](AquariumLayout& l) {
             // Node 1 already stands at this position.
             l.groups[0].nodes[2].position = {1, 1, 0};
         }},
        {"position is not three numbers",
         [](AquariumLayout& l) {
             l.groups[0].nodes[3].position = {1, 1};
         }},
        {"start nodes for 3 fish", [](AquariumLayout& l) { l.fishCount = 3; }},
        {"leads nowhere",
         [](AquariumLayout& l) {
             // The tank has nodes 0 to 3, so this one gets index 4. It has a spot of its own and
             // no links, which leaves a start node without a way out.
             l.groups[0].nodes.push_back({{5, 1, 0}, {}});
             l.routes[0].startNodes.push_back({"Tank", 4});
         }},
        {"is not a node of the tank",
         [](AquariumLayout& l) {
             // Node 0 exists in Tank, but no group is called Pond.
             l.routes[0].startNodes.push_back({"Pond", 0});
         }},
        {"is listed twice",
         [](AquariumLayout& l) {
             l.routes[0].startNodes.push_back({"Tank", 0});
         }},
        {"not above the one before",
         [](AquariumLayout& l) {
             // The copy goes after a route with threshold 1.0, so its 0.5 breaks the rising order.
             // It starts from nodes 3 and 1, which the first route does not use, and still has two
             // starts for two fish.
             AquariumLayoutRoute smaller = l.routes[0];
             smaller.thresholdLength = 0.5f;
             smaller.startNodes = {{"Tank", 3}, {"Tank", 1}};
             l.routes.push_back(smaller);
         }},
        {"no route starts them", [](AquariumLayout& l) { l.routes.clear(); }},
        {"named twice", [](AquariumLayout& l) { l.groups.push_back(l.groups[0]); }},
        {"not between 0 and", [](AquariumLayout& l) { l.fishCount = 500; }},
        {"music", [](AquariumLayout& l) { l.playBgm.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // A fresh tank for each case keeps one case's fault out of the next.
        AquariumLayout layout = SoundTank();
        c.spoil(layout);
        const std::vector<std::string> problems = layout.Problems();
        // One change may cause several problems, so the named one may stand anywhere in the list.
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&c](const std::string& p) {
            return p.find(c.fault) != std::string::npos;
        })) << (problems.empty() ? std::string("no problem found") : problems.front());
    }
}

// Data that cannot be used is one clear error and no aquarium contents.
TEST_F(AquariumLayoutTest, UnusableDataIsOneErrorAndNoContents) {
    GameDataTest::ScopedResourceRoot root;
    // Well-formed JSON, but the count is text instead of a number.
    root.Write("Aquarium/Broken.json", "{\"fishCount\": \"many\"}");
    // Three nodes that each link to the other two: every link is two-way and the one fish has a
    // start node, so the loop is what is wrong.
    root.Write("Aquarium/Looped.json",
               R"({"fishCount": 1, "playBgm": "A", "stopBgm": "B", "groups": [{"name": "G", "nodes": [
                   {"position": [0, 0, 0], "links": [1, 2]}, {"position": [1, 0, 0], "links": [0, 2]},
                   {"position": [0, 0, 1], "links": [0, 1]}]}],
                   "routes": [{"thresholdLength": 1.0, "startNodes": [{"group": "G", "node": 0}]}]})");
    EXPECT_FALSE(AquariumLayout::Load("Missing"));
    EXPECT_EQ(Errors("is not in the package"), 1);
    EXPECT_FALSE(AquariumLayout::Load("Broken"));
    EXPECT_EQ(Errors("cannot be read"), 1);
    EXPECT_FALSE(AquariumLayout::Load("Looped"));
    EXPECT_EQ(Errors("loop"), 1);
    // One error for each of the three loads, so none of them logged a second one under another
    // text.
    EXPECT_EQ(Errors(), 3);
}

} // namespace
