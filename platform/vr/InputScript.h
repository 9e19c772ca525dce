#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/vr/ControllerMotion.h"
#include "platform/vr/ControllerState.h"
#include "platform/vr/Keyboard.h"

namespace Engine {
class Console;
}

namespace Platform {

class VrService;

enum class ScriptAction {
    Press,        ///< a button or key goes down
    Release,      ///< a button or key comes up
    Touch,        ///< the finger lands on the pad at `from`
    Untouch,      ///< the finger lifts
    Swipe,        ///< lands at `from`, slides to `to` over `duration`, lifts the frame after
    Orientation,  ///< turns the controller to `rotation`, over `duration` when given
    Acceleration, ///< sets the tracking-space accelerometer reading to `vector`
    Gyro,         ///< sets the gyro reading to `vector`
    Motion,       ///< plays `motion` (a named motion or an acceleration profile)
    Connection,   ///< sets the connection state
    Head,         ///< sets the head pose (`position` and/or `rotation`)
    Hand,         ///< sets the user's handedness
    Recenter,     ///< recentres the headset
};

/// One step of an input script, at a time in unscaled seconds from the script's start.
struct ScriptEvent {
    double time = 0.0;
    ScriptAction action = ScriptAction::Press;
    int line = 0; ///< where the file says it
    std::optional<ControllerButton> button;
    std::optional<KeyCode> key;
    Engine::Vector2 from{0.5f}, to{0.5f};
    float duration = 0.0f;
    Engine::Quaternion rotation = Engine::IdentityRotation();
    bool hasRotation = false;
    Engine::Vector3 position{0.0f};
    bool hasPosition = false;
    Engine::Vector3 vector{0.0f};
    ControllerConnectionState connection = ControllerConnectionState::Connected;
    Handedness hand = Handedness::Right;
    std::optional<ControllerMotion> motion;
};

/// A timeline of controller, keyboard and headset input for tests and headless
/// runs, in JSON:
///
///     { "events": [
///         {"t": 0.5, "action": "press", "button": "click"},
///         {"t": 0.7, "action": "release", "button": "click"},
///         {"t": 1.0, "action": "tap", "button": "app"},
///         {"t": 1.2, "action": "hold", "key": "Escape", "duration": 0.3},
///         {"t": 2.0, "action": "touch", "position": [0.1, 0.5], "duration": 0.4},
///         {"t": 3.0, "action": "swipe", "from": [0.2, 0.5], "to": [0.8, 0.5], "duration": 0.1},
///         {"t": 4.0, "action": "orientation", "euler": [-30, 0, 0], "duration": 0.5},
///         {"t": 5.0, "action": "acceleration", "value": [0, 9.8, 0]},
///         {"t": 5.5, "action": "acceleration", "profile": [[0, 0, 9.8, 0], [0.1, 0, 25, 0], [0.2, 0, 9.8,
///         0]]},
///         {"t": 6.0, "action": "motion", "name": "cast", "strength": 30},
///         {"t": 7.0, "action": "connection", "state": "disconnected"},
///         {"t": 8.0, "action": "head", "position": [0, 0, 0], "euler": [0, 90, 0]},
///         {"t": 9.0, "action": "handedness", "hand": "left"},
///         {"t": 9.5, "action": "recenter"} ] }
///
/// Buttons are "click", "app" and "home"; keys are KeyCode names; touch
/// positions run 0..1 with y downwards; Euler angles are degrees (engine
/// order; a negative x pitches up). "tap" is a press released on the next
/// frame; "hold" and a timed "touch" release after their duration. Events run
/// in time order, file order among equal times.
class InputScript {
public:
    /// Reads a script. A bad event is reported as "Input script <source>:<line>: ..."
    /// and skipped; text that is not a script is reported and gives null.
    static std::shared_ptr<InputScript> Parse(std::string_view text, std::string_view sourceName,
                                              Engine::Console& console);
    /// Reads a script file; null (reported) when it cannot be read or is not a script.
    static std::shared_ptr<InputScript> LoadFile(const std::string& filePath, Engine::Console& console);

    const std::string& SourceName() const { return sourceName; }
    const std::vector<ScriptEvent>& Events() const { return events; }

private:
    std::string sourceName;
    std::vector<ScriptEvent> events;
};

/// Runs one script against the VR service's input, on its poll.
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(std::shared_ptr<const InputScript> script);
    /// Applies everything due by `clock` (seconds since the script started).
    void Update(VrService& vr, double clock);
    /// Every event applied and every swipe and turn complete.
    bool Finished() const;
    const InputScript& Script() const { return *script; }

private:
    struct Swipe {
        Engine::Vector2 from, to;
        double start;
        float duration;
        bool arrived = false;
    };
    struct Turn {
        Engine::Quaternion from, to;
        double start;
        float duration;
    };
    void Apply(VrService& vr, const ScriptEvent& event, double clock);

    std::shared_ptr<const InputScript> script;
    size_t next = 0;
    std::vector<Swipe> swipes;
    std::optional<Turn> turn;
};

} // namespace Platform
