/*
 * Drives the VR input service frame by frame and checks what a game could read from the
 * controller, the keyboard, the headset and the permission requester. Input enters either as a
 * JSON script handed to PlayScript or through direct calls on the service, and the tests read its
 * effect after World::Step. For timing checks, Record steps the world and copies the state into
 * Frames, and FrameAt turns script seconds into an index in that recording. Script problems go to
 * the world's console, so a ConsoleCapture has to exist before the text is parsed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/vr/HeadPoseTracker.h"
#include "platform/vr/InputScript.h"
#include "platform/vr/VrService.h"

using namespace Engine;
using namespace Platform;

namespace {

namespace M = Engine::Math;

/// What the game could read after one frame's poll.
struct Frame {
    // Unscaled world time after the step, the clock that script times are compared with.
    double time;
    // Held by value, so later steps cannot alter a frame that is already recorded.
    ControllerState controller;
    ButtonState escape, leftArrow;
};

// The values follow ButtonState's order: held, down, up. Swapping two of them would still compile,
// since all three are plain flags.
ButtonState KeyState(const Keyboard& k, KeyCode key) {
    return {k.GetKey(key), k.GetKeyDown(key), k.GetKeyUp(key)};
}

// Steps before it reads, so entry 0 is the state after the first step and input queued before the
// call can already show there.
std::vector<Frame> Record(World& world, int frames) {
    VrService& vr = VrService::Of(world);
    std::vector<Frame> out;
    for (int i = 0; i < frames; ++i) {
        world.Step();
        out.push_back({world.time.unscaledTime, vr.Controller(), KeyState(vr.GetKeyboard(), KeyCode::Escape),
                       KeyState(vr.GetKeyboard(), KeyCode::LeftArrow)});
    }
    return out;
}

/// The first recorded frame at or after a script time.
int FrameAt(const std::vector<Frame>& frames, double t) {
    // Summed frame times can land a hair before the script time they stand for. With the
    // tolerance, a frame at 0.4999995 still counts as the one for 0.5.
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].time >= t - 1e-6) return static_cast<int>(i);
    // No recorded frame reaches t. Callers index with the result directly, so their recording has
    // to run past the latest time they ask for.
    return -1;
}

// Parses against the world's own console, where a ConsoleCapture can see the errors. The name has
// no file behind it; it is the prefix that error messages carry. The result is null when the text
// as a whole is unusable.
std::shared_ptr<InputScript> Script(World& world, const std::string& text,
                                    const std::string& name = "test.json") {
    return InputScript::Parse(text, name, world.console);
}

// The events are deliberately listed out of time order (0.6 comes before 0.2) and overlap across
// inputs, so the timeline must order them itself and keep each input's edges apart.
TEST(VrInputScript, TimelineGivesEveryEdgeExactlyOnce) {
    World world;
    auto script = Script(world, R"({"events": [
        {"t": 0.1, "action": "press", "button": "click"},
        {"t": 0.3, "action": "release", "button": "click"},
        {"t": 0.5, "action": "tap", "button": "app"},
        {"t": 0.6, "action": "hold", "button": "home", "duration": 0.2},
        {"t": 0.2, "action": "touch", "position": [0.1, 0.5], "duration": 0.25},
        {"t": 0.7, "action": "hold", "key": "Escape", "duration": 0.05},
        {"t": 1.0, "action": "tap", "key": "LeftArrow"}
    ]})");
    ASSERT_TRUE(script);
    VrService::Of(world).PlayScript(script);
    // The recording has to reach beyond the tap at 1.0 s and its release one frame later, or the
    // last case would find no up edge.
    const std::vector<Frame> frames = Record(world, 90);

    using Read = std::function<ButtonState(const Frame&)>;
    // Packs the touch flags into a ButtonState so that the timed touch goes through the same
    // checks as buttons and keys.
    const Read touch = [](const Frame& f) {
        return ButtonState{f.controller.isTouching, f.controller.touchDown, f.controller.touchUp};
    };
    // Expected release times are start plus duration: the home hold gives 0.6 + 0.2 = 0.8, the
    // touch 0.2 + 0.25 = 0.45 and the Escape hold 0.7 + 0.05 = 0.75. A tap has no duration and is
    // released on the very next frame.
    const struct {
        const char* what;
        Read read;
        double downAt;
        double upAt; // negative: the frame after the down frame
    } cases[] = {
        {"click", [](const Frame& f) { return f.controller.Button(ControllerButton::Click); }, 0.1, 0.3},
        {"app tap", [](const Frame& f) { return f.controller.Button(ControllerButton::App); }, 0.5, -1},
        {"home hold", [](const Frame& f) { return f.controller.Button(ControllerButton::Home); }, 0.6, 0.8},
        {"timed touch", touch, 0.2, 0.45},
        {"escape hold", [](const Frame& f) { return f.escape; }, 0.7, 0.75},
        {"left arrow tap", [](const Frame& f) { return f.leftArrow; }, 1.0, -1},
    };
    for (const auto& c : cases) {
        std::vector<int> downs, ups, held;
        // Scans the whole recording rather than just the expected frames, so a repeated or stray
        // edge shows up as a wrong count.
        for (size_t i = 0; i < frames.size(); ++i) {
            const ButtonState s = c.read(frames[i]);
            if (s.down) downs.push_back(static_cast<int>(i));
            if (s.up) ups.push_back(static_cast<int>(i));
            if (s.held) held.push_back(static_cast<int>(i));
            EXPECT_FALSE(s.up && s.held) << c.what << ": a release frame reads not held";
        }
        // These stop the test on a wrong count, because the checks below read element 0.
        ASSERT_EQ(downs.size(), 1u) << c.what;
        ASSERT_EQ(ups.size(), 1u) << c.what;
        const int down = FrameAt(frames, c.downAt);
        const int up = c.upAt < 0 ? down + 1 : FrameAt(frames, c.upAt);
        EXPECT_EQ(downs[0], down) << c.what;
        EXPECT_EQ(ups[0], up) << c.what;
        // Together with the first and last index this proves there is no gap: down at frame 6 and
        // up at frame 18 needs twelve held frames, the first being 6 and the last 17.
        ASSERT_EQ(held.size(), static_cast<size_t>(up - down))
            << c.what << ": held from the down frame to the up frame";
        EXPECT_EQ(held.front(), down) << c.what;
        EXPECT_EQ(held.back(), up - 1) << c.what;
    }
    // 0.3 s lies inside the touch's window of 0.2 to 0.45 s, so the position is read while the
    // finger is down.
    EXPECT_EQ(frames[FrameAt(frames, 0.3)].controller.touchPosition, Vector2(0.1f, 0.5f));
    EXPECT_FALSE(VrService::Of(world).IsScriptRunning()) << "finished scripts let go";
}

// A swipe must show its end point on a frame where the finger is still down, and lift one frame
// later. If it lifted on arrival, code that looks at held frames would miss the last part of the
// travel.
TEST(VrInputScript, SwipeSlidesWhileTouchingAndLiftsAfterReachingItsEnd) {
    World world;
    VrService::Of(world).PlayScript(Script(world, R"({"events": [
        {"t": 0.5, "action": "swipe", "from": [0.2, 0.5], "to": [0.8, 0.5], "duration": 0.1}
    ]})"));
    const std::vector<Frame> frames = Record(world, 60);

    int down = -1, up = -1, downs = 0, ups = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        // The comma keeps the count and the index under the same unbraced if. The index is that of
        // the last edge seen, which is the sole one once the counts are asserted to be 1.
        if (frames[i].controller.touchDown) ++downs, down = static_cast<int>(i);
        if (frames[i].controller.touchUp) ++ups, up = static_cast<int>(i);
    }
    ASSERT_EQ(downs, 1);
    ASSERT_EQ(ups, 1);
    EXPECT_EQ(down, FrameAt(frames, 0.5));
    EXPECT_EQ(frames[down].controller.touchPosition, Vector2(0.2f, 0.5f)) << "lands where the swipe begins";
    // Starts left of the swipe's first x of 0.2, so the landing frame passes the check. From then
    // on x may pause but not move back.
    float lastX = 0.0f;
    for (int i = down; i < up; ++i) {
        const ControllerState& c = frames[i].controller;
        EXPECT_TRUE(c.isTouching) << i;
        EXPECT_GE(c.touchPosition.x, lastX) << i;
        EXPECT_FLOAT_EQ(c.touchPosition.y, 0.5f) << i;
        lastX = c.touchPosition.x;
    }
    EXPECT_EQ(frames[up - 1].controller.touchPosition, Vector2(0.8f, 0.5f)) << "the end is seen held";
    EXPECT_EQ(frames[up].controller.touchPosition, Vector2(0.8f, 0.5f));
    // Measured to the last held frame, not to the lift: the slide itself takes the 0.1 s and the
    // release frame comes on top.
    EXPECT_NEAR(frames[up - 1].time - frames[down].time, 0.1, 1e-4);

    // The controller's swipe rule: 0.4 of travel within 0.2 s of landing, on a held frame.
    bool swiped = false;
    // The whole slide covers 0.6 in 0.1 s, so the required 0.4 is reached about two thirds of the
    // way, well inside the 0.2 s window. The lift frame is left out because the finger is no
    // longer down there.
    for (int i = down + 1; i < up; ++i)
        if (frames[i].time - frames[down].time < 0.2 &&
            glm::distance(frames[i].controller.touchPosition, frames[down].controller.touchPosition) >= 0.4f)
            swiped = true;
    EXPECT_TRUE(swiped);
}

// All calls are made before the first step, so their edges have to queue. Press, release, press
// spreads over frames 0, 1 and 2; applying them all at once would leave one press and lose the
// release between them. The touch queues the same way alongside: landing on frame 0, lift on frame
// 1.
TEST(VrInputScript, ProgrammaticEdgesAreNeverLostBetweenFrames) {
    World world;
    VrService& vr = VrService::Of(world);
    vr.Press(ControllerButton::Click);
    vr.Release(ControllerButton::Click);
    vr.Press(ControllerButton::Click);
    vr.Touch({0.3f, 0.3f});
    vr.MoveTouch({0.4f, 0.3f});
    vr.Untouch();
    vr.MoveTouch({0.9f, 0.9f}); // no finger on the pad by then: ignored
    const std::vector<Frame> frames = Record(world, 4);
    const auto click = [&](int i) { return frames[i].controller.Button(ControllerButton::Click); };
    EXPECT_TRUE(click(0).down && click(0).held);
    EXPECT_TRUE(click(1).up && !click(1).held);
    EXPECT_TRUE(click(2).down && click(2).held);
    // The queue is empty by the fourth frame, so the second press stays held without a new down
    // edge.
    EXPECT_TRUE(click(3).held && !click(3).down);
    EXPECT_TRUE(frames[0].controller.touchDown);
    EXPECT_EQ(frames[0].controller.touchPosition, Vector2(0.4f, 0.3f))
        << "moves made with the landing apply with it";
    EXPECT_TRUE(frames[1].controller.touchUp);
    // The position outlives the lift, and the move made after Untouch has not changed it.
    EXPECT_EQ(frames[3].controller.touchPosition, Vector2(0.4f, 0.3f));
}

// A faulty event costs just itself: the script still parses, one error names file and line, and
// the good event after it runs.
TEST(VrInputScript, BadEventsAreReportedWithFileAndLineAndSkipped) {
    // Each event breaks one rule, and the second column is a part of the message that must name
    // it. Being valid JSON is not enough for a number: 1e300 is refused as a duration, and 1e39,
    // which is above the largest float of about 3.4e38, is refused as a vector component.
    const struct {
        const char* event;
        const char* problem;
    } cases[] = {
        {R"({"t": -1, "action": "press", "button": "click"})", "must not be negative"},
        {R"({"action": "press", "button": "click"})", "needs a number \"t\""},
        {R"({"t": 0, "action": "jump"})", "unknown action \"jump\""},
        {R"({"t": 0, "action": "press", "button": "trigger"})", "unknown button \"trigger\""},
        {R"({"t": 0, "action": "press", "key": "Banana"})", "unknown key \"Banana\""},
        {R"({"t": 0, "action": "press"})", "needs a \"button\" or a \"key\""},
        {R"({"t": 0, "action": "touch", "position": [1.5, 0]})", "0..1"},
        {R"({"t": 0, "action": "touch", "position": "middle"})", "array of 2 numbers"},
        {R"({"t": 0, "action": "swipe", "from": [0, 0], "to": [1, 1]})", "needs a \"duration\""},
        {R"({"t": 0, "action": "hold", "button": "click", "duration": 0})", "more than 0 seconds"},
        {R"({"t": 0, "action": "hold", "button": "click", "duration": 1e300})", "\"duration\" is out of range"},
        {R"({"t": 0, "action": "gyro", "value": [0, 1e39, 0]})", "array of 3 numbers"},
        {R"({"t": 0, "action": "motion", "name": "dance"})", "unknown motion \"dance\""},
        {R"({"t": 0, "action": "acceleration", "profile": [[0, 1, 2]]})", "array of 4 numbers"},
        {R"({"t": 0, "action": "connection", "state": "maybe"})", "unknown connection state"},
        {R"([1, 2])", "must be an object"},
    };
    for (const auto& c : cases) {
        // A new world for each case keeps errors and button state from carrying over. The capture
        // refers to the world's console and so is declared after it, which also destroys it first.
        World world;
        ConsoleCapture capture(world.console);
        const std::string text = std::string("{\n  \"events\": [\n    ") + c.event +
                                 ",\n    {\"t\": 0, \"action\": \"press\", \"button\": \"app\"}\n  ]\n}\n";
        auto script = Script(world, text, "bad.json");
        ASSERT_TRUE(script) << c.event;
        ASSERT_EQ(capture.Texts(LogSeverity::Error).size(), 1u) << c.event;
        const std::string error = capture.Texts(LogSeverity::Error)[0];
        // rfind with position 0 can match only at the very start, so this is a prefix test.
        EXPECT_EQ(error.rfind("Input script bad.json:3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        VrService::Of(world).PlayScript(script);
        // One step is enough, since the good event is due at time 0.
        world.Step();
        EXPECT_TRUE(VrService::Of(world).Controller().AppButtonDown())
            << "the good event still runs: " << c.event;
        // Several of the faulty events name the click button, and none of them may leave it
        // pressed.
        EXPECT_FALSE(VrService::Of(world).Controller().ClickButton()) << c.event;
    }
}

TEST(VrInputScript, ErrorsNameTheLineOfTheEventsThatAreRead) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"{\n  \"events\": [\n    {\"t\": 0, \"action\": \"jump\"}\n  ],\n  \"events\": [\n"
         "    {\"t\": 0, \"action\": \"recenter\"},\n    {\"t\": 0, \"action\": \"dance\"}\n  ]\n}\n",
         "Input script s.json:7: unknown action \"dance\""},
        {"{\n  \"ev\\u0065nts\": [\n    {\"t\": 0, \"action\": \"recenter\"},\n    {\"t\": 0, \"action\": \"dance\"}\n  ]\n}\n",
         "Input script s.json:4: unknown action \"dance\""},
    };
    for (const auto& c : cases) {
        World world;
        ConsoleCapture capture(world.console);
        auto script = Script(world, c.text, "s.json");
        ASSERT_TRUE(script) << c.text;
        // The "recenter" event survives; the faulty one beside it is dropped.
        EXPECT_EQ(script->Events().size(), 1u) << c.text;
        const auto errors = capture.Texts(LogSeverity::Error);
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    }
}

// Unlike a single bad event, a fault in the text as a whole yields no script, just one error. A
// number too large for a double, such as 1e400, falls in this group, while 1e300 in the bad events
// above can be read and costs only its own event.
TEST(VrInputScript, UnreadableScriptsAreReportedAndIgnored) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"{\n  \"events\": [\n    {\"t\": 0,}\n  ]\n}", "Input script s.json:3: malformed JSON"},
        {"", "Input script s.json:1: malformed JSON"},
        {"[]", "Input script s.json:1: a script must be an object"},
        {"{\"events\": 5}", "Input script s.json:1: a script must be an object"},
        {"{\"events\": [\n  {\"t\": 1e400, \"action\": \"recenter\"}\n]}", "Input script s.json:1: malformed JSON"},
    };
    for (const auto& c : cases) {
        World world;
        ConsoleCapture capture(world.console);
        EXPECT_FALSE(Script(world, c.text, "s.json")) << c.text;
        EXPECT_EQ(capture.Count(LogSeverity::Error, c.error), 1) << c.text;
    }
    World world;
    ConsoleCapture capture(world.console);
    VrService& vr = VrService::Of(world);
    EXPECT_FALSE(vr.PlayScriptFile("/nonexistent/input.json"));
    EXPECT_EQ(capture.Count(LogSeverity::Error, "/nonexistent/input.json could not be read"), 1);
    // Playing a null script does nothing, so the result of a failed parse can be passed on
    // unchecked.
    vr.PlayScript(nullptr);
    world.RunFrames(3);
    EXPECT_FALSE(vr.IsScriptRunning());
}

// The raw reading is in the controller's own axes, and GlobalAcceleration turns it back by the
// orientation.
TEST(VrController, AccelerationIsReportedInTheControllerFrame) {
    World world;
    VrService& vr = VrService::Of(world);
    const Quaternion turned = M::Euler(-30.0f, 45.0f, 10.0f);
    vr.SetOrientation(turned);
    world.Step();
    const ControllerState& c = vr.Controller();
    EXPECT_LT(M::Angle(c.orientation, turned), 0.01f);
    const Vector3 global = c.GlobalAcceleration();
    EXPECT_NEAR(global.x, 0.0f, 1e-4f);
    EXPECT_NEAR(global.y, 9.8f, 1e-4f)
        << "at rest the reading is gravity's reaction, whatever the orientation";
    EXPECT_NEAR(global.z, 0.0f, 1e-4f);
    // Guards against a service that ignores the orientation in both places, which would pass the
    // checks above. A lean of roughly 30 degrees shifts a 9.8 reading by about 5.
    EXPECT_GT(M::Distance(c.acceleration, global), 1.0f) << "the raw reading turns with the controller";

    // The value is given in global axes: the controller is still turned, yet 25 on y comes back as
    // 25 on y.
    vr.SetAcceleration({0.0f, 25.0f, 0.0f});
    world.Step();
    EXPECT_NEAR(vr.Controller().GlobalAcceleration().y, 25.0f, 1e-4f);
    vr.SetAccelerationSupported(false);
    world.Step();
    EXPECT_FALSE(vr.Controller().accelerationSupported);
    EXPECT_EQ(vr.Controller().GlobalAcceleration(), Vector3(0.0f)) << "no accelerometer reads zero";
}

TEST(VrController, ArmModelPlacesThePointerBesideTheHandUsed) {
    World world;
    VrService& vr = VrService::Of(world);
    world.Step();
    // A copy, because the step below changes the state it is compared with.
    const ControllerState right = vr.Controller();
    vr.SetHandedness(Handedness::Left);
    world.Step();
    const ControllerState left = vr.Controller();
    EXPECT_GT(right.pointerPosition.x, 0.0f);
    // Changing hands mirrors the pointer across the head's middle plane; just x changes sign.
    EXPECT_FLOAT_EQ(left.pointerPosition.x, -right.pointerPosition.x);
    EXPECT_FLOAT_EQ(left.pointerPosition.y, right.pointerPosition.y);
    EXPECT_LT(right.pointerPosition.y, 0.0f) << "below the head";
    EXPECT_GT(right.pointerPosition.z, 0.0f) << "in front of it";

    // The left hand is still in use here, so the height is compared with the left reading.
    vr.SetOrientation(ControllerMotion::Pitched(60.0f));
    world.Step();
    EXPECT_GT(vr.Controller().pointerPosition.y, left.pointerPosition.y + 0.2f)
        << "raising the controller raises the hand";
    EXPECT_LT(M::Angle(vr.Controller().pointerRotation, ControllerMotion::Pitched(60.0f)), 0.01f);
}

// Head and controller both start at a heading of 90 degrees, and one recenter must turn both to
// forward. The head also looks 20 degrees up, so its forward has x = cos 20, about 0.94, before
// and y = sin 20, about 0.34, afterwards.
TEST(VrHeadset, RecenterTurnsTheFacedDirectionIntoForward) {
    World world;
    VrService& vr = VrService::Of(world);
    vr.SetHeadRotation(M::Euler(-20.0f, 90.0f, 0.0f));
    vr.SetOrientation(M::Euler(0.0f, 90.0f, 0.0f));
    world.Step();
    EXPECT_NEAR(M::Forward(vr.GetHeadset().Rotation()).x, std::cos(20.0f * M::Deg2Rad), 1e-4f);

    // The poses are read again after a further step, when the new heading has been applied.
    vr.GetHeadset().Recenter();
    world.Step();
    const Vector3 head = M::Forward(vr.GetHeadset().Rotation());
    EXPECT_NEAR(head.x, 0.0f, 1e-4f);
    EXPECT_NEAR(head.y, std::sin(20.0f * M::Deg2Rad), 1e-4f) << "only the heading is reset, not the pitch";
    const Vector3 hand = M::Forward(vr.Controller().orientation);
    EXPECT_NEAR(hand.x, 0.0f, 1e-4f);
    EXPECT_NEAR(hand.z, 1.0f, 1e-4f);
    EXPECT_EQ(vr.GetHeadset().RecenterCount(), 1);
}

// A refused scale returns false and keeps the last good one, 0.7. NaN needs its own case because
// it compares false with everything, so a plain "not above 0 is less or equal" check would let it
// through.
TEST(VrHeadset, RenderSettingsRefuseNonsense) {
    World world;
    Headset& headset = VrService::Of(world).GetHeadset();
    EXPECT_TRUE(headset.SetRenderScale(0.7f));
    EXPECT_FALSE(headset.SetRenderScale(0.0f));
    EXPECT_FALSE(headset.SetRenderScale(std::nanf("")));
    EXPECT_FLOAT_EQ(headset.RenderScale(), 0.7f);
    headset.SetVrEnabled(false);
    EXPECT_FALSE(headset.IsVrEnabled());
}

TEST(VrHeadset, TrackersFollowTheHeadAndMayGoAway) {
    World world;
    VrService& vr = VrService::Of(world);
    SceneObject* camera = world.CreateObject("Camera");
    camera->AddComponent<HeadPoseTracker>();
    SceneObject* parked = world.CreateObject("Parked");
    parked->AddComponent<HeadPoseTracker>();
    parked->SetActive(false);

    vr.SetHeadPose({0.1f, 0.05f, -0.02f}, M::Euler(0.0f, 30.0f, 0.0f));
    world.Step();
    EXPECT_EQ(camera->GetTransform().LocalPosition(), Vector3(0.1f, 0.05f, -0.02f));
    EXPECT_LT(M::Angle(camera->GetTransform().LocalRotation(), M::Euler(0.0f, 30.0f, 0.0f)), 0.01f);
    EXPECT_EQ(parked->GetTransform().LocalPosition(), Vector3(0.0f)) << "inactive trackers stay put";

    // The head moves only after the camera object is destroyed and a step has passed, so a tracker
    // that was still being updated would show up here.
    world.Destroy(camera);
    world.Step();
    vr.SetHeadPosition({1.0f, 0.0f, 0.0f});
    world.Step();
    // No step follows: activation itself must apply the current head position, or the object would
    // spend a frame at its old place.
    parked->SetActive(true);
    EXPECT_EQ(parked->GetTransform().LocalPosition(), Vector3(1.0f, 0.0f, 0.0f))
        << "placed when it activates";
}

TEST(VrPermissions, RequesterAppearsLateAndAnswersOnALaterFrame) {
    World world;
    ConsoleCapture capture(world.console);
    VrService& vr = VrService::Of(world);
    // Counted in steps: still null after two, present after the third.
    vr.permissionRequesterDelayFrames = 3;
    world.RunFrames(2);
    EXPECT_EQ(vr.GetPermissionRequester(), nullptr);
    world.Step();
    PermissionRequester* requester = vr.GetPermissionRequester();
    ASSERT_NE(requester, nullptr);

    const std::string storage = "android.permission.WRITE_EXTERNAL_STORAGE";
    EXPECT_FALSE(requester->IsPermissionGranted(storage));
    // Sets a refusal for one permission. The storage permission gets no answer set and is granted,
    // which is the default.
    requester->SetAnswer("android.permission.CAMERA", false);
    std::vector<std::vector<PermissionStatus>> answers;
    // The callback stores every answer it gets, so a second call for the same request would also
    // be noticed. Results come in the order of the request.
    requester->RequestPermissions({storage, "android.permission.CAMERA"},
                                  [&](const std::vector<PermissionStatus>& s) { answers.push_back(s); });
    EXPECT_TRUE(answers.empty()) << "the dialog answers later, not inside the request";
    EXPECT_TRUE(requester->IsDialogShowing());
    world.Step();
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_EQ(answers[0].size(), 2u);
    EXPECT_EQ(answers[0][0].permission, storage);
    EXPECT_TRUE(answers[0][0].granted);
    EXPECT_FALSE(answers[0][1].granted);
    EXPECT_TRUE(requester->IsPermissionGranted(storage));
    EXPECT_FALSE(requester->IsPermissionGranted("android.permission.CAMERA"));

    // The step below has to return normally although the callback throws, with the exception's
    // text logged as an error.
    requester->RequestPermission(
        "x", [](const std::vector<PermissionStatus>&) { throw std::runtime_error("nope"); });
    world.Step();
    EXPECT_EQ(capture.Count(LogSeverity::Error, "nope"), 1)
        << "a throwing callback is reported, not propagated";
}

TEST(VrController, ConnectionStateFollowsTheScript) {
    World world;
    VrService& vr = VrService::Of(world);
    vr.PlayScript(Script(world, R"({"events": [
        {"t": 0.1, "action": "connection", "state": "disconnected"},
        {"t": 0.2, "action": "connection", "state": "connecting"},
        {"t": 0.3, "action": "connection", "state": "connected"}
    ]})"));
    // Twenty frames have to reach the last event at 0.3 s, since FrameAt's result is used as an
    // index. Frame 0 lies before the first event and shows that the controller starts out
    // connected.
    const std::vector<Frame> frames = Record(world, 20);
    EXPECT_TRUE(frames[0].controller.IsConnected());
    EXPECT_EQ(frames[FrameAt(frames, 0.1)].controller.connectionState,
              ControllerConnectionState::Disconnected);
    EXPECT_EQ(frames[FrameAt(frames, 0.2)].controller.connectionState, ControllerConnectionState::Connecting);
    EXPECT_TRUE(frames[FrameAt(frames, 0.3)].controller.IsConnected());
}

} // namespace
