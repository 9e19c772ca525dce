// Node graphs: the numbering of a scene's nodes and the lookups of its groups,
// the link rule of a group, the off-limits boxes of a fishing stage and the
// fish notice marker.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/Layers.h"
#include "framework/core/tween/FloatTweener.h"
#include "framework/core/tween/OneShotTweenerGroup.h"
#include "game/fishing/fish/FishingFishNoticeMarker.h"
#include "game/fishing/match/FishingFitBoxCollider.h"
#include "game/fishing/graph/FishingGraphManager.h"
#include "game/fishing/graph/GraphNode.h"
#include "game/fishing/graph/GraphNodeGroup.h"
#include "platform/engine/Math.h"
#include "platform/physics/Collider.h"
#include "tests/game/foundation/GameDataTestSupport.h"

using namespace ZUNT::VR;
using namespace ZUNT::VR::Morv;
using Engine::Vector3;

namespace {

// Checks the waypoint graphs fish swim by, the off-limits boxes that block them, and the notice
// marker with its show and hide tweens. Graph tests first build groups under an inactive root;
// Manager() then lists them and activates the root, which numbers the nodes, so ids and lookups
// mean something only after that call. Links are kept on the nodes and computed by the groups
// against the off-limits boxes in the world, which stand outside the root. The marker tests have a
// fixture of their own and run on frame counts.
class GraphTest : public GameDataTest::WorldTest {
protected:
    GraphTest() { world.MakeCurrent(); }

    /// A group of nodes at those positions, under a root that is still being built.
    GraphNodeGroup* Group(const std::string& name, const std::vector<Vector3>& positions) {
        Engine::SceneObject* object = world.CreateObject(name, Root());
        auto* group = object->AddComponent<GraphNodeGroup>();
        for (size_t i = 0; i < positions.size(); ++i) {
            Engine::SceneObject* node = world.CreateObject("Node" + std::to_string(i), object);
            node->GetTransform().SetPosition(positions[i]);
            // The list keeps the order of the positions, so nodeList[i] stands at positions[i],
            // and the numbering follows that order.
            group->nodeList.emplace_back(node->AddComponent<GraphNode>());
        }
        return group;
    }
    /// The stage's manager over the groups; it numbers them when its scene comes to life.
    FishingGraphManager* Manager(const std::vector<GraphNodeGroup*>& groups) {
        auto* manager = Root()->AddComponent<FishingGraphManager>();
        for (GraphNodeGroup* g : groups) manager->nodeGroupList.emplace_back(g);
        // Has to come last: numbering happens as the root wakes and uses the groups listed by
        // then. A later change of the list does not renumber the nodes.
        root->SetActive(true);
        return manager;
    }
    /// An off-limits box (line tests and point tests).
    FishingFitBoxCollider* Box(const Vector3& position, const Vector3& size, float yaw = 0.0f,
                               const Vector3& scale = Vector3(1.0f)) {
        // Has no parent, unlike the groups, so the box is active at once and does not wait for
        // Manager().
        Engine::SceneObject* object = world.CreateObject("OffLimits");
        object->SetLayer(Layers::FishOffLimitsArea);
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetRotation(Engine::Math::Euler(0.0f, yaw, 0.0f));
        object->GetTransform().SetLocalScale(scale);
        auto* box = object->AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        auto* fit = object->AddComponent<FishingFitBoxCollider>();
        // The bounds test works through this reference; without it the box holds no point at all.
        fit->fitCollider = box;
        return fit;
    }
    // Gives the ids of a node's links in the order they were added, repeats included. An empty
    // link becomes -1, so it fails the comparison instead of crashing the test.
    static std::vector<int> Links(const GraphNode& node) {
        std::vector<int> ids;
        for (const auto& link : node.LinkedNodeList()) ids.push_back(link ? link->id : -1);
        return ids;
    }

    // Made on first use and left inactive, so that groups and nodes added beneath it do not come
    // to life before the manager has its full list.
    Engine::SceneObject* Root() {
        if (!root) {
            root = world.CreateObject("Graph");
            root->SetActive(false);
        }
        return root;
    }
    Engine::SceneObject* root = nullptr;
};

TEST_F(GraphTest, NodesAreNumberedAcrossGroupsInOrder) {
    GraphNodeGroup* first = Group("Area1", {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0)});
    GraphNodeGroup* second = Group("Area2", {Vector3(0, 0, 5), Vector3(1, 0, 5), Vector3(2, 0, 5), Vector3(3, 0, 5)});
    FishingGraphManager* manager = Manager({first, second});
    ASSERT_EQ(manager->GetNodeList().size(), 7u);
    for (int id = 0; id < 7; ++id) {
        SCOPED_TRACE(id);
        GraphNode* node = manager->GetNode(id);
        ASSERT_TRUE(node);
        EXPECT_EQ(node->id, id);
        EXPECT_EQ(manager->GetNodeList()[static_cast<size_t>(id)].Get(), node);
        // Ids run on from group to group: three nodes take 0 to 2 and the next four take 3 to 6,
        // so id 4 is the second group's node at index 1.
        EXPECT_EQ(manager->GetNodeGroupByNodeId(id), id < 3 ? first : second);
    }
    EXPECT_EQ(manager->GetNode(4), second->nodeList[1].Get());
    // Groups are hidden in play; their waypoints stay where they were placed.
    EXPECT_FALSE(first->Owner().ActiveSelf());
    EXPECT_FALSE(second->Owner().ActiveSelf());
    // Id 6 is the last node of the second group, read through a group that is already hidden.
    EXPECT_EQ(manager->GetNode(6)->Position(), Vector3(3, 0, 5));
    EXPECT_EQ(Errors(), 0);
}

TEST_F(GraphTest, GroupsAreFoundByExactNameTheEarlierFirst) {
    GraphNodeGroup* a = Group("Area1", {Vector3(0.0f)});
    // Has the same name as the first group but its own node, id 1. The name lookup stops at the
    // first group, so this one is reached only by node id.
    GraphNodeGroup* twin = Group("Area1", {Vector3(1.0f)});
    GraphNodeGroup* b = Group("Area10", {Vector3(2.0f)});
    FishingGraphManager* manager = Manager({a, twin, b});
    EXPECT_EQ(manager->GetNodeGroup("Area1"), a);
    // "Area10" begins with "Area1", so a lookup by prefix would return the first group here.
    EXPECT_EQ(manager->GetNodeGroup("Area10"), b);
    EXPECT_EQ(manager->GetNodeGroup("Area"), nullptr);
    EXPECT_EQ(manager->GetNodeGroup("area1"), nullptr);
    EXPECT_EQ(manager->GetNodeGroupByNodeId(1), twin);

    // A new group list changes the name lookups, not the numbering.
    manager->SetNodeGroupList({Engine::Ref<GraphNodeGroup>(b)});
    EXPECT_EQ(manager->GetNodeGroup("Area1"), nullptr);
    EXPECT_EQ(manager->GetNodeGroup("Area10"), b);
    // Still three nodes although the list now holds one group; id 0 even leads to a group that can
    // no longer be found by name.
    EXPECT_EQ(manager->GetNodeList().size(), 3u);
    EXPECT_EQ(manager->GetNodeGroupByNodeId(0), a);
}

TEST_F(GraphTest, UnknownIdsAreReportedNotFollowed) {
    FishingGraphManager* manager = Manager({Group("Area1", {Vector3(0.0f), Vector3(1.0f)})});
    // The two nodes have ids 0 and 1, so 2 is the first id past the end.
    EXPECT_EQ(manager->GetNode(2), nullptr);
    EXPECT_EQ(manager->GetNode(-1), nullptr);
    EXPECT_EQ(manager->GetNodeGroupByNodeId(5), nullptr);
    EXPECT_EQ(Errors("No graph node has id 2"), 1);
    EXPECT_EQ(Errors("No graph node group holds node 5"), 1);
}

TEST_F(GraphTest, NodeLinksAreOneWayEntriesAndMayRepeat) {
    GraphNodeGroup* group = Group("Area1", {Vector3(0.0f), Vector3(1.0f)});
    // The manager itself is not needed, but the nodes get their ids from it and Links() compares
    // ids.
    Manager({group});
    GraphNode& a = *group->nodeList[0];
    GraphNode& b = *group->nodeList[1];
    a.LinkNode(b);
    a.LinkNode(b);
    // A node may link to itself: LinkNode filters neither this nor repeats, so a caller that wants
    // unique links must see to it.
    a.LinkNode(a);
    EXPECT_EQ(Links(a), (std::vector<int>{1, 1, 0}));
    EXPECT_TRUE(b.LinkedNodeList().empty());
    a.ClearLink();
    EXPECT_TRUE(a.LinkedNodeList().empty());
}

// Two nodes are linked when a fish can swim straight between them past the off-limits areas.
TEST_F(GraphTest, UpdateLinkLinksOnlyTheNodesThatSeeEachOther) {
    // A wall along x = 0 between nodes 0, 2 (left) and 1, 3 (right).
    Box(Vector3(0.0f), Vector3(0.5f, 10.0f, 10.0f));
    // The wall covers x -0.25 to 0.25 and z -5 to 5. The pairs 0-2 and 1-3 run along z at x -2 and
    // 2 and stay clear of it; the straight pairs 0-1 and 2-3 and both diagonals cross x = 0 inside
    // it.
    GraphNodeGroup* group = Group("Area1", {Vector3(-2, 0, -1), Vector3(2, 0, -1), Vector3(-2, 0, 1), Vector3(2, 0, 1)});
    GraphNodeGroup* single = Group("Area2", {Vector3(5, 0, 5)});
    Manager({group, single});
    group->nodeList[0]->LinkNode(*group->nodeList[1]);  // cleared first
    group->UpdateLink();
    EXPECT_EQ(Links(*group->nodeList[0]), (std::vector<int>{2}));
    EXPECT_EQ(Links(*group->nodeList[1]), (std::vector<int>{3}));
    EXPECT_EQ(Links(*group->nodeList[2]), (std::vector<int>{0}));
    EXPECT_EQ(Links(*group->nodeList[3]), (std::vector<int>{1}));
    EXPECT_TRUE(GraphNodeGroup::IsLinkable(*group->nodeList[0], *group->nodeList[2]));
    EXPECT_FALSE(GraphNodeGroup::IsLinkable(*group->nodeList[0], *group->nodeList[3]));

    single->UpdateLink();
    // A group of one has no pair to test, and the update does not link the node to itself.
    EXPECT_TRUE(single->nodeList[0]->LinkedNodeList().empty());

    // One node's links are added to what is there: twice gives every link twice.
    group->UpdateLink(*group->nodeList[0]);
    group->UpdateLink(*group->nodeList[0]);
    EXPECT_EQ(Links(*group->nodeList[0]), (std::vector<int>{2, 2, 2}));
    // The one-node update writes both ends of a link: node 2 was not passed in, yet it went from
    // one entry to three.
    EXPECT_EQ(Links(*group->nodeList[2]), (std::vector<int>{0, 0, 0}));
}

TEST_F(GraphTest, AnOffLimitsBoxHoldsOnlyPointsStrictlyInside) {
    struct Case {
        const char* what;
        Vector3 position;
        // Full edge lengths, so a size of 2 puts the faces at -1 and 1 from the centre.
        Vector3 size;
        float yaw;
        // Multiplies the size: an edge of 2 scaled by 3 reaches 3 from the centre, so x = 2.5 is
        // inside, while x = 3 lies on the face and counts as outside.
        Vector3 scale;
        Vector3 point;
        bool inside;
    };
    // The sine and cosine of 45 degrees. The point (1.5r, 0, -1.5r) lies 1.5 along the long axis,
    // within its half length of 2. The point (1.5, 0, 0) lies about 1.06 across the short axis,
    // beyond its half width of 0.5.
    const float r = 1.0f / std::sqrt(2.0f);
    const Case cases[] = {
        {"centre", Vector3(0.0f), Vector3(2.0f), 0.0f, Vector3(1.0f), Vector3(0.0f), true},
        {"on a face", Vector3(0.0f), Vector3(2.0f), 0.0f, Vector3(1.0f), Vector3(1.0f, 0.0f, 0.0f), false},
        {"on the top face", Vector3(0.0f), Vector3(2.0f), 0.0f, Vector3(1.0f), Vector3(0.0f, 1.0f, 0.0f), false},
        {"just inside a face", Vector3(0.0f), Vector3(2.0f), 0.0f, Vector3(1.0f), Vector3(0.999f, 0.0f, 0.0f), true},
        {"moved box", Vector3(10, 0, 0), Vector3(2.0f), 0.0f, Vector3(1.0f), Vector3(10.5f, 0.5f, -0.5f), true},
        // A 4 x 1 box turned 45 degrees: its long axis runs along (1, 0, -1).
        {"along the turned axis", Vector3(0.0f), Vector3(4, 1, 1), 45.0f, Vector3(1.0f), Vector3(1.5f * r, 0, -1.5f * r), true},
        {"along the world x axis", Vector3(0.0f), Vector3(4, 1, 1), 45.0f, Vector3(1.0f), Vector3(1.5f, 0.0f, 0.0f), false},
        {"stretched by its scale", Vector3(0.0f), Vector3(2.0f), 0.0f, Vector3(3, 1, 1), Vector3(2.5f, 0.0f, 0.0f), true},
        {"beyond the stretch", Vector3(0.0f), Vector3(2.0f), 0.0f, Vector3(3, 1, 1), Vector3(3.0f, 0.0f, 0.0f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FishingFitBoxCollider* box = Box(c.position, c.size, c.yaw, c.scale);
        EXPECT_EQ(box->IsInBounds(c.point), c.inside);
        world.Destroy(&box->Owner());
    }
}

TEST_F(GraphTest, TheBoxCentreOffsetPlaysNoPart) {
    FishingFitBoxCollider* box = Box(Vector3(0.0f), Vector3(2.0f));
    // If the offset counted, the box would span x 4 to 6 and both answers below would be the other
    // way round. An area is therefore placed by its object's position.
    box->fitCollider->SetCenter(Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_TRUE(box->IsInBounds(Vector3(0.5f, 0.0f, 0.0f)));
    EXPECT_FALSE(box->IsInBounds(Vector3(5.0f, 0.0f, 0.0f)));
    box->fitCollider = nullptr;
    EXPECT_FALSE(box->IsInBounds(Vector3(0.0f))) << "a box without its collider holds nothing";
}

TEST_F(GraphTest, TheStageAsksEveryOffLimitsArea) {
    FishingGraphManager* manager = Manager({Group("Area1", {Vector3(0.0f)})});
    EXPECT_FALSE(manager->IsInsideFishOffLimitsArea(Vector3(0.0f))) << "no areas";
    // Added after the manager has come to life: the list is read at each question, not copied at
    // the start.
    manager->fishOffLimitsAreaColliderList.emplace_back(Box(Vector3(-5, 0, 0), Vector3(2.0f)));
    manager->fishOffLimitsAreaColliderList.emplace_back(Box(Vector3(5, 0, 0), Vector3(2.0f)));
    EXPECT_TRUE(manager->IsInsideFishOffLimitsArea(Vector3(-5, 0, 0)));
    // The second box spans x 4 to 6, so this point is found only if the search goes on past the
    // first box.
    EXPECT_TRUE(manager->IsInsideFishOffLimitsArea(Vector3(5.5f, 0, 0)));
    EXPECT_FALSE(manager->IsInsideFishOffLimitsArea(Vector3(0.0f)));
}

// Builds a marker with a show and a hide tween of half a second each, and leaves it awake but
// hidden, as a test would meet it before the first Show.
class NoticeMarkerTest : public GameDataTest::WorldTest {
protected:
    NoticeMarkerTest() {
        world.MakeCurrent();
        Engine::SceneObject* object = world.CreateObject("NoticeMarker");
        // Kept inactive while it is put together, so the marker first wakes with both tween groups
        // assigned.
        object->SetActive(false);
        marker = object->AddComponent<FishingFishNoticeMarker>();
        marker->showTweener = Group(object, "Show", 0.5f);
        marker->hideTweener = Group(object, "Hide", 0.5f);
        // Waking the marker makes it hide its own object again, so it is not visible when a test
        // begins.
        object->SetActive(true);
    }
    // Makes a group with a single tween from 0 to 1, so the group's playing time is that tween's
    // duration.
    OneShotTweenerGroup* Group(Engine::SceneObject* parent, const std::string& name, float seconds) {
        Engine::SceneObject* object = world.CreateObject(name, parent);
        auto* tween = world.CreateObject("Tween", object)->AddComponent<FloatTweener>();
        tween->SetFromToValues(0.0f, 1.0f);
        tween->SetDurationSecs(seconds);
        return object->AddComponent<OneShotTweenerGroup>();
    }
    // The marker appears and disappears by switching its own object on and off, so the object's
    // active flag tells whether it is visible.
    bool Visible() const { return marker->Owner().ActiveSelf(); }

    FishingFishNoticeMarker* marker = nullptr;
};

TEST_F(NoticeMarkerTest, ShowsOnceUntilReset) {
    EXPECT_FALSE(Visible()) << "hidden from the start";
    int shown = 0;
    marker->Show([&] { ++shown; });
    EXPECT_TRUE(Visible());
    marker->Show([&] { ++shown; });
    // At 60 frames a second the tween of 0.5 s takes 30 frames; 40 let it finish and call back,
    // yet stay well short of the 3 s after which the marker hides by itself.
    world.RunFrames(40);
    EXPECT_EQ(shown, 1) << "the second Show does nothing";

    int hidden = 0;
    marker->Hide([&] { ++hidden; });
    world.RunFrames(40);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(Visible());
    EXPECT_TRUE(marker->IsShown()) << "hiding does not make it showable again";
    // This Show is refused, and its callback is dropped rather than kept for later: four calls to
    // Show in this test raise the count only to 2.
    marker->Show([&] { ++shown; });
    EXPECT_FALSE(Visible());
    // Clears the shown state that Hide leaves set; only then does Show work again.
    marker->Reset();
    marker->Show([&] { ++shown; });
    EXPECT_TRUE(Visible());
    world.RunFrames(40);
    EXPECT_EQ(shown, 2);
}

TEST_F(NoticeMarkerTest, HidesItselfOnceWhenItsTimeIsUp) {
    // The hide starts in the frame whose end reaches 3 s (as the frame times add up).
    marker->Show();
    int frames = 0;
    float before = 0.0f;
    // The limit of 400 frames, over 6 s, ends the loop if the marker fails to hide. The time is
    // read before each step, so at the end it holds the value from one frame before the hide
    // began.
    while (!marker->hideTweener->IsPlaying() && frames < 400) {
        before = marker->ElapsedTime();
        world.Step();
        ++frames;
    }
    ASSERT_TRUE(marker->hideTweener->IsPlaying());
    EXPECT_LT(before, marker->duration);
    EXPECT_GE(marker->ElapsedTime(), marker->duration);
    // Three seconds are 180 frames. Summed frame times may cross the mark a frame early or late,
    // so 179 to 181 pass.
    EXPECT_NEAR(frames / 60.0f, 3.0f, 1.5f / 60.0f);
    world.RunFrames(40);
    EXPECT_FALSE(Visible());
    // The elapsed time is still past the duration here, so a marker that started its hide again
    // and again would be caught playing.
    EXPECT_FALSE(marker->hideTweener->IsPlaying());
}

} // namespace
