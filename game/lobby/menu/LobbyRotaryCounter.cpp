/*
 * Turns the table of counters half a turn per switch and lets the touchpad nudge it in between.
 * Tick eases a drag offset and subtracts it from the resting yaw. Next and Prev choose nextIndex,
 * store the callback and wait for the current counter's PrepareExit; StartSwitch then brings in
 * the next counter and runs the tween, and OnFinishTurn makes nextIndex current and runs the
 * callback. The switching flag, set between those two, keeps Tick off the table while the tween
 * drives it.
 */
#include "game/lobby/menu/LobbyRotaryCounter.h"

#include <cmath>
#include <utility>

#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/input/InputDevices.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/input/TouchpadBinding.h"
#include "framework/interaction/ui/UIManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/menu/LobbyCounter.h"
#include "game/lobby/menu/LobbyCounterMeter.h"
#include "game/lobby/menu/LobbyMenuParts.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {

MotionController* RightController() {
    if (!InputManager::HasInstance()) return nullptr;
    return InputDevices::Right(InputManager::Instance()->MotionControl());
}

Engine::Quaternion Yaw(float degrees) { return Engine::Math::Euler(0.0f, degrees, 0.0f); }

} // namespace

LobbyCounter* LobbyRotaryCounter::CurrentCounter() const {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(counters.size())) return nullptr;
    return counters[static_cast<size_t>(currentIndex)].Get();
}

void LobbyRotaryCounter::OnCreate() {
    defaultIndex = LobbyManager::MenuStateToIndex(LobbyManager::Statics::Of(GetWorld()).DefaultMenuState);
    // An index past the end falls back to the first counter, so 5 with four counters becomes 0.
    if (defaultIndex >= static_cast<int>(counters.size())) defaultIndex = 0;
    for (size_t i = 0; i < counters.size(); ++i)
        if (LobbyCounter* counter = counters[i].Get(); counter && static_cast<int>(i) != defaultIndex)
            counter->Owner().SetActive(false);
    currentIndex = defaultIndex;
}

bool LobbyRotaryCounter::IgnoresSwipes() const {
    if (switching || !controllable) return true;
    const UIManager* ui = canSwipingCounter ? UIManager::Existing() : nullptr;
    return ui && ui->HasSelectedObject();
}

void LobbyRotaryCounter::Tick() {
    if (IgnoresSwipes()) return;

    const float previous = currentDeltaRotationY;
    // Moves a fixed share of the remaining way each frame, towards the target the previous Tick
    // set: from 0 to 10 the first step is 10 * DRAG_EASE.
    currentDeltaRotationY = previous + (targetDeltaRotationY - previous) * DRAG_EASE;

    // The laser and the windows are off while the table stands visibly out of true.
    const float bound = inputLockRotaionBoundary;
    // Acts only on the frame that crosses bound: with bound 5, going from 6 to 4 brings laser and
    // windows back, from 4 to 6 takes them away.
    if (std::abs(previous) > bound && std::abs(currentDeltaRotationY) < bound) {
        if (MotionController* right = RightController()) right->ShowPointer();
        if (UIManager* ui = UIManager::Existing()) {
            ui->Enable();
            if (ui->ActiveGroup()) ui->SetInteractable();
        }
    } else if (std::abs(previous) < bound && std::abs(currentDeltaRotationY) > bound) {
        if (MotionController* right = RightController()) right->HidePointer();
        if (UIManager* ui = UIManager::Existing()) ui->Disable();
    }

    // Stays zero unless a touch is held, so a released table eases back to its resting yaw.
    targetDeltaRotationY = 0.0f;
    if (canSwipingCounter) {
        if (const TouchpadBinding* touchpad = LobbyMenuParts::Touchpad()) {
            // Drag is measured from where the touch began: x from 0.1 to 0.4 asks for 0.3 *
            // DRAG_DEGREES_PER_TOUCH.
            if (touchpad->Pressed()) touchStartPosition = touchpad->TouchPosition();
            if (touchpad->Holding())
                targetDeltaRotationY = (touchpad->TouchPosition().x - touchStartPosition.x) * DRAG_DEGREES_PER_TOUCH;
        }
    }
    SetTableYaw(currentRotationY - currentDeltaRotationY);
}

void LobbyRotaryCounter::SetTableYaw(float yaw) {
    if (Engine::Transform* table = rotationTransform.Get()) table->SetLocalRotation(Yaw(yaw));
}

void LobbyRotaryCounter::Next(Callback finished) {
    const int count = static_cast<int>(counters.size());
    if (count == 0) return;
    nextIndex = (currentIndex + 1) % count;
    onFinished = std::move(finished);
    LobbyCounter* current = CurrentCounter();
    if (!current) {
        StartSwitch(TURN_DEGREES);
        return;
    }
    // The turn waits until the counter calls back; the table may be gone by then, so the reference
    // is tested.
    current->PrepareExit([self = Engine::Ref<LobbyRotaryCounter>(this)] {
        if (LobbyRotaryCounter* table = self.Get()) table->StartSwitch(TURN_DEGREES);
    });
}

void LobbyRotaryCounter::Prev(Callback finished) {
    const int count = static_cast<int>(counters.size());
    if (count == 0) return;
    // Wraps backwards without a negative remainder: with four counters, 0 goes to 3.
    nextIndex = currentIndex == 0 ? count - 1 : currentIndex - 1;
    onFinished = std::move(finished);
    LobbyCounter* current = CurrentCounter();
    if (!current) {
        StartSwitch(-TURN_DEGREES);
        return;
    }
    current->PrepareExit([self = Engine::Ref<LobbyRotaryCounter>(this)] {
        if (LobbyRotaryCounter* table = self.Get()) table->StartSwitch(-TURN_DEGREES);
    });
}

void LobbyRotaryCounter::StartSwitch(float angle) {
    if (switching) return;
    LobbyCounter* current = CurrentCounter();
    LobbyCounter* next = nextIndex >= 0 && nextIndex < static_cast<int>(counters.size())
                             ? counters[static_cast<size_t>(nextIndex)].Get()
                             : nullptr;
    if (current) current->OnStartExitAnimation();
    if (next) {
        next->Owner().SetActive(true);
        // The incoming counter stands behind the table, so that the half turn brings it to the front.
        next->GetTransform().SetRotation(Yaw(TURN_DEGREES - currentDeltaRotationY));
        next->OnStartEnterAnimation();
    }
    LobbyMenuParts::PostSound(soundEventContainer, "PlayCounterLoop");
    if (LobbyCounterMeter* meter = counterMeter.Get()) meter->Switch(currentIndex, nextIndex);

    switching = true;
    // The sweep takes up the drag offset too, and must be read before currentRotationY moves on.
    // From resting yaw 0 with offset 10, a turn of 180 runs from -10 to 180, which is 190 degrees;
    // the incoming counter begins at 170 and so ends at 360, facing front.
    const float from = currentRotationY - currentDeltaRotationY;
    const float to = currentRotationY + angle;
    currentRotationY += angle;
    RotationTweener* tween = rotationTweener.Get();
    // Without a tween the turn ends within this call, callback included.
    if (!tween) {
        SetTableYaw(to);
        OnFinishTurn();
        return;
    }
    tween->SetFromToValues(Engine::Vector3(0.0f, from, 0.0f), Engine::Vector3(0.0f, to, 0.0f));
    tween->PlayForward([self = Engine::Ref<LobbyRotaryCounter>(this)] {
        if (LobbyRotaryCounter* table = self.Get()) table->OnFinishTurn();
    });
}

void LobbyRotaryCounter::OnFinishTurn() {
    switching = false;
    LobbyCounter* current = CurrentCounter();
    LobbyCounter* next = nextIndex >= 0 && nextIndex < static_cast<int>(counters.size())
                             ? counters[static_cast<size_t>(nextIndex)].Get()
                             : nullptr;
    if (current) current->OnFinishExitAnimation();
    if (next) next->OnFinishEnterAnimation();
    // With a single counter nextIndex is the current one, which must stay active.
    if (current && current != next) current->Owner().SetActive(false);
    // Set before the callback, which may ask for CurrentCounter.
    currentIndex = nextIndex;
    if (onFinished) {
        // Moved out first so that a callback that starts another turn can store its own without it
        // being cleared here.
        Callback finished = std::move(onFinished);
        onFinished = nullptr;
        finished();
    }
    LobbyMenuParts::PostSound(soundEventContainer, "StopCounterLoop");
    LobbyMenuParts::PostSound(soundEventContainer, "PlayCounterStop");
    LobbyMenuParts::PostSound(soundEventContainer, "PlayCounterBell");
}

} // namespace ZUNT::VR::Morv
