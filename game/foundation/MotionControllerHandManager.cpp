/*
 * Teardown drops the hand sets first, then runs the singleton's own teardown.
 */
#include "game/foundation/MotionControllerHandManager.h"

namespace ZUNT::VR::Morv {

void MotionControllerHandManager::OnTeardown() {
    DropHandSets();
    SingletonComponent<MotionControllerHandManager>::OnTeardown();
}

} // namespace ZUNT::VR::Morv
