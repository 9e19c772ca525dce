/*
 * Swims a fish from node to node of the stage's graph. The owner's copy decides and moves: each
 * tick it steers towards the target node and, once past it, picks a linked one. Decisions leave as
 * commands through SendFishGraphAgentEvent and take effect in ApplyCommand on every copy, so the
 * target and previous ids and the remembered group names stay alike for a later owner. Following a
 * bait and circling in a fight use the same steering; they only move nodes of the player's own
 * groups to where the fish should go.
 */
#include "game/fishing/fish/FishingFishGraphAgent.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/core/Debug.h"
#include "framework/core/Layers.h"
#include "game/fishing/graph/FishingGraphManager.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayer.h"
#include "game/fishing/graph/GraphNode.h"
#include "game/fishing/graph/GraphNodeGroup.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"
#include "platform/rooms/RoomService.h"
#include "platform/rooms/RpcSignature.h"

namespace ZUNT::VR::Morv {

using Platform::RoomValue;
using Platform::RoomValueType;

namespace {

Platform::RpcSignature AgentEventSignature() {
    using K = RoomValueType;
    // Kinds are listed without the leading command number, so the first one here is parameters[1]
    // in ApplyCommand. That method indexes without checking sizes, so both must change together.
    return Platform::RpcSignature::Commands({
        {static_cast<int>(FishingFishGraphAgent::Command::ChangeTarget), {K::Int, K::Int}},
        {static_cast<int>(FishingFishGraphAgent::Command::SwitchBattleMode), {K::Vector3, K::Int, K::Float, K::Float}},
        {static_cast<int>(FishingFishGraphAgent::Command::ChangeSpeed), {K::Float}},
        {static_cast<int>(FishingFishGraphAgent::Command::FollowTarget), {}},
    });
}

/// Seats of a match: 0 to 5.
constexpr int SEAT_COUNT = 6;

} // namespace

const char* FishingFishGraphAgent::ToString(Command command) {
    switch (command) {
    case Command::ChangeTarget: return "ChangeTarget";
    case Command::SwitchBattleMode: return "SwitchBattleMode";
    case Command::ChangeSpeed: return "ChangeSpeed";
    case Command::FollowTarget: return "FollowTarget";
    }
    return "Unknown";
}

// Seats count from 0 but the stage's group names from 1: seat 0 has "TargetNodeGroup1", seat 5
// "TargetNodeGroup6".
std::string FishingFishGraphAgent::TargetNodeGroupName(int playerIndex) {
    return "TargetNodeGroup" + std::to_string(playerIndex + 1);
}

std::string FishingFishGraphAgent::BattleNodeGroupName(int playerIndex) {
    return "FishingBattleNodeGroup" + std::to_string(playerIndex + 1);
}

// --- life cycle ---------------------------------------------------------------------------------

void FishingFishGraphAgent::OnCreate() {
    NetworkedObject::OnCreate();
    RegisterRpc(std::string(RPC_FISH_GRAPH_AGENT_EVENT), AgentEventSignature(),
                [this](const RoomValue& parameters, const Platform::RoomMessageInfo& info) {
                    RPC_FishGraphAgentEvent(parameters, info);
                });
    // The stage numbers its nodes before any fish swims; a fish made without a stage finds none.
    if (FishingGraphManager::HasInstance() || GetWorld().FindObjectOfType<FishingGraphManager>()) {
        graphManager = FishingGraphManager::Instance();
        graphNodeList = graphManager->GetNodeList();
    } else {
        DEBUG_LOG_ERROR("Fish {0} swims on a stage without a node graph", Owner().Name());
    }
}

// A node's id is its index in the stage's list. Ids also arrive over the network, so one outside
// the list gives null, as does every id when the list is empty.
GraphNode* FishingFishGraphAgent::Node(int id) const {
    if (id < 0 || id >= static_cast<int>(graphNodeList.size())) return nullptr;
    return graphNodeList[static_cast<size_t>(id)].Get();
}

// Casts a ray against the off-limits layer only. The length is separate from the distance, so
// callers can look a little beyond the point. Two equal points count as clear, which also keeps
// the division by distance from meeting zero.
bool FishingFishGraphAgent::IsClear(const Engine::Vector3& from, const Engine::Vector3& towards, float length) {
    const Engine::Vector3 delta = towards - from;
    const float distance = Engine::Math::Magnitude(delta);
    if (distance <= 0.0f || length <= 0.0f) return true;
    return !Engine::Physics::Raycast(from, delta / distance, length,
                                     Layers::GenerateLayerMask({Layers::FishOffLimitsArea}));
}

// --- the owner's decisions ---------------------------------------------------------------------------

void FishingFishGraphAgent::Initialize(std::string_view groupName) {
    // Set before ChangeTarget, so that on this copy a first target in the same group is not taken
    // for a change of group, which would fill preGroupName.
    currentGroupName = std::string(groupName);
    GraphNodeGroup* group = graphManager ? graphManager->GetNodeGroup(groupName) : nullptr;
    if (!group || group->nodeList.empty()) {
        DEBUG_LOG_ERROR("Fish {0} starts in area {1}, which the stage has no nodes for", Owner().Name(), groupName);
        return;
    }
    Engine::Random& random = GetWorld().random;
    GraphNode* start = group->nodeList[static_cast<size_t>(random.Index(static_cast<int>(group->nodeList.size())))].Get();
    if (!start) return;
    Engine::Transform& self = Owner().GetTransform();
    self.SetPosition(start->Position());
    const auto& links = start->LinkedNodeList();
    GraphNode* next = links.empty() ? nullptr : links[static_cast<size_t>(random.Index(static_cast<int>(links.size())))].Get();
    // The start node then serves as both target and previous, so both ids are valid and Tick has a
    // target to work with.
    if (!next) {
        DEBUG_LOG_WARNING("Fish {0} starts on node {1}, which leads nowhere", Owner().Name(), start->id);
        ChangeTarget(start->id, start->id);
        return;
    }
    ChangeTarget(next->id, start->id);
    // Nodes at the same point give no direction to look in, so the rotation is left alone.
    if (Engine::Math::SqrMagnitude(next->Position() - start->Position()) > 0.0f) self.LookAt(next->Position());
}

// Only sends: targetNodeId and prevNodeId change when the command is applied, on the owner as
// well. On a copy that is not the owner it does nothing.
void FishingFishGraphAgent::ChangeTarget(int target, int previous) {
    SendFishGraphAgentEvent(Command::ChangeTarget, RoomValue::array({target, previous}));
}

void FishingFishGraphAgent::ChangeSpeed(float value) {
    if (!IsMine()) return;
    targetSpeed = value;
    // Compared with the last value applied from a command, not the last one asked for. If 1.0 was
    // sent, 1.2 is waiting and the speed returns to 1.0, nothing is left to send.
    speedPending = value != sentTargetSpeed;
    FlushSpeed(false);
}

void FishingFishGraphAgent::FlushSpeed(bool force) {
    if (!speedPending || !IsMine()) return;
    // A fish swimming to a bait changes its speed every frame; the others hear the
    // latest value once per send interval, as they hear the stream.
    const double now = GetWorld().time.unscaledTime;
    // A send rate of 20 gives at least 0.05 s between sends; the max keeps a rate of 0 from
    // dividing by zero. The small tolerance below lets through a frame that falls short of the
    // interval by rounding alone, and a negative lastSpeedSendTime lets the first send go at once.
    const double interval = 1.0 / std::max(1, Platform::RoomService::Of(GetWorld()).SendRate());
    if (!force && lastSpeedSendTime >= 0.0 && now - lastSpeedSendTime + 1e-6 < interval) return;
    speedPending = false;
    lastSpeedSendTime = now;
    SendFishGraphAgentEvent(Command::ChangeSpeed, RoomValue::array({targetSpeed}));
}

// Following borrows a node: the first of the player's target group is put on the bait and becomes
// the target by ChangeTarget. As that node lies in another group, applying the command remembers
// the group the fish wandered in, which UnfollowTargetTransform needs for the way back.
void FishingFishGraphAgent::FollowTargetTransform(int playerIndex, Engine::Transform* target, Action canceled) {
    canceledFollowingTarget = std::move(canceled);
    targetTransform = target;
    GraphNodeGroup* group = graphManager ? graphManager->GetNodeGroup(TargetNodeGroupName(playerIndex)) : nullptr;
    GraphNode* node = group && !group->nodeList.empty() ? group->nodeList.front().Get() : nullptr;
    if (!node) {
        DEBUG_LOG_ERROR("The stage has no {0}; fish {1} cannot follow", TargetNodeGroupName(playerIndex), Owner().Name());
        // Without a node to steer to, the fish must not count as following, so Tick goes on with
        // the old target.
        targetTransform.Reset();
        return;
    }
    if (target) node->Owner().GetTransform().SetPosition(target->Position());
    ChangeTarget(node->id, prevNodeId);
}

void FishingFishGraphAgent::UnfollowTargetTransform() {
    targetTransform.Reset();
    // The way back is the group remembered when the fish began to follow; every
    // copy returns to it (and forgets it) when the ChangeTarget arrives.
    const std::string group = preGroupName.empty() ? currentGroupName : preGroupName;
    // When no node of the group is in clear view nothing is sent, and the fish keeps its present
    // target.
    if (GraphNode* next = GetNextTargetNode(group)) ChangeTarget(next->id, targetNodeId);
}

void FishingFishGraphAgent::SwitchBattleMode(const Engine::Vector3& position, int playerIndex, float outerRadius,
                                             float innerRadius) {
    // Sends the circle's centre and radii rather than node positions; each copy lays out its own
    // nodes from them in SetupBattleMode.
    SendFishGraphAgentEvent(Command::SwitchBattleMode,
                            RoomValue::array({Platform::ToRoomValue(position), playerIndex, outerRadius, innerRadius}));
}

void FishingFishGraphAgent::SwitchNormalMode() {
    // Relies on SetupBattleMode having noted the group on this copy before the fight.
    if (GraphNode* next = GetNextTargetNode(preBattleGroupName)) ChangeTarget(next->id, targetNodeId);
}

void FishingFishGraphAgent::TargetBattleCircleInnerNode() {
    if (!IsMine() || !graphManager) return;
    // During a fight the current group is the fight circle, laid out by SetupBattleMode: index 0
    // is the centre and the inner ring follows from 1, which is why the loop starts there.
    GraphNodeGroup* group = graphManager->GetNodeGroup(currentGroupName);
    if (!group) return;
    const Engine::Vector3 pos = Owner().GetTransform().Position();
    std::vector<GraphNode*> candidates;
    for (int i = 1; i <= BATTLE_INNER_NODE_COUNT && i < static_cast<int>(group->nodeList.size()); ++i) {
        GraphNode* node = group->nodeList[static_cast<size_t>(i)].Get();
        // An inner node without links is inside an off-limits area or has no clear way to the
        // outer ring; a fish sent there would have nowhere to go next.
        if (!node || node->LinkedNodeList().empty()) continue;
        const Engine::Vector3 p = node->Position();
        if (IsClear(pos, p, Engine::Math::Distance(pos, p) + BATTLE_RAYCAST_DISTANCE_OFFSET)) candidates.push_back(node);
    }
    if (candidates.empty()) return;
    GraphNode* chosen = candidates[static_cast<size_t>(GetWorld().random.Index(static_cast<int>(candidates.size())))];
    ChangeTarget(chosen->id, targetNodeId);
}

// Picks at random among the group's nodes that the fish can reach in a straight line from where it
// is. Links play no part, so it can lead the fish from one group into another. Null when the group
// is missing or every node is blocked.
GraphNode* FishingFishGraphAgent::GetNextTargetNode(std::string_view groupName) const {
    GraphNodeGroup* group = graphManager ? graphManager->GetNodeGroup(groupName) : nullptr;
    if (!group) return nullptr;
    const Engine::Vector3 pos = Owner().GetTransform().Position();
    std::vector<GraphNode*> candidates;
    for (const Engine::Ref<GraphNode>& ref : group->nodeList) {
        GraphNode* node = ref.Get();
        if (node && IsClear(pos, node->Position(), Engine::Math::Distance(pos, node->Position()))) candidates.push_back(node);
    }
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(GetWorld().random.Index(static_cast<int>(candidates.size())))];
}

// --- the per-frame step (owner) ---------------------------------------------------------------------------

void FishingFishGraphAgent::Tick() {
    if (!IsMine()) return;
    // Comes before the playing check, so a speed held back by the send interval still goes out
    // while the fish stands still.
    FlushSpeed(false);
    if (!playing || !hasTarget) return;
    Engine::Transform& self = Owner().GetTransform();
    const float dt = GetWorld().time.deltaTime;

    // Read once: a frame that breaks off the following below still changes speed at the following
    // rate.
    const bool following = static_cast<bool>(targetTransform);
    if (following) {
        // The borrowed node is carried along with the bait, so the steering below treats it like
        // any other node.
        if (GraphNode* node = Node(targetNodeId)) node->Owner().GetTransform().SetPosition(targetTransform->Position());
        const Engine::Vector3 pos = self.Position();
        const Engine::Vector3 target = targetTransform->Position();
        if (!IsClear(pos, target, Engine::Math::Distance(pos, target) + FOLLOW_RAYCAST_DISTANCE_OFFSET) &&
            canceledFollowingTarget) {
            // Unfollows first, so the callback finds the fish already released. It runs from a
            // copy, because it may start a new following and so replace the stored callback while
            // running.
            UnfollowTargetTransform();
            Action callback = canceledFollowingTarget;
            callback();
            // The callback may have ended the fish.
            if (IsDestroyRequested()) return;
        }
    }

    // Looked up after the following step, which may have changed the target.
    GraphNode* target = Node(targetNodeId);
    GraphNode* previous = Node(prevNodeId);
    if (!target || !previous) return;
    const Engine::Vector3 t = target->Position();
    const Engine::Vector3 p = previous->Position();

    // Limits the change of speed to 0.2 per second, or 1.0 while following: from 0 to a target
    // speed of 1.0 takes 5 s when wandering and 1 s towards a bait.
    const float a = (following ? 1.0f : 0.2f) * dt;
    speed += std::clamp(targetSpeed - speed, -a, a);
    const Engine::Vector3 towards = t - self.Position();
    // The turn rate grows with speed, so a slow fish and a fast one bend along the same arc. A
    // zero vector has no look rotation, hence the test.
    if (Engine::Math::SqrMagnitude(towards) > 0.0f)
        self.SetRotation(Engine::Math::RotateTowards(self.Rotation(), Engine::Math::LookRotation(towards),
                                                     rotationSpeed * speed * dt));
    // Moves along its own heading, not straight at the node, so the path curves while the fish is
    // still turning.
    self.SetPosition(self.Position() + self.Forward() * speed * dt);

    // The node counts as passed once the fish is farther from the previous node than the target
    // is; it need not touch it. With nodes 4 apart, a fish 4.1 from the previous one moves on (16
    // < 16.81), even if it went by to the side.
    if (Engine::Math::SqrMagnitude(t - p) < Engine::Math::SqrMagnitude(p - self.Position())) UpdateTargetNode();
}

void FishingFishGraphAgent::UpdateTargetNode() {
    GraphNode* target = Node(targetNodeId);
    if (!target) return;
    std::vector<GraphNode*> candidates;
    // Leaves out the node the fish came from, so it does not reverse while another way is open.
    for (const Engine::Ref<GraphNode>& link : target->LinkedNodeList())
        if (link && link->id != prevNodeId) candidates.push_back(link.Get());
    // A dead end: the fish turns back.
    if (candidates.empty())
        for (const Engine::Ref<GraphNode>& link : target->LinkedNodeList())
            if (link) candidates.push_back(link.Get());
    if (candidates.empty()) return;
    GraphNode* next = candidates[static_cast<size_t>(GetWorld().random.Index(static_cast<int>(candidates.size())))];
    // The node just reached becomes the previous one, from which Tick measures the next stretch.
    ChangeTarget(next->id, target->id);

    const Engine::Transform& self = Owner().GetTransform();
    const Engine::Vector3 f = self.Forward();
    const Engine::Vector3 pos = self.Position();
    const Engine::Vector3 n = next->Position();
    // (-f.z, f.x) points to the fish's left in the horizontal plane.
    const float left = -f.z * (n.x - pos.x) + f.x * (n.z - pos.z);
    // Facing +z, f is (0, 0, 1); a node 2 to the side at -x gives left = 2, a left turn. A node
    // straight ahead gives 0 and counts as right.
    if (turnHandler) turnHandler(left > 0.0f ? Turn::Left : Turn::Right);
}

// --- fight circle (every copy) --------------------------------------------------------------------------

void FishingFishGraphAgent::SetupBattleMode(const Engine::Vector3& position, int playerIndex, float outerRadius,
                                            float innerRadius) {
    // Must come before the groups are read below. Only the owner's copy sends a new target here;
    // on others ChangeTarget does nothing.
    if (targetTransform) UnfollowTargetTransform();
    // The group the fish wandered in, also when the fight began while it was still
    // following (the way back from the follow group is remembered then).
    preBattleGroupName = preGroupName.empty() ? currentGroupName : preGroupName;

    const std::string groupName = BattleNodeGroupName(playerIndex);
    GraphNodeGroup* group = graphManager ? graphManager->GetNodeGroup(groupName) : nullptr;
    // The whole group is checked before any node moves, so a short or incomplete one leaves the
    // stage's nodes as they were.
    if (!group || static_cast<int>(group->nodeList.size()) < BATTLE_NODE_COUNT) {
        DEBUG_LOG_ERROR("The stage's {0} cannot hold a fight circle of {1} nodes", groupName, BATTLE_NODE_COUNT);
        return;
    }
    std::vector<GraphNode*> nodes;
    for (int i = 0; i < BATTLE_NODE_COUNT; ++i) {
        GraphNode* node = group->nodeList[static_cast<size_t>(i)].Get();
        if (!node) {
            DEBUG_LOG_ERROR("Node {0} of {1} is missing", i, groupName);
            return;
        }
        nodes.push_back(node);
    }
    GraphNode* centre = nodes[0];
    centre->Owner().GetTransform().SetPosition(position);
    // The seat's nodes are used again for each fight, so links from an earlier circle must go
    // before new ones are tested at the new place.
    centre->ClearLink();

    const FishingGraphManager* manager = graphManager.Get();
    std::vector<GraphNode*> inner;
    std::vector<GraphNode*> outer;
    for (int i = 1; i < BATTLE_NODE_COUNT; ++i) {
        const bool isInner = i <= BATTLE_INNER_NODE_COUNT;
        // Nodes stand 45 degrees apart: i = 1 at angle 0 along +x, i = 3 at pi/2 along +z. From i
        // = 9 the angles would repeat, so eight nodes fill a ring.
        const float angle = static_cast<float>(i - 1) * std::numbers::pi_v<float> / 4.0f;
        const Engine::Vector3 at =
            position + Engine::Vector3(std::cos(angle), 0.0f, std::sin(angle)) * (isInner ? innerRadius : outerRadius);
        GraphNode* node = nodes[static_cast<size_t>(i)];
        node->Owner().GetTransform().SetPosition(at);
        node->ClearLink();
        // A ring node inside a rock stays unlinked: no fish swims to it.
        if (manager->IsInsideFishOffLimitsArea(at)) continue;
        (isInner ? inner : outer).push_back(node);
    }
    // Links run both ways, between outer and inner nodes and between outer nodes and the centre.
    // Neighbours on a ring are not joined, nor is the centre to the inner ring, so a fish on an
    // inner node or the centre goes next to an outer one.
    for (GraphNode* o : outer) {
        const Engine::Vector3 op = o->Position();
        for (GraphNode* n : inner) {
            const Engine::Vector3 np = n->Position();
            if (!IsClear(op, np, Engine::Math::Distance(op, np) + BATTLE_RAYCAST_DISTANCE_OFFSET)) continue;
            o->LinkNode(*n);
            n->LinkNode(*o);
        }
        if (IsClear(position, op, outerRadius + BATTLE_RAYCAST_DISTANCE_OFFSET)) {
            o->LinkNode(*centre);
            centre->LinkNode(*o);
        }
    }

    // One copy draws the random start, and the others get it as ChangeTarget. The centre links
    // only to outer nodes, so the fish heads outwards first; with no links it keeps its target.
    if (IsMine()) {
        const auto& links = centre->LinkedNodeList();
        if (!links.empty()) {
            GraphNode* first = links[static_cast<size_t>(GetWorld().random.Index(static_cast<int>(links.size())))].Get();
            if (first) ChangeTarget(first->id, centre->id);
        }
    }

    // The fighter's client takes the fish, so the fight's commands come from the client that fights.
    if (FishingManager* match = FishingManager::Find())
        if (FishingPlayer* fighter = match->GetPlayerByIndex(playerIndex); fighter && fighter->IsMine() && !IsMine())
            if (Platform::NetworkObjectView* view = View()) view->RequestOwnership();
}

// --- remote call and stream --------------------------------------------------------------------------------

void FishingFishGraphAgent::SendFishGraphAgentEvent(Command command, const RoomValue& arguments) {
    // Every decision passes through here, so callers on other copies need no check of their own;
    // receivers drop commands from a member who is not the owner anyway.
    if (!IsMine()) return;
    RoomValue parameters = RoomValue::array({static_cast<int>(command)});
    // Arguments are laid flat behind the command: ChangeTarget to 7 from 3 becomes [command, 7,
    // 3], the layout the signature describes.
    for (const RoomValue& a : arguments) parameters.push_back(a);
    RPC(RPC_FISH_GRAPH_AGENT_EVENT, Platform::RpcRecipients::All, std::move(parameters));
}

void FishingFishGraphAgent::RPC_FishGraphAgentEvent(const RoomValue& parameters, const Platform::RoomMessageInfo& info) {
    // The signature has checked the array; a single value is an array of one.
    const RoomValue array = parameters.is_array() ? parameters : RoomValue::array({parameters});
    // The range is checked before the cast, so the switch in ApplyCommand sees only known
    // commands.
    if (array.empty() || !Platform::Matches(array[0], RoomValueType::Int) || array[0].get<int>() < 0 ||
        array[0].get<int>() >= COMMAND_COUNT) {
        DEBUG_LOG_WARNING("[FishGraphAgentEvent] Dropped a call without a known command from member {0}",
                          info.sender.actorId);
        return;
    }
    const auto command = static_cast<Command>(array[0].get<int>());
    // Ownership is judged as this copy knows it at arrival, so a command from a former owner is
    // dropped once the change is known here.
    if (info.sender.actorId != OwnerId()) {
        DEBUG_LOG_WARNING("[FishGraphAgentEvent] Dropped cmd:{0} for fish {1} from member {2}: the fish belongs to member {3}",
                          ToString(command), ViewId(), info.sender.actorId, OwnerId());
        return;
    }
    DEBUG_LOG_INFO("[FishEvent] Receive cmd:{0} playerId:{1}", ToString(command), OwnerId());
    ApplyCommand(command, array);
}

void FishingFishGraphAgent::ApplyCommand(Command command, const RoomValue& parameters) {
    switch (command) {
    case Command::ChangeTarget: {
        const int target = parameters[1].get<int>();
        const int previous = parameters[2].get<int>();
        // Both ids are checked before either is stored, so a bad command leaves the old pair
        // whole.
        if (!Node(target) || !Node(previous)) {
            DEBUG_LOG_WARNING("[FishGraphAgentEvent] Dropped ChangeTarget {0} from {1}: the stage has no such node", target,
                              previous);
            return;
        }
        targetNodeId = target;
        prevNodeId = previous;
        hasTarget = true;
        GraphNodeGroup* group = graphManager ? graphManager->GetNodeGroupByNodeId(target) : nullptr;
        // A fish of group "A" that follows seat 0 gets current "TargetNodeGroup1" and remembered
        // "A"; its next target in "A" makes "A" current and empties the remembered name.
        if (group && group->Name() != currentGroupName) {
            // Back in the remembered group there is nothing left to return to.
            preGroupName = group->Name() == preGroupName ? std::string() : currentGroupName;
            currentGroupName = group->Name();
        }
        break;
    }
    case Command::SwitchBattleMode: {
        const std::optional<Engine::Vector3> centre = Platform::ToVector3(parameters[1]);
        const int playerIndex = parameters[2].get<int>();
        const float outerRadius = parameters[3].get<float>();
        const float innerRadius = parameters[4].get<float>();
        // The signature checks kinds, not values. Seats 0 to 5 pass; a NaN, infinite or negative
        // radius would put nodes at useless positions, so the command is dropped before any node
        // moves.
        if (!centre || playerIndex < 0 || playerIndex >= SEAT_COUNT || !std::isfinite(outerRadius) ||
            !std::isfinite(innerRadius) || outerRadius < 0.0f || innerRadius < 0.0f) {
            DEBUG_LOG_WARNING("[FishGraphAgentEvent] Dropped SwitchBattleMode for seat {0}: not a fight circle",
                              playerIndex);
            return;
        }
        SetupBattleMode(*centre, playerIndex, outerRadius, innerRadius);
        break;
    }
    case Command::ChangeSpeed:
        targetSpeed = parameters[1].get<float>();
        // Kept on every copy, so a new owner compares its first speed with the value the others
        // already have.
        sentTargetSpeed = targetSpeed;
        break;
    case Command::FollowTarget:
        break;
    }
}

void FishingFishGraphAgent::OnNetworkSerializeView(Platform::ViewStream& stream, const Platform::RoomMessageInfo& info) {
    // The base class's values come first for writer and reader alike. Only the present speed is
    // streamed, the target speed comes by command; a new owner thus speeds up or slows down from
    // where the last one was.
    NetworkedObject::OnNetworkSerializeView(stream, info);
    // A value a float cannot hold leaves the speed as it was and marks the update bad (logged once by the room).
    stream.Serialize(speed);
}

} // namespace ZUNT::VR::Morv
