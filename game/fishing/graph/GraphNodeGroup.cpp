/*
 * Links nodes of a group wherever a ray between them meets no off-limits collider. One UpdateLink
 * rebuilds the whole group, the other adds links for a single node.
 */
#include "game/fishing/graph/GraphNodeGroup.h"

#include "framework/core/Layers.h"
#include "game/fishing/graph/GraphNode.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Physics.h"

namespace ZUNT::VR::Morv {

const std::string& GraphNodeGroup::Name() const { return Owner().Name(); }

bool GraphNodeGroup::IsLinkable(const GraphNode& node1, const GraphNode& node2) {
    const Engine::Vector3 from = node1.Position();
    const Engine::Vector3 to = node2.Position();
    const float distance = Engine::Math::Distance(from, to);
    // Two nodes on one spot see each other.
    if (distance <= 0.0f) return true;
    // Dividing by the distance gives a unit direction; the zero test above keeps the division
    // defined.
    return !Engine::Physics::Raycast(from, (to - from) / distance, distance,
                                     Layers::GenerateLayerMask({Layers::FishOffLimitsArea}));
}

void GraphNodeGroup::UpdateLink() {
    // All lists are cleared before linking starts, since a later clear would wipe links already
    // made back to earlier nodes.
    for (const Engine::Ref<GraphNode>& node : nodeList)
        if (node) node->ClearLink();
    for (size_t i = 0; i < nodeList.size(); ++i) {
        GraphNode* a = nodeList[i].Get();
        if (!a) continue;
        // Starting after i visits each pair once: four nodes need six tests.
        for (size_t j = i + 1; j < nodeList.size(); ++j) {
            GraphNode* b = nodeList[j].Get();
            if (!b || !IsLinkable(*a, *b)) continue;
            a->LinkNode(*b);
            b->LinkNode(*a);
        }
    }
}

void GraphNodeGroup::UpdateLink(GraphNode& node) {
    for (const Engine::Ref<GraphNode>& ref : nodeList) {
        GraphNode* other = ref.Get();
        if (!other || other == &node || !IsLinkable(node, *other)) continue;
        node.LinkNode(*other);
        other->LinkNode(node);
    }
}

} // namespace ZUNT::VR::Morv
