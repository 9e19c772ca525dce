#pragma once

#include "framework/interaction/ui/UI3DGroup.h"

namespace ZUNT::VR::Morv {

/// The lobby's loading panel: a 3D UI group shown additively while the lobby
/// loads something, and hidden again; it has no behaviour of its own.
class LoadingWindow : public UI3DGroup {};

} // namespace ZUNT::VR::Morv
