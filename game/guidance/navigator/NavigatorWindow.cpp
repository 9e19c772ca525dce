/*
 * Runs the balloon's scale animation and its two looks. Show and Hide set one tween from zero to
 * the camera-distance scale and play it forward or in reverse, while the caller's callback waits
 * in a member until the end handler takes it. Once the opening has ended, the late pass takes the
 * scale over from the tween. StopWindowAnimation cuts a running tween short by putting the scale
 * at its end value first.
 */
#include "game/guidance/navigator/NavigatorWindow.h"

#include <algorithm>
#include <utility>

#include "framework/core/camera/CameraManager.h"
#include "platform/engine/Math.h"

namespace ZUNT::VR::Morv {

float NavigatorWindow::GetCurrentDistanceWindowScale() const {
    // With the default limits 1 to 3 and 0.5 per metre, 4 m gives 2, 1 m gives 0.5 raised to 1,
    // and 10 m gives 5 cut to 3.
    const float distance = Engine::Math::Distance(CameraManager::Instance()->CameraPosition(), GetTransform().Position());
    return std::min(std::max(distance * scalePerUnit, minWindowScale), maxWindowScale);
}

ScaleTweener* NavigatorWindow::PrepareTween() {
    ScaleTweener* tweener = scaleTweener.Get();
    if (!tweener) return nullptr;
    tweener->SetFromToValues(Engine::Vector3(0.0f), Engine::Vector3(1.0f) * GetCurrentDistanceWindowScale());
    return tweener;
}

void NavigatorWindow::Show(Callback onFinish) {
    // Cleared first, or LateTick would overwrite the tween's scale every frame while it plays.
    isPanelShow = false;
    onShowFinished = std::move(onFinish);
    if (ScaleTweener* tweener = PrepareTween()) {
        // The Ref is tested again when the tween ends, because the balloon may be gone by then.
        tweener->PlayForward([self = Engine::Ref<NavigatorWindow>(this)] {
            if (self) self->OnShowFinished();
        });
    } else {
        // A balloon without its tween opens at once.
        GetTransform().SetLocalScale(Engine::Vector3(1.0f) * GetCurrentDistanceWindowScale());
        OnShowFinished();
    }
}

void NavigatorWindow::Hide(Callback onFinish) {
    isPanelShow = false;
    onHideFinished = std::move(onFinish);
    if (ScaleTweener* tweener = PrepareTween()) {
        tweener->PlayReverse([self = Engine::Ref<NavigatorWindow>(this)] {
            if (self) self->OnHideFinished();
        });
    } else {
        GetTransform().SetLocalScale(Engine::Vector3(0.0f));
        OnHideFinished();
    }
}

void NavigatorWindow::OnShowFinished() {
    // Taken before the call, so that a callback opening the balloon again keeps its own.
    Callback callback = std::exchange(onShowFinished, nullptr);
    if (callback) callback();
    isPanelShow = true;
}

void NavigatorWindow::OnHideFinished() {
    Callback callback = std::exchange(onHideFinished, nullptr);
    if (callback) callback();
}

void NavigatorWindow::StopWindowAnimation() {
    ScaleTweener* tweener = scaleTweener.Get();
    // Only a running tween has an end still to come; a finished one must not report twice.
    if (!tweener || !tweener->IsPlaying()) return;
    Engine::Transform* target = tweener->Target() ? tweener->Target() : &tweener->GetTransform();
    // A reversed tween ends at its from value, zero for a closing balloon, and a forward one at
    // its to value.
    target->SetLocalScale(tweener->Reverse() ? tweener->from : tweener->to);
    tweener->Stop(true);
}

bool NavigatorWindow::IsAnimateWidndow() const {
    const ScaleTweener* tweener = scaleTweener.Get();
    return tweener && tweener->IsPlaying();
}

void NavigatorWindow::SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* o = object.Get()) o->SetActive(active);
}

void NavigatorWindow::ShowImportantMark() {
    // Without a mark the two balloon objects are left as they are.
    if (!importantMark) return;
    SetActive(importantMark, true);
    SetActive(importantBalloon, true);
    SetActive(normalBalloon, false);
}

void NavigatorWindow::HideImportantMark() {
    if (!importantMark) return;
    SetActive(importantMark, false);
    SetActive(importantBalloon, false);
    SetActive(normalBalloon, true);
}

void NavigatorWindow::LateTick() {
    if (isPanelShow) GetTransform().SetLocalScale(Engine::Vector3(1.0f) * GetCurrentDistanceWindowScale());
}

} // namespace ZUNT::VR::Morv
