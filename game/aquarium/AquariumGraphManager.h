#pragma once

#include "game/fishing/graph/GraphManager.h"

namespace ZUNT::VR::Morv {

/// The graph manager of an aquarium scene: it numbers the tank's node groups
/// once, when it is created, and finds nodes and their groups for the fish.
class AquariumGraphManager : public GraphManager<AquariumGraphManager> {};

} // namespace ZUNT::VR::Morv
