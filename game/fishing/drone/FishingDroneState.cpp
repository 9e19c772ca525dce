/*
 * Logs state changes with the owner's id; the catch state calls these first, so the log line
 * precedes its effects.
 */
#include "game/fishing/drone/FishingDroneState.h"

#include <string>

#include "framework/core/Debug.h"
#include "game/fishing/drone/FishingDrone.h"

namespace ZUNT::VR::Morv {

void FishingDroneState::Enter() { DEBUG_LOG_INFO("drone id:{0}, enter {1}", drone.OwnerId(), std::string(Name())); }

void FishingDroneState::Exit() { DEBUG_LOG_INFO("drone id:{0}, exit {1}", drone.OwnerId(), std::string(Name())); }

} // namespace ZUNT::VR::Morv
