/*
 * Keeps a set of named windows with at most one active, and stacks the windows that an overlay
 * covers. Showing and hiding run in two halves: ShowWindow and HideWindow change the active
 * window, the stack and the depth at once, and the Finished methods later restore input and select
 * the default object. The hideIsPendingShow flag links the halves, telling a finished hide whether
 * a window was brought back or another may follow. Most group queries are passed to the active
 * window and give a neutral answer when there is none.
 */
#include "framework/interaction/ui/UICanvasGroup.h"

#include <algorithm>

#include "framework/core/camera/CameraManager.h"
#include "framework/interaction/ui/UIManager.h"
#include "platform/engine/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace ZUNT::VR {

namespace {
std::string ObjectName(const Engine::Component* c) { return c ? c->Owner().Name() : std::string("null"); }

// Moves the window along its parent's z only, keeping x and y; a window without a RectTransform is
// left where it is.
void SetLocalZ(UICanvasWindow& window, float z) {
    if (!window.GetComponent<Engine::UI::RectTransform>()) return;
    Engine::Transform& t = window.GetTransform();
    Engine::Vector3 p = t.LocalPosition();
    p.z = z;
    t.SetLocalPosition(p);
}
} // namespace

void UICanvasGroup::SetFirstSelected(Engine::SceneObject* object) {
    if (Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current(GetWorld()))
        events->SetFirstSelectedGameObject(object);
}

// --- windows ----------------------------------------------------------------------------

void UICanvasGroup::OnAwake() {
    overlayStack.clear();
    windowDic.clear();
    for (UICanvasWindow* window : Owner().GetComponentsInChildren<UICanvasWindow>(true)) {
        window->OnAwake(this, allowPointing, allowHovering, motionControllerSubmitOn);
        const std::string& name = window->Owner().Name();
        // The first window found keeps the name. A duplicate has been initialised above, but it is
        // not registered, so lookups by name and loops over windowDic, such as Reset, pass it by.
        if (windowDic.count(name)) {
            DEBUG_LOG_ERROR("UICanvasGroup {0} has multiple UICanvasWindows named {1}", Owner().Name(), name);
            continue;
        }
        windowDic.emplace(name, window);
    }
}

UICanvasWindow* UICanvasGroup::Window(std::string_view name) const {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    auto it = windowDic.find(name);
    return it == windowDic.end() ? nullptr : it->second.Get();
}

void UICanvasGroup::ShowWindow(std::string_view windowName, bool overlay) { ShowWindow(Window(windowName), overlay); }

void UICanvasGroup::HideWindow(std::string_view windowName, bool popOverlayStack, std::string_view popUntilName) {
    // A popUntilName that matches no window becomes null here and so acts like an empty one: only
    // the top of the stack is brought back.
    HideWindow(Window(windowName), popOverlayStack, popUntilName.empty() ? nullptr : Window(popUntilName));
}

void UICanvasGroup::ShowWindow(UICanvasWindow* window, bool overlay) {
    if (!window) {
        DEBUG_LOG_ERROR("UICanvasGroup {0}: ShowWindow called without a window; call will be ignored", Owner().Name());
        return;
    }
    // Showing the active window again must do nothing; as an overlay it would otherwise be pushed
    // beneath itself.
    if (window == activeWindow.Get()) return;

    float depth = 0.0f;
    if (UICanvasWindow* current = activeWindow.Get()) {
        if (overlay) {
            current->MoveToBack();
            overlayStack.emplace_back(current);
            // Counted after the push, so the first overlay is level 1 and already stands in front
            // of the window it covers.
            const int n = static_cast<int>(overlayStack.size());
            Engine::Transform* parent = window->GetTransform().Parent();
            float s = parent ? parent->LossyScale().z : 1.0f;
            // A flat parent would put the overlay at infinity; treat it as unscaled.
            if (s == 0.0f) s = 1.0f;
            // The step is in world units but the position is local, hence the division by the
            // parent's scale. With a step of 0.05 and a scale of 0.01, the first overlay gets a
            // local z of -5 and the second -10, which is 0.05 and 0.1 in the world.
            depth = -(static_cast<float>(n) * (overlayDepthDifference / s));
            DEBUG_LOG_INFO("Pushing {0} to overlay stack; stack count: {1}", ObjectName(current), n);
        } else {
            // The replacement takes over the depth of the window it replaces. It has to be read
            // before HideWindow, which sets that z to 0.
            depth = current->GetTransform().LocalPosition().z;
            HideWindow(current, false, nullptr);
        }
    }
    SetLocalZ(*window, depth);

    activeWindow = window;
    window->Show();
    SetFirstSelected(window->DefaultSelectedObject());
    interactable = false;
}

// Meant for the active window, since activeWindow is cleared without a comparison. With the stack
// A, B below C, hiding C until A pops and hides B, then pops A and makes it active. If popUntil is
// not on the stack, the whole stack is hidden and no window is active.
void UICanvasGroup::HideWindow(UICanvasWindow* window, bool popOverlayStack, UICanvasWindow* popUntil) {
    if (!window) {
        DEBUG_LOG_ERROR("UICanvasGroup {0}: HideWindow called without a window; call will be ignored", Owner().Name());
        return;
    }
    // Assumes that nothing comes back; only a window restored from the stack clears the flag again
    // below.
    hideIsPendingShow = true;
    SetLocalZ(*window, 0.0f);
    activeWindow.Reset();

    if (popOverlayStack) {
        while (!overlayStack.empty()) {
            // Copied, not referenced, because pop_back destroys the element.
            Engine::Ref<UICanvasWindow> top = overlayStack.back();
            overlayStack.pop_back();
            UICanvasWindow* popped = top.Get();
            DEBUG_LOG_INFO("Popping {0} from overlay stack; stack count: {1}", ObjectName(popped),
                           static_cast<int>(overlayStack.size()));
            // A window destroyed while it was covered is dropped, and the search goes on below it.
            if (!popped) continue;
            popped->BringToFront();
            if (!popUntil || popped == popUntil) {
                SetFirstSelected(popped->DefaultSelectedObject());
                activeWindow = top;
                hideIsPendingShow = false;
                break;
            }
            // Popping is off in this nested call, so it hides just this window and leaves the
            // stack to the loop. It also sets hideIsPendingShow again, which the window restored
            // later clears.
            HideWindow(popped, false, nullptr);
        }
    }
    window->Hide();
}

void UICanvasGroup::OnShowWindowFinished() {
    if (UIManager* manager = UIManager::Instance()) manager->SelectDefaultObject();
    interactable = true;
}

void UICanvasGroup::OnHideWindowFinished() {
    // After a replacement the flag is still set, so selection and input are left to
    // OnShowWindowFinished. After a pop it is clear, and the restored window gets both here.
    if (!hideIsPendingShow) {
        if (activeWindow)
            if (UIManager* manager = UIManager::Instance()) manager->SelectDefaultObject();
        interactable = true;
    }
    // The flag serves one finished hide only; left set, it would keep the next one from restoring
    // input.
    hideIsPendingShow = false;
}

// --- group overrides -------------------------------------------------------------------------

Engine::SceneObject* UICanvasGroup::DefaultSelectedObject() const {
    UICanvasWindow* w = activeWindow.Get();
    return w ? w->DefaultSelectedObject() : nullptr;
}

bool UICanvasGroup::RememberLastSelectedObject() const {
    UICanvasWindow* w = activeWindow.Get();
    return w && w->RememberLastSelectedObject();
}

Engine::SceneObject* UICanvasGroup::LastSelectedObject() const {
    UICanvasWindow* w = activeWindow.Get();
    return w ? w->LastSelectedObject() : nullptr;
}

void UICanvasGroup::SetLastSelectedObject(Engine::SceneObject* value) {
    if (UICanvasWindow* w = activeWindow.Get()) w->SetLastSelectedObject(value);
}

bool UICanvasGroup::AllowNavigationRepeat() const {
    UICanvasWindow* w = activeWindow.Get();
    return w && w->AllowNavigationRepeat();
}

bool UICanvasGroup::HasPointableSelectable() const {
    for (const auto& [name, ref] : windowDic)
        if (UICanvasWindow* w = ref.Get(); w && w->HasPointableSelectable()) return true;
    return false;
}

// Measures to the origin of the farthest registered window, whether active or not. The result is
// -1 when there is none, which no real distance can be.
float UICanvasGroup::MaxPointerDistance() const {
    if (windowDic.empty()) return -1.0f;
    Engine::Vector3 camera = CameraManager::Instance()->CameraPosition();
    float best = -1.0f;
    for (const auto& [name, ref] : windowDic)
        if (UICanvasWindow* w = ref.Get()) best = std::max(best, glm::length(w->GetTransform().Position() - camera));
    return best;
}

bool UICanvasGroup::CancelOnSubmitWithoutSelection() const {
    // The override counts even when its value is false; without it the manager decides, and no
    // manager means no.
    if (overrideCancelOnSubmitWithoutSelection) return cancelOnSubmitWithoutSelection;
    UIManager* manager = UIManager::Existing();
    return manager && manager->CancelOnSubmitWithoutSelection();
}

void UICanvasGroup::Reset() {
    for (const auto& [name, ref] : windowDic) {
        if (UICanvasWindow* w = ref.Get()) {
            w->Reset();
            w->Owner().SetActive(false);
        }
    }
    // Runs after the loop, which also switches off the default window if it is registered; the
    // other order would leave nothing visible.
    activeWindow = defaultWindow;
    if (UICanvasWindow* w = defaultWindow.Get()) w->Owner().SetActive(true);
    overlayStack.clear();
    hideIsPendingShow = false;
}

void UICanvasGroup::SetInteractable() {
    interactable = true;
    // Only the active window gets input back; the windows waiting on the overlay stack are not
    // touched. SetNoninteractable, in contrast, reaches every registered window.
    if (UICanvasWindow* w = activeWindow.Get()) w->SetInteractable();
}

void UICanvasGroup::SetNoninteractable() {
    UIGroup::SetNoninteractable();
    for (const auto& [name, ref] : windowDic)
        if (UICanvasWindow* w = ref.Get()) w->SetNoninteractable();
}

void UICanvasGroup::OnCancelPressed() {
    UIGroup::OnCancelPressed();
    UICanvasWindow* w = activeWindow.Get();
    // A window that is not interactable, for instance one covered or still in transition, must not
    // react to cancel.
    if (w && w->Interactable()) w->OnCancelPressed();
}

void UICanvasGroup::OnInputModeSwitched(InputMode inputMode) {
    if (UICanvasWindow* w = activeWindow.Get()) w->OnInputModeSwitched(inputMode);
}

void UICanvasGroup::OnMotionControllerHybridInputModeSwitched(int inputMode) {
    if (UICanvasWindow* w = activeWindow.Get()) w->OnMotionControllerHybridInputModeSwitched(inputMode);
}

} // namespace ZUNT::VR
