/*
 * Places the leave window, gives it the callbacks of whoever asked, and leaves the showing and
 * hiding to UIManager.
 */
#include "game/aquarium/AquariumUIManager.h"

#include <utility>

#include "framework/core/Debug.h"
#include "framework/interaction/ui/UIManager.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

void AquariumUIManager::ShowLeaveWindow(const Engine::Vector3& position,
                                        const Engine::Vector3& lookAtPosition, Callback onSubmit,
                                        Callback onCancel) {
    AquariumLeaveWindow* window = aquariumLeaveWindow.Get();
    if (!window) {
        DEBUG_LOG_ERROR("The aquarium has no leave window");
        return;
    }
    Engine::Transform& place = window->Owner().GetTransform();
    place.SetPosition(position);
    // Looking straight down puts the window on the camera itself: it then keeps its last turn.
    if (Engine::Math::SqrMagnitude(lookAtPosition - position) > 0.0f) place.LookAt(lookAtPosition);
    // Set before the window is shown, so a press cannot reach the callbacks of an earlier showing.
    window->onSubmit = std::move(onSubmit);
    window->onCancel = std::move(onCancel);
    UIManager::Instance()->ShowGroup(window, false);
}

void AquariumUIManager::HideLeaveWindow(Callback onFinish) {
    AquariumLeaveWindow* window = aquariumLeaveWindow.Get();
    if (!window) {
        // With no window there is nothing to wait for, so the callback runs at once and a caller
        // that continues from it is not left hanging.
        if (onFinish) onFinish();
        return;
    }
    UIManager::Instance()->HideGroup(window, std::move(onFinish));
}

} // namespace ZUNT::VR::Morv
