#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/aquarium/AquariumGraphManager.h"
#include "game/fishing/graph/GraphNode.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

/// Moves an aquarium fish along a smooth random path through the tank's node
/// graph: from a start node to a first linked node, then from each node on to
/// a random link other than the way it came, until a node leads nowhere else.
/// The nodes are the control points of a spline sampled SPLINE_INTERPOLATE
/// times per stretch; the fish chases the sampled point just ahead of the
/// distance it has covered, its body tilting at most ELEVATION_LIMIT_DEGREES.
class AquariumFishGraphAgent : public Engine::Component {
public:
    using FinishCallback = std::function<void()>;

    /// Samples per node-to-node stretch of the path.
    static constexpr int SPLINE_INTERPOLATE = 50;
    /// The most nodes a path holds. A tank whose links went round in a loop
    /// would otherwise never end a path; a sound tank never comes near it.
    static constexpr int MAX_PATH_NODE_COUNT = 64;
    /// How far the body tilts up or down, in degrees, however steep the way.
    static constexpr float ELEVATION_LIMIT_DEGREES = 12.5f;
    /// How fast speed approaches targetSpeed, in units per second each second.
    static constexpr float ACCELERATION = 0.2f;

    /// The scene's graph manager, taken when the agent is created.
    Engine::Ref<AquariumGraphManager> graphManager;
    /// The group that owns the current start node.
    std::string currentGroupName;
    /// Current speed along the path; carried over from one path to the next.
    float speed = 0.5f;
    /// The speed that speed approaches.
    float targetSpeed = 0.5f;
    /// Not used by the movement.
    float rotationSpeed = 45.0f;
    bool playing = false;
    /// Called when the path's end is reached.
    FinishCallback onFinish;
    std::vector<Engine::Ref<GraphNode>> pathNodeList;
    std::vector<Engine::Vector3> pathPositionList;
    /// Distance covered along the sampled path since it was made.
    float moveDistance = 0.0f;

    /// Starts a path at startNode towards a random one of its links and places
    /// the fish there. A missing start node, or one without links (with a
    /// warning), starts nothing: the fish waits. True when a path began.
    bool Initialize(GraphNode* startNode, FinishCallback onFinish);
    /// Walks the path from currentNode through currentTargetNode and samples its curve.
    void PreparePath(GraphNode& currentNode, GraphNode& currentTargetNode);
    /// One frame of movement along the path (run by Tick while playing).
    void UpdatePosition();
    /// Turns the fish part of the way towards travelDirection, the more the further it has to turn.
    void SmoothToDirection(const Engine::Vector3& travelDirection);

    void Pause() { playing = false; }
    void Resume() { playing = true; }
    void ChangeSpeed(float value) { targetSpeed = value; }
    float Speed() const { return speed; }
    bool Playing() const { return playing; }

    /// Length of the sampled path: the distance at which it ends.
    float PathLength() const { return pathDistanceList.empty() ? 0.0f : pathDistanceList.back(); }
    /// The orientation's forward for travelling along direction: its heading, its elevation
    /// limited to ELEVATION_LIMIT_DEGREES; zero for a zero direction.
    static Engine::Vector3 TravelForward(const Engine::Vector3& direction);

protected:
    void OnCreate() override;
    void Tick() override;

private:
    /// The running sum of the distances between the sampled points, one per point.
    std::vector<float> pathDistanceList;
    /// The loop warning is given once per fish.
    bool reportedLongPath = false;
};

} // namespace ZUNT::VR::Morv
