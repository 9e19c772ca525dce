/*
 * Turns a stage's graph data into the scene objects that fish navigate by. Load reads the packaged
 * JSON and returns it only when Problems finds nothing. Build then creates the manager and fills
 * its lists with area groups, seat groups and off-limits boxes. It also accepts a null graph and
 * uses default values, so a failed Load need not stop the stage. The stage builder's area objects
 * must already be under the root, because Build looks them up by name and does not create them.
 */
#include "game/fishing/graph/FishingStageGraph.h"

#include <cmath>
#include <numbers>
#include <set>

#include "framework/core/Debug.h"
#include "framework/core/Layers.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/fish/FishingFishGraphAgent.h"
#include "game/fishing/match/FishingFitBoxCollider.h"
#include "game/fishing/graph/FishingGraphManager.h"
#include "game/fishing/match/FishingStageBuilder.h"
#include "game/fishing/match/FishingStageData.h"
#include "game/fishing/graph/GraphNode.h"
#include "game/fishing/graph/GraphNodeGroup.h"
#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"

namespace ZUNT::VR::Morv {

namespace {

constexpr Debug::From FROM{"FishingStageGraph"};
/// Radius of the rings of an idle fight circle.
constexpr float IDLE_CIRCLE_RADIUS = 1.5f;

// The size test comes first and guards the indexing. NaN and infinity are refused because they
// would spread into every position computed from them.
bool IsTriple(const std::vector<float>& v) {
    return v.size() == 3 && std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

Engine::Vector3 ToVector3(const std::vector<float>& v) {
    return v.size() == 3 ? Engine::Vector3(v[0], v[1], v[2]) : Engine::Vector3(0.0f);
}

Engine::SceneObject* Child(Engine::World& world, Engine::SceneObject* parent, std::string name,
                           const Engine::Vector3& position) {
    Engine::SceneObject* object = world.CreateObject(std::move(name), parent);
    // The position is local, so it counts from the parent and not from the world origin.
    object->GetTransform().SetLocalPosition(position);
    return object;
}

GraphNodeGroup* MakeGroup(Engine::World& world, Engine::SceneObject* parent, std::string name,
                          const std::vector<Engine::Vector3>& positions) {
    // The group itself sits at its parent's origin, so the node positions are used exactly as
    // passed in.
    Engine::SceneObject* object = Child(world, parent, std::move(name), Engine::Vector3(0.0f));
    auto* group = object->AddComponent<GraphNodeGroup>();
    for (size_t i = 0; i < positions.size(); ++i)
        group->nodeList.emplace_back(Child(world, object, "Node" + std::to_string(i), positions[i])->AddComponent<GraphNode>());
    return group;
}

/// The fish areas the stage builder placed, as groups with their authored links.
void BuildAreaGroups(Engine::SceneObject& root, const FishingStageLayout& layout, FishingGraphManager& manager) {
    Engine::Transform* areas = root.GetTransform().Find(FishingStageBuilder::FISH_AREAS_NAME);
    // Without placed areas the stage just gets no area groups; the seat groups are still built.
    if (!areas) return;
    for (const FishingStageArea& area : layout.areas) {
        Engine::Transform* groupTransform = areas->Find(area.name);
        if (!groupTransform) continue;
        auto* group = groupTransform->Owner().AddComponent<GraphNodeGroup>();
        for (size_t i = 0; i < area.nodes.size(); ++i) {
            Engine::Transform* node = groupTransform->Find("Node" + std::to_string(i));
            // A missing node leaves a null entry so that list indexes stay equal to the authored
            // ones. If Node1 of three is missing, a link to 2 still reaches Node2.
            group->nodeList.emplace_back(node ? node->Owner().AddComponent<GraphNode>() : nullptr);
        }
        // Links need a second pass because they can point forward: node 0 may link to node 2,
        // which has to exist by then.
        for (size_t i = 0; i < area.nodes.size(); ++i) {
            GraphNode* node = group->nodeList[i].Get();
            if (!node) continue;
            // Each entry links one way, as authored. Indexes outside the list and links to missing
            // nodes are dropped without a message.
            for (int link : area.nodes[i].links)
                if (link >= 0 && link < static_cast<int>(group->nodeList.size()) && group->nodeList[static_cast<size_t>(link)])
                    node->LinkNode(*group->nodeList[static_cast<size_t>(link)]);
        }
        manager.nodeGroupList.emplace_back(group);
    }
}

/// Per seat, the follow node and the fight circle, waiting in front of its boat.
void BuildSeatGroups(Engine::World& world, Engine::SceneObject* parent, const FishingStageLayout& layout,
                     const FishingStageGraph& graph, FishingGraphManager& manager) {
    // Kept apart until the end so that all follow groups precede all fight circles in the
    // manager's list.
    std::vector<GraphNodeGroup*> targets;
    std::vector<GraphNodeGroup*> battles;
    for (int seat = 0; seat < FishingEnvironment::SEAT_COUNT; ++seat) {
        // A seat the layout does not list still gets its groups, straight ahead of the origin.
        // With water at 0 and the default values this is (0, -1, 6).
        Engine::Vector3 front(0.0f, layout.waterSurfaceY - graph.seatNodeDepth, graph.seatNodeDistance);
        if (seat < static_cast<int>(layout.seats.size())) {
            const FishingStagePlace& place = layout.seats[static_cast<size_t>(seat)];
            const Engine::Vector3 ahead = Engine::Math::Euler(0.0f, place.yaw, 0.0f) * Engine::Vector3(0.0f, 0.0f, 1.0f);
            front = place.Position() + ahead * graph.seatNodeDistance;
            // Replaces the height taken from the seat, since the depth counts from the water
            // surface. A seat at (2, 3, 0) with yaw 0 and water at 0 gives (2, -1, 6) by default.
            front.y = layout.waterSurfaceY - graph.seatNodeDepth;
        }
        targets.push_back(MakeGroup(world, parent, FishingFishGraphAgent::TargetNodeGroupName(seat), {front}));
        // Node 0 is the centre of the circle; the ring nodes start at 1.
        std::vector<Engine::Vector3> circle{front};
        for (int i = 1; i < FishingFishGraphAgent::BATTLE_NODE_COUNT; ++i) {
            // Steps of an eighth of a turn: node 1 lies at 0 degrees, node 3 at 90, and node 9 is
            // back in the direction of node 1. Nodes up to the inner count get radius 0.75, later
            // ones 1.5.
            const float angle = static_cast<float>(i - 1) * std::numbers::pi_v<float> / 4.0f;
            const float radius = i <= FishingFishGraphAgent::BATTLE_INNER_NODE_COUNT ? IDLE_CIRCLE_RADIUS / 2.0f
                                                                                      : IDLE_CIRCLE_RADIUS;
            circle.push_back(front + Engine::Vector3(std::cos(angle), 0.0f, std::sin(angle)) * radius);
        }
        battles.push_back(MakeGroup(world, parent, FishingFishGraphAgent::BattleNodeGroupName(seat), circle));
    }
    // Nodes are numbered in list order, so this order decides their ids. After 40 area nodes, six
    // follow nodes would take 40 to 45 and the first circle of 17 would take 46 to 62.
    for (GraphNodeGroup* group : targets) manager.nodeGroupList.emplace_back(group);
    for (GraphNodeGroup* group : battles) manager.nodeGroupList.emplace_back(group);
}

void BuildOffLimitsAreas(Engine::World& world, Engine::SceneObject* parent, const FishingStageGraph& graph,
                         FishingGraphManager& manager) {
    for (const FishingStageOffLimitsArea& area : graph.offLimitsAreas) {
        Engine::SceneObject* object = Child(world, parent, area.name, area.Position());
        object->GetTransform().SetLocalRotation(Engine::Math::Euler(0.0f, area.yaw, 0.0f));
        // One object is both descriptions of the area: line tests hit its collider, point tests ask its box.
        object->SetLayer(Layers::FishOffLimitsArea);
        auto* box = object->AddComponent<Engine::BoxCollider>();
        box->SetSize(area.Size());
        auto* fit = object->AddComponent<FishingFitBoxCollider>();
        fit->fitCollider = box;
        manager.fishOffLimitsAreaColliderList.emplace_back(fit);
    }
}

} // namespace

Engine::Vector3 FishingStageOffLimitsArea::Position() const { return ToVector3(position); }

// A malformed size becomes a unit cube, because the zero vector from ToVector3 would leave a box
// without volume.
Engine::Vector3 FishingStageOffLimitsArea::Size() const { return size.size() == 3 ? ToVector3(size) : Engine::Vector3(1.0f); }

std::vector<std::string> FishingStageGraph::Problems() const {
    std::vector<std::string> problems;
    std::set<std::string> names;
    for (const FishingStageOffLimitsArea& area : offLimitsAreas) {
        const std::string what = "off-limits area " + area.name;
        if (area.name.empty()) problems.push_back("an off-limits area has no name");
        // The name enters the set even when empty, so a second unnamed area is also reported as a
        // duplicate.
        if (!names.insert(area.name).second) problems.push_back(what + " is named twice");
        if (!IsTriple(area.position)) problems.push_back(what + ": position is not three numbers");
        // IsTriple must stay first, as it keeps the three index reads within the vector.
        if (!IsTriple(area.size) || area.size[0] <= 0.0f || area.size[1] <= 0.0f || area.size[2] <= 0.0f)
            problems.push_back(what + ": size is not three positive numbers");
        if (!std::isfinite(area.yaw)) problems.push_back(what + ": yaw is not a number");
    }
    if (!std::isfinite(seatNodeDistance)) problems.push_back("seatNodeDistance is not a number");
    // NaN compares false with everything, so the finite test is needed beside the sign test. Zero
    // is refused too, while the distance above may be zero or negative.
    if (!std::isfinite(seatNodeDepth) || seatNodeDepth <= 0.0f)
        problems.push_back("seatNodeDepth is not a depth under the water");
    return problems;
}

std::optional<FishingStageGraph> FishingStageGraph::Load(std::string_view layoutName) {
    const std::string path = std::string(FOLDER) + std::string(layoutName);
    const std::optional<std::string> text = Engine::Resources::LoadText(path);
    if (!text) {
        Debug::LogError(FROM, "Stage graph {0} is not in the package", path);
        return std::nullopt;
    }
    FishingStageGraph graph;
    Zunt::JsonReadReport report;
    // Parsing that succeeds but leaves a report that is not Ok is refused as well.
    if (!Zunt::RecordJson::FromJson(*text, graph, report) || !report.Ok()) {
        Debug::LogError(FROM, "Stage graph {0} cannot be read: {1}", path, report.Summary());
        return std::nullopt;
    }
    const std::vector<std::string> problems = graph.Problems();
    if (!problems.empty()) {
        // Only the first problem is logged, so others may show up once it is corrected.
        Debug::LogError(FROM, "Stage graph {0} is unsound: {1}", path, problems.front());
        return std::nullopt;
    }
    return graph;
}

FishingGraphManager* FishingStageGraph::Build(Engine::World& world, Engine::SceneObject& root,
                                              const FishingStageLayout& layout, const FishingStageGraph* graph) {
    // Has to live as long as the reference below, which binds to it when no graph is given.
    const FishingStageGraph fallback;
    const FishingStageGraph& data = graph ? *graph : fallback;
    Engine::SceneObject* object = Child(world, &root, "FishGraph", Engine::Vector3(0.0f));
    auto* manager = object->AddComponent<FishingGraphManager>();
    BuildAreaGroups(root, layout, *manager);
    BuildSeatGroups(world, Child(world, object, "SeatGroups", Engine::Vector3(0.0f)), layout, data, *manager);
    BuildOffLimitsAreas(world, Child(world, &root, "FishOffLimitsAreas", Engine::Vector3(0.0f)), data, *manager);
    return manager;
}

} // namespace ZUNT::VR::Morv
