#pragma once

// The shipped controller as a scenario holds it: turned so that its laser
// passes through an object, then clicking there, through a scripted timeline
// of the VR service.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/vr/InputScript.h"
#include "platform/vr/VrService.h"

namespace ScenarioPointer {

/// Where the right controller's ray starts and points when it is turned to euler.
inline Engine::Ray RayAt(Engine::World& world, const Engine::Vector3& euler) {
    using namespace ZUNT::VR;
    MotionController* right = InputManager::Instance()->MotionControl()->right.Get();
    Platform::VrService& vr = Platform::VrService::Of(world);
    const Platform::ArmModel::Pose pose = vr.GetArmModel().PointerPose(Engine::Math::Euler(euler), vr.GetHandedness());
    const Engine::Transform& container = *right->GetTransform().Parent();
    return Engine::Ray(container.TransformPoint(pose.position), container.Rotation() * pose.rotation * Engine::Vector3(0.0f, 0.0f, 1.0f));
}

/// The turn of the controller whose ray passes through target (refined, as the pointer's start moves with the turn).
inline Engine::Vector3 AimAt(Engine::World& world, const Engine::Vector3& target) {
    Engine::Vector3 euler(0.0f);
    for (int i = 0; i < 8; ++i) {
        const Engine::Ray ray = RayAt(world, euler);
        const Engine::Vector3 to = target - ray.origin;
        const float yaw = std::atan2(to.x, to.z) * 180.0f / 3.14159265f;
        const float pitch = -std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * 180.0f / 3.14159265f;
        euler = Engine::Vector3(pitch, yaw, 0.0f);
    }
    return euler;
}

/// Starts turning the controller to the object and clicking there half a second later, and runs no frame: the
/// caller steps the world at its own pace (a game on the room server runs in real time).
inline void StartPointAndClick(Engine::World& world, const Engine::SceneObject& object) {
    world.MakeCurrent();
    const Engine::Vector3 euler = AimAt(world, object.GetTransform().Position());
    std::ostringstream json;
    json << R"({ "events": [ {"t": 0.05, "action": "orientation", "euler": [)" << euler.x << ", " << euler.y << ", " << euler.z
         << R"(]}, {"t": 0.5, "action": "tap", "button": "click"} ] })";
    auto script = Platform::InputScript::Parse(json.str(), "scenario", world.console);
    ASSERT_NE(script, nullptr);
    Platform::VrService::Of(world).PlayScript(script);
}

/// Turns the controller to the object and clicks there half a second later; then runs a second of frames.
inline void PointAndClick(Engine::World& world, const Engine::SceneObject& object) {
    StartPointAndClick(world, object);
    world.RunFrames(60);
    world.MakeCurrent();
}

/// A touchpad swipe across the pad, to the left (the turntable's next counter) or to the right, `after` seconds from now.
inline void Swipe(Engine::World& world, bool left, double after = 0.05) {
    world.MakeCurrent();
    std::ostringstream json;
    json << R"({ "events": [ {"t": )" << after << R"(, "action": "swipe", "from": [)" << (left ? "0.8" : "0.2")
         << R"(, 0.5], "to": [)" << (left ? "0.2" : "0.8") << R"(, 0.5], "duration": 0.1} ] })";
    auto script = Platform::InputScript::Parse(json.str(), "swipe", world.console);
    ASSERT_NE(script, nullptr);
    Platform::VrService::Of(world).PlayScript(script);
}

} // namespace ScenarioPointer
