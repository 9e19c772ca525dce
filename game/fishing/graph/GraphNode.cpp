/*
 * Reads the waypoint from the owning object's transform on each call, storing nothing.
 */
#include "game/fishing/graph/GraphNode.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

Engine::Vector3 GraphNode::Position() const { return Owner().GetTransform().Position(); }

} // namespace ZUNT::VR::Morv
