#pragma once

#include <functional>

#include "framework/core/tween/ScaleTweener.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

/// The guide's speech balloon: grows open and shrinks closed with a scale
/// tween, and while open keeps a readable size at any distance from the camera.
class NavigatorWindow : public Engine::Component {
public:
    using Callback = std::function<void()>;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<ScaleTweener> scaleTweener;
    /// The important form's mark; without it the balloon has one form only.
    Engine::Ref<Engine::SceneObject> importantMark;
    Engine::Ref<Engine::SceneObject> normalBalloon;
    Engine::Ref<Engine::SceneObject> importantBalloon;
    float minWindowScale = 1.0f;
    float maxWindowScale = 3.0f;
    /// Scale per metre between the camera and the balloon.
    float scalePerUnit = 0.5f;

    // --- state ----------------------------------------------------------------
    /// Fully open: the late pass keeps the distance scale.
    bool isPanelShow = false;
    Callback onShowFinished;
    Callback onHideFinished;

    /// Opens from nothing to the distance scale of this moment, then calls back.
    void Show(Callback onFinish = {});
    /// Closes from the distance scale of this moment to nothing, then calls back.
    void Hide(Callback onFinish = {});
    /// Stops the tween at once and runs its pending end.
    void StopWindowAnimation();
    bool IsAnimateWidndow() const;
    void ShowImportantMark();
    void HideImportantMark();
    /// The camera distance times scalePerUnit, kept within the size limits.
    float GetCurrentDistanceWindowScale() const;

    void OnShowFinished();
    void OnHideFinished();

protected:
    void LateTick() override;

private:
    /// Sets the tween's values for this moment's distance.
    ScaleTweener* PrepareTween();
    static void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active);
};

} // namespace ZUNT::VR::Morv
