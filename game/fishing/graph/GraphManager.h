#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "framework/core/scene/SingletonComponent.h"
#include "game/fishing/graph/GraphNodeGroup.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

class GraphNode;

/// The numbering of one scene's graph: every node of every group, in group
/// order and within a group in node order, with ids 0, 1, 2, ... and the group
/// that holds each node. What the per-scene managers share.
class GraphNumbering {
public:
    /// Numbers the groups' nodes from 0 and hides the groups' objects (groups and
    /// the nodes under them are invisible in play; their positions stay valid).
    void Build(const std::vector<Engine::Ref<GraphNodeGroup>>& groups);

    const std::vector<Engine::Ref<GraphNode>>& Nodes() const { return nodeList; }
    /// The node with that id; null (reported) for an id the numbering never gave.
    GraphNode* Node(int id) const;
    /// The group holding the node with that id; null (reported) for an unknown id.
    GraphNodeGroup* GroupOf(int id) const;

private:
    std::vector<Engine::Ref<GraphNode>> nodeList;
    std::map<int, Engine::Ref<GraphNodeGroup>> groupMap;
};

/// The graph manager of a scene, one per scene (T::Instance()), over its
/// concrete manager T. It numbers every node of its groups once, when it is
/// created; whatever moves on the graph reads ids and positions from it after that.
template <class T>
class GraphManager : public SingletonComponent<T> {
public:
    /// The scene's groups, in order (scene data).
    std::vector<Engine::Ref<GraphNodeGroup>> nodeGroupList;

    /// Every node; a node's index is its id.
    const std::vector<Engine::Ref<GraphNode>>& GetNodeList() const { return numbering.Nodes(); }
    GraphNode* GetNode(int id) const { return numbering.Node(id); }
    /// The first group of the list whose object is named exactly so; null when none is.
    GraphNodeGroup* GetNodeGroup(std::string_view name) const {
        for (const Engine::Ref<GraphNodeGroup>& group : nodeGroupList)
            if (group && group->Name() == name) return group.Get();
        return nullptr;
    }
    GraphNodeGroup* GetNodeGroupByNodeId(int id) const { return numbering.GroupOf(id); }
    /// Replaces the group list; the ids, node list and group map stay as numbered at creation.
    void SetNodeGroupList(std::vector<Engine::Ref<GraphNodeGroup>> groups) { nodeGroupList = std::move(groups); }

protected:
    void OnCreate() override { numbering.Build(nodeGroupList); }

private:
    GraphNumbering numbering;
};

} // namespace ZUNT::VR::Morv
