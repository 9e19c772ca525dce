#pragma once

// A UI fixture for the game's lists and grids: the framework's scripted UI
// manager input, the input hub with a touchpad the test drives, 3D controls
// with their collider children, and a sound bank for their sound events.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/sound/SoundEvent.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "framework/interaction/input/IControllerTouchpad.h"
#include "framework/interaction/input/InputBindings.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/ui/UI3DSelectable.h"
#include "framework/interaction/ui/UI3DSelectableCollider.h"
#include "platform/engine/Console.h"
#include "platform/physics/Collider.h"
#include "platform/sound/SoundEngine.h"
#include "tests/framework/interaction/ui/UIGroupTestSupport.h"

namespace ListTesting {

using namespace ZUNT::VR;
using Engine::SceneObject;
using Engine::Vector2;

/// A touch surface whose per-frame state the test sets.
class FakeTouchpad : public IControllerTouchpad {
public:
    InputMode GetInputMode() const override { return InputMode::MotionController; }
    bool Pressed() const override { return pressed; }
    bool Holding() const override { return holding; }
    bool Released() const override { return released; }
    bool Swiped() const override { return swiped; }
    bool SwipeLimbo() const override { return false; }
    bool AnyInput() const override { return pressed || holding || released || swiped; }
    Vector2 TouchPosition() const override { return Vector2(0.5f); }
    Vector2 TouchDeltaPosition() const override { return delta; }
    Vector2 TouchTotalDeltaPosition() const override { return delta; }
    Vector2 SwipeDirection() const override { return direction; }

    bool pressed = false, holding = false, released = false, swiped = false;
    Vector2 delta{0.0f}, direction{0.0f};

    void Clear() { *this = FakeTouchpad(); }
};

constexpr const char* UI_BANK = R"({"events": [{"name": "PLAY_SLIDE", "length": 0.1}]})";

class ListFixture : public UITestSupport::UIFixture {
public:
    ListFixture() {
        InputManager* hub = InputManager::Instance();
        hub->inputBindings = std::make_shared<InputBindings>();
        hub->inputBindings->touchpad.Add(touchpad);
        sound.Initialize();
        sound.DefineBank("UI", UI_BANK, "UI.json");
        Platform::BankId id = 0;
        sound.LoadBank("UI", id);
        // Binding nothing but the touchpad reports the missing buttons; that is the set-up, not the test.
        capture.Clear();
    }

    /// One frame with a swipe to the left (x < 0) or right.
    void Swipe(float x) {
        touchpad->swiped = true;
        touchpad->direction = Vector2(x, 0.0f);
        world.Step();
        touchpad->Clear();
    }
    /// One frame of a held touch that moved by delta.
    void Drag(const Vector2& delta) {
        touchpad->holding = true;
        touchpad->delta = delta;
        world.Step();
        touchpad->Clear();
    }

    /// A 3D control with its "PointCollider" and "HoverCollider" children, built
    /// inactive under parent and activated with it (or at once without a parent).
    template <class T>
    T* Control3D(SceneObject* parent, const std::string& name, float width = 0.1f, float height = 0.1f) {
        SceneObject* o = world.CreateObject(name, parent);
        const bool standalone = parent == nullptr;
        if (standalone) o->SetActive(false);
        auto* point = Collider(o, UI3DSelectable::POINT_COLLIDER_NAME, width, height);
        auto* hover = Collider(o, UI3DSelectable::HOVER_COLLIDER_NAME, width * 2.0f, height * 2.0f);
        T* control = o->AddComponent<T>();
        control->allowPointing = true;
        point->SetTargetSelectable(control);
        hover->SetTargetSelectable(control);
        if (standalone) o->SetActive(true);
        return control;
    }

    /// A sound event container under parent with the named event posting PLAY_SLIDE.
    SoundEventContainer* Sounds(SceneObject* parent, const char* eventName) {
        SceneObject* sounds = world.CreateObject("Sounds", parent);
        SceneObject* se = world.CreateObject(eventName, sounds);
        se->AddComponent<Platform::SoundObject>();
        se->AddComponent<Platform::SoundEventComponent>(std::string_view("PLAY_SLIDE"));
        se->AddComponent<SoundEvent>()->eventName = eventName;
        return sounds->AddComponent<SoundEventContainer>();
    }
    int Posts(const std::string& event) const {
        int n = 0;
        for (const Platform::SoundLogEntry& e : sound.Log())
            if (e.kind == Platform::SoundLogKind::Post && e.name == event) ++n;
        return n;
    }

    int Errors(std::string_view fragment = {}) const { return capture.Count(Engine::LogSeverity::Error, fragment); }

    std::shared_ptr<FakeTouchpad> touchpad = std::make_shared<FakeTouchpad>();
    Platform::SoundEngine& sound = Platform::SoundEngine::Of(world);
    Engine::ConsoleCapture capture{world.console};

private:
    UI3DSelectableCollider* Collider(SceneObject* parent, const char* name, float width, float height) {
        SceneObject* child = world.CreateObject(name, parent);
        auto* box = child->AddComponent<Engine::BoxCollider>();
        box->SetSize(Engine::Vector3(width, height, 0.01f));
        auto* collider = child->AddComponent<UI3DSelectableCollider>();
        collider->selectableCollider = box;
        return collider;
    }
};

} // namespace ListTesting
