#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/vr/ArmModel.h"
#include "platform/vr/ControllerMotion.h"
#include "platform/vr/ControllerState.h"
#include "platform/vr/Headset.h"
#include "platform/vr/InputScript.h"
#include "platform/vr/Keyboard.h"
#include "platform/vr/PermissionRequester.h"

namespace Engine {
class World;
}

namespace Platform {

class HeadPoseTracker;

/// The VR SDK of one world: the headset, the one controller, the keyboard and
/// the permission requester. On FramePhase::Poll it publishes this frame's
/// state from its input: the programmatic calls below, a running input script
/// and a running motion, in that order of precedence (later ones win).
///
/// Button, key and touch changes are queued and at most one change of each
/// input is published per frame, so a press and a release made between two
/// frames still give one down frame and one up frame, each exactly once.
/// Continuous values (orientation, acceleration, head pose) take effect on
/// the next poll.
class VrService {
public:
    explicit VrService(Engine::World& world);
    ~VrService();
    VrService(const VrService&) = delete;
    VrService& operator=(const VrService&) = delete;

    static VrService& Of(Engine::World& world);

    // --- what the game reads -----------------------------------------------------
    const ControllerState& Controller() const { return controller; }
    Headset& GetHeadset() { return headset; }
    const Headset& GetHeadset() const { return headset; }
    const Keyboard& GetKeyboard() const { return keyboard; }
    /// Null until the requester exists (permissionRequesterDelayFrames after start).
    PermissionRequester* GetPermissionRequester() { return requester.get(); }
    Handedness GetHandedness() const { return handedness; }
    ArmModel& GetArmModel() { return armModel; }

    /// Frames after the service's creation before the permission requester exists.
    int permissionRequesterDelayFrames = 3;

    // --- input: programmatic ---------------------------------------------------------
    void Press(ControllerButton button) { QueueLevel(buttonQueues[Index(button)], true); }
    void Release(ControllerButton button) { QueueLevel(buttonQueues[Index(button)], false); }
    void PressKey(KeyCode key) { QueueLevel(keyQueues[key], true); }
    void ReleaseKey(KeyCode key) { QueueLevel(keyQueues[key], false); }
    /// The finger lands at position (0..1, y down).
    void Touch(Engine::Vector2 position);
    /// The finger slides to position (applied with the next poll; queued behind a pending landing).
    void MoveTouch(Engine::Vector2 position);
    void Untouch();
    void SetOrientation(const Engine::Quaternion& orientation) { input.orientation = orientation; }
    /// The accelerometer reading in tracking space, gravity's reaction included.
    void SetAcceleration(const Engine::Vector3& reading) { input.acceleration = reading; }
    void SetGyro(const Engine::Vector3& gyro) { input.gyro = gyro; }
    void SetAccelerationSupported(bool supported) { input.accelerationSupported = supported; }
    void SetConnectionState(ControllerConnectionState state) { input.connection = state; }
    void SetHeadPose(const Engine::Vector3& position, const Engine::Quaternion& rotation);
    void SetHeadPosition(const Engine::Vector3& position) { input.headPosition = position; }
    void SetHeadRotation(const Engine::Quaternion& rotation) { input.headRotation = rotation; }
    void SetHandedness(Handedness hand) { handedness = hand; }
    /// The orientation the next poll publishes (before recentring and motions).
    const Engine::Quaternion& PendingOrientation() const { return input.orientation; }

    // --- input: scripts and motions ---------------------------------------------------
    /// Runs a script from the next poll; its clock starts now. Replaces a running one.
    void PlayScript(std::shared_ptr<const InputScript> script);
    /// Loads and runs a script file; false (reported) when it cannot be used.
    bool PlayScriptFile(const std::string& filePath);
    void StopScript();
    bool IsScriptRunning() const { return scriptPlayer.has_value(); }
    /// Why the last script stopped early (a wait that timed out), as reported; empty when it did not.
    const std::string& ScriptFailure() const { return scriptFailure; }
    /// Plays a motion from the next poll (sampled at 0 there). Replaces a running one.
    void PlayMotion(ControllerMotion motion);
    void StopMotion();
    bool IsMotionPlaying() const { return motion.has_value(); }

    /// Registered by a HeadPoseTracker when it activates.
    void Track(HeadPoseTracker* tracker);

private:
    struct LevelQueue {
        bool current = false;
        std::deque<bool> changes;
    };
    struct TouchChange {
        bool touching;
        Engine::Vector2 position;
    };
    struct Input {
        ControllerConnectionState connection = ControllerConnectionState::Connected;
        Engine::Quaternion orientation = Engine::IdentityRotation();
        Engine::Vector3 acceleration{0.0f, ControllerMotion::GRAVITY, 0.0f};
        Engine::Vector3 gyro{0.0f};
        bool accelerationSupported = true;
        Engine::Vector3 headPosition{0.0f};
        Engine::Quaternion headRotation = Engine::IdentityRotation();
        Engine::Vector3 positionOffset{0.0f};
    };
    struct RunningMotion {
        ControllerMotion motion;
        Engine::Quaternion start;
        std::optional<double> startTime; // set by the first poll that samples it
    };

    static int Index(ControllerButton b) { return static_cast<int>(b); }
    static void QueueLevel(LevelQueue& queue, bool level) { queue.changes.push_back(level); }
    /// Publishes the queued changes up to (not including) the second change of level.
    static ButtonState Advance(LevelQueue& queue);
    void Poll();
    void RunMotion(double now);
    void PublishTouch();
    void PublishPose();
    void ReportError(const std::string& text);

    Engine::World& world;
    int pollHook = 0;
    int64_t createdFrame = 0;

    ControllerState controller;
    Headset headset;
    Keyboard keyboard;
    std::unique_ptr<PermissionRequester> requester;
    Handedness handedness = Handedness::Right;
    ArmModel armModel;

    Input input;
    std::array<LevelQueue, CONTROLLER_BUTTON_COUNT> buttonQueues;
    std::map<KeyCode, LevelQueue> keyQueues;
    bool touching = false;
    Engine::Vector2 touchPosition{0.5f, 0.5f};
    std::deque<TouchChange> touchQueue;
    Engine::Quaternion recenter = Engine::IdentityRotation();

    std::optional<InputScriptPlayer> scriptPlayer;
    double scriptStart = 0.0;
    std::string scriptFailure;
    std::optional<RunningMotion> motion;
    bool pendingRest = false; // a motion ended: back to rest after this publish
    std::vector<Engine::Ref<HeadPoseTracker>> trackers;
};

} // namespace Platform
