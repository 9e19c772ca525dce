/*
 * Gives the UI group tests a small world that runs without devices or real time. UIFixture
 * installs a FakeInput and then adds a UIManager, so the manager's questions are answered from
 * plain fields and its commands end up in a text log. TestGroup does the same on the group side,
 * with settable answers and counters for what it is told. Tests set these fields, step the world
 * and then read the log or the counters; time passes only when the world is stepped.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/tween/FloatTweener.h"
#include "framework/core/tween/UITweenerContainer.h"
#include "framework/interaction/ui/UIGroup.h"
#include "framework/interaction/ui/UIManager.h"
#include "framework/interaction/ui/UIManagerInput.h"
#include "platform/engine/World.h"

namespace UITestSupport {

using namespace ZUNT::VR;

inline const InputMode MOTION_CONTROLLER = InputMode::MotionController;
inline const InputMode GAMEPAD = InputMode::Gamepad;

inline const char* HandName(HandType hand) { return hand == HandType::Left ? "left" : "right"; }

/// The input side as a script: buttons are one-frame presses set by the test,
/// and every call on pointers, hands and the selection is written to `calls`.
class FakeInput : public UIManagerInput {
public:
    // Each entry starts with its kind and a space, as in "show left" or "select none"; Of depends
    // on that form.
    std::vector<std::string> calls;
    InputMode mode = MOTION_CONTROLLER;
    bool cancel = false, leftConfirm = false, rightConfirm = false;
    bool raycastHit = false, allowHybrid = false;
    int hybridMode = 0;
    Engine::Ref<Engine::SceneObject> selected;
    // The most recently registered handler. Changing mode does not call it, so a test that
    // switches modes has to do both.
    std::function<void(InputMode)> handler;
    int registrations = 0;
    /// Objects that count as taking input when remembered.
    std::vector<Engine::SceneObject*> live;

    InputMode CurrentInputMode() override { return mode; }
    void RegisterInputModeHandler(UIManager&, std::function<void(InputMode)> h) override {
        handler = std::move(h);
        ++registrations;
    }
    // Reading a press also clears it: after cancel = true the first query returns true and the
    // next false. A press that nobody asks about stays set.
    bool CancelPressed() override { return std::exchange(cancel, false); }
    bool ConfirmPressed(HandType hand) override {
        return std::exchange(hand == HandType::Left ? leftConfirm : rightConfirm, false);
    }
    void ShowPointer(HandType hand) override { calls.push_back(std::string("show ") + HandName(hand)); }
    void HidePointer(HandType hand) override { calls.push_back(std::string("hide ") + HandName(hand)); }
    void SetPointerMaxDistance(HandType hand, float d) override {
        // The number is written with six decimals, so 2.0f for the left hand becomes "distance
        // left 2.000000".
        calls.push_back(std::string("distance ") + HandName(hand) + " " + std::to_string(d));
    }
    void SetBasePose(HandType hand, float pose) override {
        // The cast cuts off the fraction: 1.0f is written as "1", 0.9f as "0".
        calls.push_back(std::string("pose ") + HandName(hand) + " " + std::to_string(static_cast<int>(pose)));
    }
    /// The fake plays the module itself; any component on the manager's object stands in for it.
    Engine::Component* FindInputModule(Engine::SceneObject& managerObject) override {
        // The result serves just as a non-null handle; the methods below that are passed a module
        // ignore it.
        return managerObject.GetComponent<UIManager>();
    }
    void ResetNavigationRepeat(Engine::Component*) override { calls.push_back("reset navigation"); }
    void SetSelectedSceneObject(Engine::Component*, Engine::SceneObject* s) override {
        selected = s;
        calls.push_back(std::string("select ") + (s ? s->Name() : "none"));
    }
    void DeselectCurrentObject(Engine::Component*) override {
        // With nothing selected no "select none" entry is written, so the log shows real
        // deselections only.
        if (selected) SetSelectedSceneObject(nullptr, nullptr);
    }
    bool HasSelectedObject(Engine::Component*) override { return selected.Get() != nullptr; }
    bool AllowsHybridInput(Engine::Component*) override { return allowHybrid; }
    int HybridMode(Engine::Component*) override { return hybridMode; }
    bool RaycastHitAnything(Engine::Component*) override { return raycastHit; }
    bool TakesInput(Engine::SceneObject& o) override {
        // Objects are compared by address, and with an empty list nothing takes input.
        return std::find(live.begin(), live.end(), &o) != live.end();
    }

    /// The calls of one kind ("show", "hide", "pose", "select", ...) since the last Clear.
    std::vector<std::string> Of(const std::string& kind) const {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match at the very start only, so this is a
        // prefix test. The added space keeps a kind from matching a longer word. Entries are
        // returned whole and in call order.
        for (const auto& c : calls)
            if (c.rfind(kind + " ", 0) == 0) out.push_back(c);
        return out;
    }
};

/// A plain group whose answers to the manager are fields.
class TestGroup : public UIGroup {
public:
    Engine::Ref<Engine::SceneObject> defaultSelected, lastSelected;
    bool remember = true, pointable = false, cancelOnEmpty = false;
    float maxDistance = 2.0f;
    int cancels = 0, resets = 0, modeSwitches = 0;
    // Optional hook that lets a test act from inside a cancel, for example by hiding a group.
    std::function<void()> onCancel;

    Engine::SceneObject* DefaultSelectedObject() const override { return defaultSelected.Get(); }
    bool RememberLastSelectedObject() const override { return remember; }
    Engine::SceneObject* LastSelectedObject() const override { return lastSelected.Get(); }
    void SetLastSelectedObject(Engine::SceneObject* v) override { lastSelected = v; }
    bool AllowNavigationRepeat() const override { return true; }
    bool HasPointableSelectable() const override { return pointable; }
    float MaxPointerDistance() const override { return maxDistance; }
    bool CancelOnSubmitWithoutSelection() const override { return cancelOnEmpty; }
    // The base version is not called; a reset is just counted.
    void Reset() override { ++resets; }
    void OnCancelPressed() override {
        // The base handler runs first, and the count is raised before the hook, so the hook
        // already sees the new value.
        UIGroup::OnCancelPressed();
        ++cancels;
        if (onCancel) onCancel();
    }
    void OnInputModeSwitched(InputMode) override { ++modeSwitches; }
};

/// A fresh world on the simulated 1/64 s clock with the fake input installed
/// and a manager in the scene.
class UIFixture {
public:
    // A power of two, so steps add up without rounding: 32 of them are exactly 0.5 s.
    static constexpr float STEP = 1.0f / 64.0f;
    Engine::World world{Engine::WorldOptions{1, "", Engine::Clock::Simulated(STEP)}};
    // The world shares this object, so whatever a test sets here is what the manager reads.
    std::shared_ptr<FakeInput> input = std::make_shared<FakeInput>();
    UIManager* manager = nullptr;

    UIFixture() {
        // The input goes in before the manager is added, so that the manager finds the fake from
        // the start.
        UIManagerInput::Install(world, input);
        manager = world.CreateObject("UIManager")->AddComponent<UIManager>();
    }

    /// A group on its own object; with hideSeconds/showSeconds > 0 it gets a
    /// tweener container with "Show" and "Hide" tweeners of those lengths.
    TestGroup* Group(const char* name, float showSeconds = 0.0f, float hideSeconds = 0.0f) {
        Engine::SceneObject* o = world.CreateObject(name);
        // While the object is inactive the group does not wake up, which leaves time to add the
        // container it looks for.
        o->SetActive(false);
        if (showSeconds > 0.0f || hideSeconds > 0.0f) {
            auto* container = o->AddComponent<UITweenerContainer>();
            // A length of 0 adds no tweener, so with just hideSeconds given the show still ends
            // after one frame.
            if (showSeconds > 0.0f) container->tweeners.push_back({"Show", Tween(o, "ShowTween", showSeconds)});
            if (hideSeconds > 0.0f) container->tweeners.push_back({"Hide", Tween(o, "HideTween", hideSeconds)});
        }
        auto* group = o->AddComponent<TestGroup>();
        o->SetActive(true);
        return group;
    }

    // Makes a 0 to 1 tween on a child object. The object's name has no part in the lookup: a group
    // finds a tweener by the key it has in the container.
    FloatTweener* Tween(Engine::SceneObject* parent, const char* name, float seconds) {
        Engine::SceneObject* t = world.CreateObject(name, parent);
        auto* tween = t->AddComponent<FloatTweener>();
        tween->SetFromToValues(0.0f, 1.0f);
        tween->SetDurationSecs(seconds);
        return tween;
    }

    std::function<void()> Count(int& n) {
        // The counter is captured by reference, so it must outlive every show or hide that may
        // still call back.
        return [&n] { ++n; };
    }
};

} // namespace UITestSupport
