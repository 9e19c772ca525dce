#pragma once

// The shipped controller dragging a tint bar: the laser aimed at one point of
// the bar, confirm pressed there, the controller turned to another point of
// the bar while held, then let go.

#include <gtest/gtest.h>

#include <sstream>

#include "framework/interaction/ui/UICanvasSlider.h"
#include "platform/ui/RectTransform.h"
#include "platform/vr/InputScript.h"
#include "platform/vr/VrService.h"
#include "tests/scenarios/ScenarioPointer.h"

namespace AvatarScreenTest {

/// The world point at fraction t of the bar's length (0 its left end, 1 its right end), halfway up.
inline Engine::Vector3 BarPoint(const ZUNT::VR::UICanvasSlider& bar, float t) {
    const auto* rect = bar.GetSceneObject()->GetComponent<Engine::UI::RectTransform>();
    const Engine::UI::Rect r = rect->GetRect();
    return bar.GetSceneObject()->GetTransform().TransformPoint(
        Engine::Vector3(r.x + t * r.width, r.y + r.height / 2.0f, 0.0f));
}

/// Presses on the bar at fraction from, turns the controller to fraction to over a fifth of a second, lets go; then a second of frames.
inline void DragBar(Engine::World& world, const ZUNT::VR::UICanvasSlider& bar, float from, float to) {
    world.MakeCurrent();
    const Engine::Vector3 a = ScenarioPointer::AimAt(world, BarPoint(bar, from));
    const Engine::Vector3 b = ScenarioPointer::AimAt(world, BarPoint(bar, to));
    std::ostringstream json;
    json << R"({ "events": [ {"t": 0.05, "action": "orientation", "euler": [)" << a.x << ", " << a.y << ", " << a.z
         << R"(]}, {"t": 0.3, "action": "press", "button": "click"}, {"t": 0.4, "action": "orientation", "duration": 0.2, "euler": [)"
         << b.x << ", " << b.y << ", " << b.z << R"(]}, {"t": 0.8, "action": "release", "button": "click"} ] })";
    auto script = Platform::InputScript::Parse(json.str(), "bar drag", world.console);
    ASSERT_NE(script, nullptr);
    Platform::VrService::Of(world).PlayScript(script);
    world.RunFrames(60);
    world.MakeCurrent();
}

} // namespace AvatarScreenTest
