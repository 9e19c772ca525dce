#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

/// A waypoint of a node graph: its object's position, and the nodes a fish may
/// swim to from here. Links are one-way entries (a two-way link is two), set
/// with the scene and changed at run time only by LinkNode and ClearLink.
class GraphNode : public Engine::Component {
public:
    /// The node's id in its scene, given by the scene's graph manager at its
    /// creation: the node's index in the manager's node list.
    int id = 0;
    std::vector<Engine::Ref<GraphNode>> linkedNodeList;

    std::vector<Engine::Ref<GraphNode>>& LinkedNodeList() { return linkedNodeList; }
    const std::vector<Engine::Ref<GraphNode>>& LinkedNodeList() const { return linkedNodeList; }
    /// Appends the node; a node already listed, or this node itself, is appended all the same.
    void LinkNode(GraphNode& node) { linkedNodeList.emplace_back(&node); }
    void ClearLink() { linkedNodeList.clear(); }

    /// The waypoint (world space).
    Engine::Vector3 Position() const;
};

} // namespace ZUNT::VR::Morv
