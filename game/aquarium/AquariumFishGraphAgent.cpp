/*
 * Steers a fish through the tank's node graph. Initialize has PreparePath draw a random walk and
 * turn it into a sampled curve with a table of running distances, in which UpdatePosition then
 * looks up the sample to aim at, frame by frame. The distance covered, not the fish's actual
 * position, decides which sample comes next and when the path is over. The finish callback must
 * then pause the agent or start a new path.
 */
#include "game/aquarium/AquariumFishGraphAgent.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Debug.h"
#include "game/fishing/graph/GraphNodeGroup.h"
#include "game/foundation/MathUtils.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {

/// The live links of node, without every entry of except.
std::vector<GraphNode*> LinksOf(const GraphNode& node, const GraphNode* except) {
    std::vector<GraphNode*> links;
    for (const Engine::Ref<GraphNode>& link : node.LinkedNodeList())
        if (GraphNode* n = link.Get(); n && n != except) links.push_back(n);
    return links;
}

} // namespace

void AquariumFishGraphAgent::OnCreate() {
    // Only a graph placed in the scene counts: a fish must not make an empty one.
    if (AquariumGraphManager::HasInstance() || GetWorld().FindObjectOfType<AquariumGraphManager>())
        graphManager = AquariumGraphManager::Instance();
}

void AquariumFishGraphAgent::Tick() {
    if (playing) UpdatePosition();
}

// A false return stops the movement but keeps the former callback and path; finish is stored only
// when a path has begun.
bool AquariumFishGraphAgent::Initialize(GraphNode* startNode, FinishCallback finish) {
    // Without a start node there is nothing to swim; whoever gave none says why.
    if (!startNode) {
        playing = false;
        return false;
    }
    currentGroupName.clear();
    if (AquariumGraphManager* manager = graphManager.Get())
        if (GraphNodeGroup* group = manager->GetNodeGroupByNodeId(startNode->id))
            currentGroupName = group->Name();

    Engine::Transform& self = Owner().GetTransform();
    const std::vector<GraphNode*> links = LinksOf(*startNode, nullptr);
    if (links.empty()) {
        DEBUG_LOG_WARNING("Aquarium fish {0} starts on node {1}, which leads nowhere; it waits there",
                          Owner().Name(), startNode->id);
        self.SetPosition(startNode->Position());
        playing = false;
        return false;
    }
    GraphNode* target = links[static_cast<size_t>(GetWorld().random.Index(static_cast<int>(links.size())))];
    PreparePath(*startNode, *target);

    self.SetPosition(startNode->Position());
    const Engine::Vector3 ahead = target->Position() - startNode->Position();
    // Two nodes on one spot give no direction to look along, so the fish then keeps its rotation.
    if (Engine::Math::SqrMagnitude(ahead) > 0.0f) self.SetRotation(Engine::Math::LookRotation(ahead));
    playing = true;
    onFinish = std::move(finish);
    return true;
}

void AquariumFishGraphAgent::PreparePath(GraphNode& currentNode, GraphNode& currentTargetNode) {
    pathNodeList = {Engine::Ref<GraphNode>(&currentNode), Engine::Ref<GraphNode>(&currentTargetNode)};
    const GraphNode* previous = &currentNode;
    GraphNode* node = &currentTargetNode;
    Engine::Random& random = GetWorld().random;
    for (;;) {
        const std::vector<GraphNode*> candidates = LinksOf(*node, previous);
        // A node whose only link is the way back ends the path. This test comes before the length
        // limit, so a path that ends by itself at exactly MAX_PATH_NODE_COUNT nodes gives no
        // warning.
        if (candidates.empty()) break;
        if (static_cast<int>(pathNodeList.size()) >= MAX_PATH_NODE_COUNT) {
            if (!reportedLongPath) {
                reportedLongPath = true;
                DEBUG_LOG_WARNING("Aquarium fish {0}: a path reached {1} nodes and ends there; the tank's "
                                  "links go round in a loop",
                                  Owner().Name(), MAX_PATH_NODE_COUNT);
            }
            break;
        }
        GraphNode* next = candidates[static_cast<size_t>(random.Index(static_cast<int>(candidates.size())))];
        pathNodeList.emplace_back(next);
        previous = node;
        node = next;
    }

    std::vector<Engine::Vector3> controlPoints;
    controlPoints.reserve(pathNodeList.size());
    for (const Engine::Ref<GraphNode>& n : pathNodeList)
        controlPoints.push_back(n->Position());
    pathPositionList = MathUtils::GetPositionListOnSplineCurve(controlPoints, SPLINE_INTERPOLATE);

    // Entry i is the length of the curve up to sample i, so the list never falls and allows a
    // binary search. Steps of 3, 4 and 2 units give 0, 3, 7 and 9.
    pathDistanceList.assign(pathPositionList.size(), 0.0f);
    for (size_t i = 1; i < pathPositionList.size(); ++i)
        pathDistanceList[i] =
            pathDistanceList[i - 1] + Engine::Math::Distance(pathPositionList[i - 1], pathPositionList[i]);
    moveDistance = 0.0f;
}

// Splits the direction into heading and elevation, limits only the elevation and puts a unit
// vector together again. For (0, 1, 1) the elevation of 45 degrees becomes 12.5, which gives about
// (0, 0.22, 0.98). The inner clamp keeps rounding from pushing d.y outside the range asin accepts.
Engine::Vector3 AquariumFishGraphAgent::TravelForward(const Engine::Vector3& direction) {
    const Engine::Vector3 d = Engine::Math::Normalize(direction);
    if (Engine::Math::SqrMagnitude(d) <= 0.0f) return Engine::Vector3(0.0f);
    const float heading = std::atan2(d.x, d.z);
    const float limit = ELEVATION_LIMIT_DEGREES * Engine::Math::Deg2Rad;
    const float elevation =
        Engine::Math::Clamp(std::asin(Engine::Math::Clamp(d.y, -1.0f, 1.0f)), -limit, limit);
    return Engine::Vector3(std::cos(elevation) * std::sin(heading), std::sin(elevation),
                           std::cos(elevation) * std::cos(heading));
}

void AquariumFishGraphAgent::UpdatePosition() {
    // Nothing to follow until a path is made.
    if (pathPositionList.empty()) return;
    const float dt = GetWorld().time.deltaTime;
    speed = Engine::Math::MoveTowards(speed, targetSpeed, ACCELERATION * dt);
    moveDistance += speed * dt;

    // The first sample whose distance along the path lies beyond the distance covered.
    const auto aim = std::upper_bound(pathDistanceList.begin(), pathDistanceList.end(), moveDistance);
    // With distances 0, 3 and 7, a fish that has covered 3 aims at the sample at 7; once it has
    // covered 7, none is left. While playing stays true, each further frame comes here again.
    if (aim == pathDistanceList.end()) {
        // Copied first: the callback gives the fish a new path and a new callback.
        if (FinishCallback finish = onFinish) finish();
        return;
    }
    Engine::Transform& self = Owner().GetTransform();
    const Engine::Vector3 aimPoint = pathPositionList[static_cast<size_t>(aim - pathDistanceList.begin())];
    const Engine::Vector3 d = Engine::Math::Normalize(aimPoint - self.Position());
    // A fish exactly on its aim point has no direction to move in. As moveDistance keeps growing,
    // the aim soon passes to a later sample.
    if (Engine::Math::SqrMagnitude(d) <= 0.0f) return;
    SmoothToDirection(TravelForward(d));
    // The body tilts at most so far; the fish itself swims the direct line.
    self.SetPosition(self.Position() + d * (speed * dt));
}

void AquariumFishGraphAgent::SmoothToDirection(const Engine::Vector3& travelDirection) {
    if (Engine::Math::SqrMagnitude(travelDirection) <= 0.0f) return;
    Engine::Transform& self = Owner().GetTransform();
    const float cosine = Engine::Math::Clamp(
        Engine::Math::Dot(self.Forward(), Engine::Math::Normalize(travelDirection)), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    // The share of the turn made this frame grows from 4 * deltaTime when the fish already faces
    // the right way to 12 * deltaTime when it faces backwards; at 90 degrees it is 8 * deltaTime,
    // about 0.13 at 60 frames per second.
    const float fraction = (4.0f + 8.0f * angle / Engine::Math::PI) * GetWorld().time.deltaTime;
    self.SetRotation(
        Engine::Math::Slerp(self.Rotation(), Engine::Math::LookRotation(travelDirection), fraction));
}

} // namespace ZUNT::VR::Morv
