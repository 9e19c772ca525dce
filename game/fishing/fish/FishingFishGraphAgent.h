#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/room/NetworkedObject.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/rooms/RoomValue.h"

namespace Engine {
class Transform;
}

namespace ZUNT::VR::Morv {

class FishingGraphManager;
class GraphNode;

/// Swims a fish along the fishing stage's node graphs. It sits on the fish's
/// object beside the fish and shares its network view, so the fish's owner
/// owns the agent too. Only the owner's copy moves the fish (its root
/// transform, which the fish's transform stream carries to the other copies):
/// it chooses each next node, steers and speeds up or slows down towards it,
/// and announces every choice with "RPC_FishGraphAgentEvent", so every copy
/// knows the target node, the previous node, the group the fish swims in and
/// the target speed, and a new owner continues at once.
///
/// Three ways of swimming: wandering through the nodes of the fish's area
/// group; following a moving target (the bait's anchor) through the seat's
/// "TargetNodeGroup<seat + 1>"; and circling the hook in a fight, on a circle
/// of 17 nodes built in the seat's "FishingBattleNodeGroup<seat + 1>" (node 0
/// the centre, 1 to 8 the inner ring, 9 to 16 the outer ring). Every line test
/// is against the off-limits areas (physics layer FishOffLimitsArea).
///
/// Commands are taken only from the client that owns the fish; anything else
/// is dropped with one warning. The owner's target-speed changes reach the
/// other copies at most once per send interval of the room (the latest value
/// always follows), not once a frame.
class FishingFishGraphAgent : public NetworkedObject {
public:
    static constexpr std::string_view RPC_FISH_GRAPH_AGENT_EVENT = "RPC_FishGraphAgentEvent";
    /// Added to the length of every line test of the fight circle.
    static constexpr float BATTLE_RAYCAST_DISTANCE_OFFSET = 0.3f;
    static constexpr int BATTLE_INNER_NODE_COUNT = 8;
    static constexpr int BATTLE_OUTER_NODE_COUNT = 8;
    /// The centre and the two rings.
    static constexpr int BATTLE_NODE_COUNT = 1 + BATTLE_INNER_NODE_COUNT + BATTLE_OUTER_NODE_COUNT;
    /// Added to the length of the line test towards a followed target.
    static constexpr float FOLLOW_RAYCAST_DISTANCE_OFFSET = 0.05f;
    /// Group names by seat: {0} is the seat index plus 1 (1 to 6).
    static constexpr std::string_view TARGET_NODE_GROUP_NAME = "TargetNodeGroup{0}";
    static constexpr std::string_view BATTLE_NODE_GROUP_NAME = "FishingBattleNodeGroup{0}";

    /// The commands of "RPC_FishGraphAgentEvent": [command, arguments...].
    enum class Command {
        ChangeTarget = 0,      ///< int target node id, int previous node id
        SwitchBattleMode = 1,  ///< vector centre, int seat index, float outer radius, float inner radius
        ChangeSpeed = 2,       ///< float target speed
        FollowTarget = 3,      ///< no arguments; nothing sends it, and it does nothing
    };
    static constexpr int COMMAND_COUNT = 4;
    static const char* ToString(Command command);

    /// Which way the fish turns at a new target (announced by the fish's turn commands).
    enum class Turn { Left, Right };
    using TurnHandler = std::function<void(Turn)>;
    using Action = std::function<void()>;

    // --- scene data -------------------------------------------------------------------
    /// Turn rate: degrees per second at speed 1.
    float rotationSpeed = 180.0f;

    /// The group's name for that seat index (0 to 5): "TargetNodeGroup<seat + 1>".
    static std::string TargetNodeGroupName(int playerIndex);
    static std::string BattleNodeGroupName(int playerIndex);

    // --- the owner's decisions ----------------------------------------------------------
    /// Owner, at the fish's creation: a random start node of the group, a random
    /// one of its links as the first target; the fish is placed on the start node
    /// and turned to the target.
    void Initialize(std::string_view groupName);
    /// Sends ChangeTarget (owner only; every copy applies it).
    void ChangeTarget(int targetNodeId, int prevNodeId);
    /// The owner's new target speed: applied at once on this copy, sent to the
    /// others at most once per send interval. Other copies send nothing.
    void ChangeSpeed(float speed);
    /// Owner: swims to the target transform through the seat's target group;
    /// gives up (and calls the callback) when an off-limits area is in the way.
    void FollowTargetTransform(int playerIndex, Engine::Transform* target, Action canceledFollowingTarget);
    /// Owner: stops following and returns to the group it came from.
    void UnfollowTargetTransform();
    /// Owner: sends SwitchBattleMode; every copy builds the same fight circle.
    void SwitchBattleMode(const Engine::Vector3& position, int playerIndex, float outerRadius, float innerRadius);
    /// Owner, after a fight: back to the group the fish swam in before it.
    void SwitchNormalMode();
    /// Owner, on a successful interrupt: turns to a free inner node of the fight circle.
    void TargetBattleCircleInnerNode();
    /// A random node of the group the fish can swim to in a straight line; null when none
    /// (or no such group).
    GraphNode* GetNextTargetNode(std::string_view groupName) const;

    /// Off: the owner no longer moves the fish (it waits or bites). On at first.
    void Pause() { playing = false; }
    void Resume() { playing = true; }
    bool IsPlaying() const { return playing; }

    /// The fish announces its turns with this (TurnLeft / TurnRight of its own commands).
    void SetTurnHandler(TurnHandler handler) { turnHandler = std::move(handler); }

    // --- what every copy knows ---------------------------------------------------------------
    float Speed() const { return speed; }
    float TargetSpeed() const { return targetSpeed; }
    int TargetNodeId() const { return targetNodeId; }
    int PrevNodeId() const { return prevNodeId; }
    const std::string& CurrentGroupName() const { return currentGroupName; }
    const std::string& PreGroupName() const { return preGroupName; }
    const std::string& PreBattleGroupName() const { return preBattleGroupName; }
    /// Following a target (owner's copy only: the target is not shared).
    bool IsFollowing() const { return static_cast<bool>(targetTransform); }

    // --- remote call and stream ----------------------------------------------------------------
    /// Owner only: [command, arguments...] to all clients. Other copies send nothing.
    void SendFishGraphAgentEvent(Command command, const Platform::RoomValue& arguments = Platform::RoomValue::array());
    /// The handler of every copy. A call from anyone but the fish's owner is dropped with a warning.
    void RPC_FishGraphAgentEvent(const Platform::RoomValue& parameters, const Platform::RoomMessageInfo& info);
    /// The owner writes its speed (one float); the other copies read it.
    void OnNetworkSerializeView(Platform::ViewStream& stream, const Platform::RoomMessageInfo& info) override;

protected:
    void OnCreate() override;
    void Tick() override;

private:
    void ApplyCommand(Command command, const Platform::RoomValue& parameters);
    /// Every copy, from SwitchBattleMode.
    void SetupBattleMode(const Engine::Vector3& position, int playerIndex, float outerRadius, float innerRadius);
    /// The fish has passed its target: the next one from its links.
    void UpdateTargetNode();
    /// Sends a held target speed once the send interval has passed.
    void FlushSpeed(bool force);
    GraphNode* Node(int id) const;
    /// Nothing on the off-limits layer along the line from..towards, of that length.
    static bool IsClear(const Engine::Vector3& from, const Engine::Vector3& towards, float length);

    Engine::Ref<FishingGraphManager> graphManager;
    int targetNodeId = 0;
    int prevNodeId = 0;
    /// A first target has arrived: until then the fish has nowhere to swim.
    bool hasTarget = false;
    std::string currentGroupName;
    std::string preBattleGroupName;
    std::string preGroupName;
    float speed = 0.0f;
    float targetSpeed = 0.0f;
    bool playing = true;
    std::vector<Engine::Ref<GraphNode>> graphNodeList;
    Engine::Ref<Engine::Transform> targetTransform;
    Action canceledFollowingTarget;
    TurnHandler turnHandler;

    /// The target speed the other copies last heard, when the last one was sent,
    /// and whether a newer one waits.
    float sentTargetSpeed = 0.0f;
    double lastSpeedSendTime = -1.0;
    bool speedPending = false;
};

} // namespace ZUNT::VR::Morv
