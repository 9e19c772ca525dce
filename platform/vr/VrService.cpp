/*
 * Turns queued and directly set input into the controller, headset and keyboard state that the
 * game reads for one frame. Programmatic calls land in `input` or in a queue, and Poll, run by a
 * world hook, publishes from both. Its order matters: the script acts first and may feed the same
 * inputs, the motion then overwrites what it drives, the queues advance, and the pose comes last
 * because it needs the final orientation. A recentre request is taken up there, so it already
 * shapes the pose of that poll.
 */
#include "platform/vr/VrService.h"

#include <cmath>
#include <exception>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/vr/HeadPoseTracker.h"

namespace Platform {

namespace {

namespace M = Engine::Math;
using Engine::Quaternion;
using Engine::Vector3;

/// The turn about the vertical that takes forward to where the rotation faces.
Quaternion YawOf(const Quaternion& rotation) {
    const Vector3 f = rotation * Vector3(0.0f, 0.0f, 1.0f);
    // Facing straight up or down leaves no horizontal direction to measure, so no turn is taken.
    if (std::fabs(f.x) < 1e-6f && std::fabs(f.z) < 1e-6f) return Engine::IdentityRotation();
    // With x first, atan2 gives 0 degrees for a forward of +z and 90 for +x.
    return M::AngleAxis(std::atan2(f.x, f.z) * M::Rad2Deg, Vector3(0.0f, 1.0f, 0.0f));
}

} // namespace

VrService::VrService(Engine::World& w) : world(w), createdFrame(w.time.frameCount) {
    pollHook = world.AddFrameHook(Engine::FramePhase::Poll, [this] { Poll(); });
}

VrService::~VrService() {
    // The hook captures this, so it must not outlive the service.
    world.RemoveFrameHook(pollHook);
}

VrService& VrService::Of(Engine::World& world) {
    return world.Service<VrService>();
}

// --- programmatic input -----------------------------------------------------------

void VrService::Touch(Engine::Vector2 position) {
    touchQueue.push_back({true, position});
}

void VrService::MoveTouch(Engine::Vector2 position) {
    // Sliding needs a finger on the pad, now or about to land.
    const bool willTouch = touchQueue.empty() ? touching : touchQueue.back().touching;
    if (willTouch) touchQueue.push_back({true, position});
}

void VrService::Untouch() {
    // The finger lifts where it was last due to be, queued moves included, so the published
    // position does not jump on release.
    const Engine::Vector2 last = touchQueue.empty() ? touchPosition : touchQueue.back().position;
    touchQueue.push_back({false, last});
}

void VrService::SetHeadPose(const Vector3& position, const Quaternion& rotation) {
    input.headPosition = position;
    input.headRotation = rotation;
}

void VrService::PlayScript(std::shared_ptr<const InputScript> script) {
    if (!script) {
        StopScript();
        return;
    }
    scriptPlayer.emplace(std::move(script));
    scriptStart = world.time.unscaledTime;
    // A new script clears the old failure. StopScript leaves it, so the reason stays readable
    // after a script has ended.
    scriptFailure.clear();
}

bool VrService::PlayScriptFile(const std::string& filePath) {
    auto script = InputScript::LoadFile(filePath, world.console);
    if (!script) return false;
    PlayScript(std::move(script));
    return true;
}

void VrService::StopScript() {
    scriptPlayer.reset();
}

void VrService::PlayMotion(ControllerMotion m) {
    // The current orientation is kept as the motion's start. The start time stays empty until a
    // poll samples it, so the first sample is at 0 however long after this call that poll comes.
    motion.emplace(RunningMotion{std::move(m), input.orientation, {}});
}

void VrService::StopMotion() {
    // Acceleration and offset go back to rest, but the orientation stays where the motion left it.
    motion.reset();
    input.acceleration = Vector3(0.0f, ControllerMotion::GRAVITY, 0.0f);
    input.positionOffset = Vector3(0.0f);
}

void VrService::Track(HeadPoseTracker* tracker) {
    // A tracker that registers again is not added twice.
    for (const auto& t : trackers)
        if (t.Get() == tracker) return;
    trackers.emplace_back(tracker);
}

// --- the poll -----------------------------------------------------------------------

ButtonState VrService::Advance(LevelQueue& queue) {
    // Starting from released, the queue true, false gives held and down in the first call; false
    // is a second change and stays queued, so the next call gives up. Repeats of the current level
    // are consumed without using up the frame's one change.
    const bool before = queue.current;
    bool changed = false;
    while (!queue.changes.empty()) {
        const bool level = queue.changes.front();
        if (level != queue.current) {
            if (changed) break; // the next change waits for the next frame
            changed = true;
        }
        queue.current = level;
        queue.changes.pop_front();
    }
    return {queue.current, queue.current && !before, !queue.current && before};
}

void VrService::Poll() {
    try {
        // A service created at frame 10 with a delay of 3 gets its requester at the first poll
        // from frame 13 on.
        if (!requester && world.time.frameCount - createdFrame >= permissionRequesterDelayFrames)
            requester = std::make_unique<PermissionRequester>();
        if (requester) requester->Update([this](const std::string& text) { ReportError(text); });

        const double now = world.time.unscaledTime;
        if (scriptPlayer) {
            scriptPlayer->Update(*this, now - scriptStart, &world);
            // The failure is copied before the finished player, which holds it, is destroyed
            // below.
            if (!scriptPlayer->Failure().empty()) {
                scriptFailure = scriptPlayer->Failure();
                ReportError(scriptFailure);
            }
            if (scriptPlayer->Finished()) scriptPlayer.reset();
        }
        RunMotion(now);

        for (int b = 0; b < CONTROLLER_BUTTON_COUNT; ++b)
            controller.buttons[b] = Advance(buttonQueues[b]);
        // Down and up last for one poll, while held carries over until a release is published.
        keyboard.down.clear();
        keyboard.up.clear();
        for (auto it = keyQueues.begin(); it != keyQueues.end();) {
            const ButtonState s = Advance(it->second);
            if (s.held)
                keyboard.held.insert(it->first);
            else
                keyboard.held.erase(it->first);
            if (s.down) keyboard.down.insert(it->first);
            if (s.up) keyboard.up.insert(it->first);
            // Keys at rest with nothing queued need no entry.
            it = (!s.held && !s.up && it->second.changes.empty()) ? keyQueues.erase(it) : std::next(it);
        }
        PublishTouch();
        PublishPose();
    } catch (const std::exception& e) {
        // An exception skips the remaining steps of this poll; state published before it stays as
        // it is.
        ReportError(std::string("VR input poll failed: ") + e.what());
    }
}

void VrService::RunMotion(double now) {
    if (!motion) return;
    if (!motion->startTime) motion->startTime = now;
    const float t = static_cast<float>(now - *motion->startTime);
    const MotionSample s = motion->motion.Sample(t, motion->start);
    if (s.drivesOrientation) input.orientation = s.orientation;
    input.acceleration = s.acceleration;
    input.positionOffset = s.positionOffset;
    if (t >= motion->motion.Duration()) {
        // At rest from the next frame on; the last sample was published as it is.
        motion.reset();
        pendingRest = true;
    }
}

void VrService::PublishTouch() {
    const bool before = touching;
    bool changed = false;
    // Moves made while the finger stays down collapse into the last one. A landing at a, a slide
    // to b and a lift give touching at b in this poll and the lift, also at b, in the next.
    while (!touchQueue.empty()) {
        const TouchChange& c = touchQueue.front();
        if (c.touching != touching) {
            if (changed) break;
            changed = true;
        }
        touching = c.touching;
        touchPosition = c.position;
        touchQueue.pop_front();
    }
    controller.isTouching = touching;
    controller.touchDown = touching && !before;
    controller.touchUp = !touching && before;
    controller.touchPosition = touchPosition;
}

void VrService::PublishPose() {
    if (headset.recenterRequested) {
        headset.recenterRequested = false;
        ++headset.recenterCount;
        // Only the yaw is undone, so the horizon stays level: a head turned 30 degrees and tilted
        // 10 comes out turned 0 and still tilted 10.
        recenter = M::Inverse(YawOf(input.headRotation));
    }
    // The recentring is a pure rotation, so the position turns about the tracking origin and is
    // not reset to zero.
    headset.position = recenter * input.headPosition;
    headset.rotation = M::Normalize(recenter * input.headRotation);

    controller.connectionState = input.connection;
    controller.accelerationSupported = input.accelerationSupported;
    controller.orientation = M::Normalize(recenter * input.orientation);
    // The reading is given in tracking space; the SDK reports it in the controller's frame.
    controller.acceleration =
        input.accelerationSupported ? M::Inverse(input.orientation) * input.acceleration : Vector3(0.0f);
    controller.gyro = input.gyro;
    // The arm model gets the already recentred orientation, so the motion's offset must be
    // recentred too before it is added.
    const ArmModel::Pose pose = armModel.PointerPose(controller.orientation, handedness);
    controller.pointerPosition = pose.position + recenter * input.positionOffset;
    controller.pointerRotation = pose.rotation;

    // Clearing this earlier would lose the motion's last sample; here it has been published, and
    // the next poll sees rest.
    if (pendingRest) {
        pendingRest = false;
        input.acceleration = Vector3(0.0f, ControllerMotion::GRAVITY, 0.0f);
        input.positionOffset = Vector3(0.0f);
    }

    // References that no longer lead to a tracker go first, because the loop below dereferences
    // each one.
    std::erase_if(trackers, [](const Engine::Ref<HeadPoseTracker>& t) { return !t; });
    for (const auto& t : trackers) {
        if (!t->IsActiveAndEnabled()) continue;
        t->GetTransform().SetLocalPosition(headset.position);
        t->GetTransform().SetLocalRotation(headset.rotation);
    }
}

void VrService::ReportError(const std::string& text) {
    world.console.LogError(text);
}

} // namespace Platform
