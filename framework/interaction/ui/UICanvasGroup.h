#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/interaction/ui/UICanvasWindow.h"
#include "framework/interaction/ui/UIGroup.h"
#include "framework/interaction/ui/UI3DSelectable.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {

/// A flat canvas menu made of several windows. Exactly one window is active;
/// a window shown as an overlay pushes the active one onto the overlay stack
/// (non-interactable, behind the new one) and hiding the top window pops it back.
class UICanvasGroup : public UIGroup {
public:
    // --- scene data -------------------------------------------------------------
    /// Handed to every window's controls at creation.
    bool allowPointing = false;
    bool allowHovering = false;
    UIMotionControllerSubmitControl motionControllerSubmitOn = UIMotionControllerSubmitControl::Press;
    /// Active after every reset.
    Engine::Ref<UICanvasWindow> defaultWindow;
    bool overrideCancelOnSubmitWithoutSelection = false;
    bool cancelOnSubmitWithoutSelection = false;
    /// Depth step per overlay level, in world units along the parent's negative z.
    float overlayDepthDifference = 0.05f;

    // --- windows ----------------------------------------------------------------------
    void ShowWindow(UICanvasWindow* window, bool overlay);
    void ShowWindow(std::string_view windowName, bool overlay);
    void HideWindow(UICanvasWindow* window, bool popOverlayStack, UICanvasWindow* popUntil);
    void HideWindow(std::string_view windowName, bool popOverlayStack, std::string_view popUntilName);
    /// The window registered under that object name, or none.
    UICanvasWindow* Window(std::string_view name) const;
    UICanvasWindow* ActiveWindow() const { return activeWindow.Get(); }
    const std::vector<Engine::Ref<UICanvasWindow>>& OverlayStack() const { return overlayStack; }
    void OnShowWindowFinished();
    void OnHideWindowFinished();

    // --- group overrides -----------------------------------------------------------------
    Engine::SceneObject* DefaultSelectedObject() const override;
    bool RememberLastSelectedObject() const override;
    Engine::SceneObject* LastSelectedObject() const override;
    void SetLastSelectedObject(Engine::SceneObject* value) override;
    bool AllowNavigationRepeat() const override;
    bool HasPointableSelectable() const override;
    float MaxPointerDistance() const override;
    bool CancelOnSubmitWithoutSelection() const override;

    void OnAwake() override;
    void Reset() override;
    void SetInteractable() override;
    void SetNoninteractable() override;
    void OnCancelPressed() override;
    void OnInputModeSwitched(InputMode inputMode) override;
    void OnMotionControllerHybridInputModeSwitched(int inputMode) override;

private:
    void SetFirstSelected(Engine::SceneObject* object);

    std::map<std::string, Engine::Ref<UICanvasWindow>, std::less<>> windowDic;
    Engine::Ref<UICanvasWindow> activeWindow;
    std::vector<Engine::Ref<UICanvasWindow>> overlayStack;
    bool hideIsPendingShow = false;
};

} // namespace ZUNT::VR
