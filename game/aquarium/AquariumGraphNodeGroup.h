#pragma once

#include "game/fishing/graph/GraphNodeGroup.h"

namespace ZUNT::VR::Morv {

/// A named group of the aquarium's waypoints. It adds nothing to the groups
/// of a fishing stage; its links are part of the tank's data.
class AquariumGraphNodeGroup : public GraphNodeGroup {};

} // namespace ZUNT::VR::Morv
