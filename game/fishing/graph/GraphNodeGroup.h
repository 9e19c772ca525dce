#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

class GraphNode;

/// A named group of waypoints (the group's object name is its name). A node
/// belongs to exactly one group.
///
/// The links of a scene's groups are scene data; the two UpdateLink
/// operations state the rule they were made by: two nodes of a group are
/// linked when a fish can swim straight from one to the other without
/// crossing an off-limits area (a collider on the FishOffLimitsArea layer).
class GraphNodeGroup : public Engine::Component {
public:
    std::vector<Engine::Ref<GraphNode>> nodeList;

    const std::string& Name() const;
    const std::vector<Engine::Ref<GraphNode>>& NodeList() const { return nodeList; }

    /// Clears every node's links, then links both ways every pair (in list order) that sees each other.
    void UpdateLink();
    /// Links the node both ways with every other node of the group it sees; existing links stay.
    void UpdateLink(GraphNode& node);
    /// A line from node1 towards node2, exactly as long as the distance between
    /// them, hits no off-limits collider.
    static bool IsLinkable(const GraphNode& node1, const GraphNode& node2);
};

} // namespace ZUNT::VR::Morv
