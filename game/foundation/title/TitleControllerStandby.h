#pragma once

#include "framework/interaction/ui/UI3DGroup.h"

namespace ZUNT::VR::Morv {

/// The window that asks the player to get a motion controller ready.
class TitleControllerStandby : public ZUNT::VR::UI3DGroup {};

} // namespace ZUNT::VR::Morv
