/*
 * Composes the base follower's rotation with the Euler offset, which is converted again at every
 * call.
 */
#include "game/foundation/TransformFollower.h"

#include "platform/engine/Math.h"

namespace ZUNT::VR::Morv {

Engine::Quaternion TransformFollower::GetTargetRotation() const {
    return ZUNT::VR::TransformFollower::GetTargetRotation() * Engine::Math::Euler(rotationOffset);
}

} // namespace ZUNT::VR::Morv
