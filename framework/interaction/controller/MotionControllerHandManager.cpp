/*
 * Drops the references to the hands before the singleton's own teardown runs.
 */
#include "framework/interaction/controller/MotionControllerHandManager.h"

namespace ZUNT::VR {

void MotionControllerHandManager::OnTeardown() {
    DropHandSets();
    SingletonComponent<MotionControllerHandManager>::OnTeardown();
}

} // namespace ZUNT::VR
