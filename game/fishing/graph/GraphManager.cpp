/*
 * Numbers the nodes of a list of groups and answers lookups by those numbers. Build has to run
 * first and starts afresh each time. Both lookups read only what it stored.
 */
#include "game/fishing/graph/GraphManager.h"

#include "framework/core/Debug.h"
#include "game/fishing/graph/GraphNode.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

namespace {
constexpr Debug::From FROM{"GraphManager"};
}

void GraphNumbering::Build(const std::vector<Engine::Ref<GraphNodeGroup>>& groups) {
    nodeList.clear();
    groupMap.clear();
    int k = 0;
    for (const Engine::Ref<GraphNodeGroup>& group : groups) {
        if (!group) continue;
        group->Owner().SetActive(false);
        for (const Engine::Ref<GraphNode>& node : group->nodeList) {
            // Null nodes take no number, so an id always equals the index in nodeList: a first
            // group of A, null, B gives A 0 and B 1.
            if (!node) continue;
            node->id = k;
            groupMap[k] = group;
            nodeList.push_back(node);
            ++k;
        }
    }
}

GraphNode* GraphNumbering::Node(int id) const {
    if (id < 0 || id >= static_cast<int>(nodeList.size())) {
        Debug::LogError(FROM, "No graph node has id {0}", id);
        return nullptr;
    }
    return nodeList[static_cast<size_t>(id)].Get();
}

GraphNodeGroup* GraphNumbering::GroupOf(int id) const {
    const auto found = groupMap.find(id);
    if (found == groupMap.end()) {
        Debug::LogError(FROM, "No graph node group holds node {0}", id);
        return nullptr;
    }
    return found->second.Get();
}

} // namespace ZUNT::VR::Morv
