#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/vr/ControllerMotion.h"
#include "platform/vr/ControllerState.h"
#include "platform/vr/Keyboard.h"

namespace Engine {
class Console;
class World;
} // namespace Engine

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

/// What an input script's wait waits for (what a player would wait for), or what an event's "if" asks.
struct ScriptCondition {
    enum class Kind {
        Scene, ///< a scene of that name is loaded
        Shown, ///< an object of that name (or "Parent/Child" path) is shown: active in the hierarchy
        Fact,  ///< a fact of the game (see InputScriptFacts) reads one of `values`
    };
    Kind kind = Kind::Scene;
    std::string name;
    std::vector<std::string> values;

    /// In the words of the time-out report: scene "Lobby", "Agreement/AcceptButton" shown,
    /// playerState "TutorialIdle", playerState one of "A", "B".
    std::string Describe() const;
};

/// One step of an input script, at a time in unscaled seconds from the start of its stretch: the
/// script's start, or the end of the wait before it.
struct ScriptEvent {
    double time = 0.0;
    /// Which stretch of the script it belongs to: 0 before the first wait, n after the n-th.
    int stretch = 0;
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
    /// Played only when all of these hold as it falls due (its "if"); left out otherwise. The release a
    /// tap, hold or timed touch adds needs none: letting go of what is not down does nothing.
    std::vector<ScriptCondition> when;
};

/// Events a wait plays again and again while it lasts: a round every `every` seconds from the wait's
/// start, each event's time counting from its round's start.
struct ScriptRepeat {
    double every = 0.0;
    std::vector<ScriptEvent> events;
};

/// A wait: the script holds until `until` holds, for at most `timeout` seconds, playing its repeats over
/// and over meanwhile. When `unless` holds first, the wait ends too, and the events of the stretch
/// after it are left out (a step that only some runs need, such as a window a new player alone sees).
struct ScriptWait {
    int line = 0;
    /// Seconds from the start of its stretch before the wait begins (and after that stretch's last event).
    double time = 0.0;
    ScriptCondition until;
    std::optional<ScriptCondition> unless;
    double timeout = 0.0;
    /// Played while it waits, each at its own pace. Whatever they hold down is let go when the wait ends;
    /// a motion of theirs is left out while the controller is still in one (a hand mid-swing does not
    /// start another).
    std::vector<ScriptRepeat> repeats;
};

/// Facts of the game that script waits can name ("fact": NAME), each read when a wait looks at it: the
/// game or the host registers them (the player's state, say); the platform knows none of them.
class InputScriptFacts {
public:
    /// The fact's value now; none when it has none at the moment (no player yet).
    using Reader = std::function<std::optional<std::string>()>;

    /// The world's facts, made on first use.
    static InputScriptFacts& Of(Engine::World& world);

    /// A second registration of a name replaces the first.
    void Register(std::string name, Reader reader);
    bool Has(std::string_view name) const;
    std::optional<std::string> Read(std::string_view name) const;

private:
    std::map<std::string, Reader, std::less<>> readers;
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
///         {"t": 9.5, "action": "recenter"},
///         {"action": "wait", "scene": "Lobby", "timeout": 60},
///         {"t": 0.5, "action": "tap", "button": "click"},
///         {"action": "wait", "shown": "Agreement/AcceptButton", "unless": {"scene": "Fishing"}, "timeout": 40},
///         {"action": "wait", "fact": "playerState", "is": ["Idle", "WaitHit"], "timeout": 30},
///         {"action": "wait", "fact": "playerState", "is": "HookedFish", "timeout": 90,
///          "repeat": {"every": 0.4, "events": [{"t": 0, "action": "tap", "button": "click"}]}},
///         {"action": "wait", "fact": "playerState", "is": "HookedFish", "timeout": 90, "repeat": [
///             {"every": 0.1, "events": [
///                 {"t": 0, "action": "tap", "button": "click", "if": {"fact": "fishRing", "is": ["great", "good"]}},
///                 {"t": 0, "action": "motion", "name": "jerk", "direction": [1, 0, 0],
///                  "if": [{"fact": "fishRing", "is": "outside"}, {"fact": "fishSide", "is": "right"}]}]},
///             {"every": 5, "events": [{"t": 4, "action": "motion", "name": "cast",
///                                      "if": {"fact": "playerState", "is": "Idle"}}]} ]} ] }
///
/// Buttons are "click", "app" and "home"; keys are KeyCode names; touch
/// positions run 0..1 with y downwards; Euler angles are degrees (engine
/// order; a negative x pitches up). "tap" is a press released on the next
/// frame; "hold" and a timed "touch" release after their duration. Events run
/// in time order, file order among equal times.
///
/// A "wait" holds the script until its condition holds: "scene" (a loaded
/// scene), "shown" (an object by name or "Parent/Child" path, active in the
/// hierarchy) or "fact" with "is" (a fact the game registered, see
/// InputScriptFacts, reading that value or one of a list). It waits at most
/// "timeout" seconds; past that the script stops and says which step waited
/// for what. The events after a wait count their "t" from the moment it ended.
/// An optional "t" starts the wait that long into its stretch; "unless" (a
/// condition of the same form) ends the wait early and leaves out the events
/// up to the next wait; "repeat" plays its events again every "every" seconds
/// while the wait lasts, such as the presses of a fight that lasts as long as
/// the fish does; a list of such rounds plays each at its own pace. A motion of
/// a repeat is left out while the controller is still in a motion.
///
/// Any event may carry an "if": a condition of the wait's form, or a list of
/// them that must all hold; the event is played only when it holds as the event
/// falls due, and left out otherwise (a press only while the fish is in the
/// ring, a jerk only to the side the fish swims to). A motion "jerk" moves the
/// hand sharply along "direction" (tracking space: x right, y up, z forward),
/// "strength" its peak acceleration.
class InputScript {
public:
    /// Reads a script. A bad event is reported as "Input script <source>:<line>: ..."
    /// and skipped; text that is not a script is reported and gives null.
    static std::shared_ptr<InputScript> Parse(std::string_view text, std::string_view sourceName,
                                              Engine::Console& console);
    /// Reads a script file; null (reported) when it cannot be read or is not a script.
    static std::shared_ptr<InputScript> LoadFile(const std::string& filePath, Engine::Console& console);

    const std::string& SourceName() const { return sourceName; }
    /// Every timed event outside the waits' repeats, stretch by stretch, each stretch in time order.
    const std::vector<ScriptEvent>& Events() const { return events; }
    /// The waits in file order; the n-th ends stretch n-1 and starts stretch n.
    const std::vector<ScriptWait>& Waits() const { return waits; }

private:
    std::string sourceName;
    std::vector<ScriptEvent> events;
    std::vector<ScriptWait> waits;
};

/// Runs one script against the VR service's input, on its poll.
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(std::shared_ptr<const InputScript> script);
    /// Applies everything due by `clock` (seconds since the script started). Waits look at `world`
    /// (its scenes, objects and facts); without one a wait never ends but by its time-out.
    void Update(VrService& vr, double clock, Engine::World* world = nullptr);
    /// Every event applied, every wait over and every swipe and turn complete; or the script failed.
    bool Finished() const;
    /// Why the script stopped early ("Input script <source>:<line>: ..."): a wait that timed out, or a
    /// fact no one registered. Empty while it plays or once it has played out.
    const std::string& Failure() const { return failure; }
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
    /// Where one repeat of the wait under way is: its round's start and next event.
    struct Round {
        double start = 0.0;
        size_t next = 0;
    };
    /// The wait under way: when it began and where its repeats are.
    struct Waiting {
        double since = 0.0;
        std::vector<Round> rounds;
    };
    /// Plays an event of a repeat, keeping count of what it holds down.
    void PlayRepeated(VrService& vr, const ScriptEvent& event, double clock);
    void Apply(VrService& vr, const ScriptEvent& event, double clock);
    /// True once the current wait is over (or failed); false while it still holds the script.
    bool RunWait(VrService& vr, double clock, Engine::World* world);
    /// Whether the condition holds in the world; sets the failure (at the step of `line`, which `step`
    /// names: "the wait for ") for a fact no one registered.
    bool Holds(const ScriptCondition& condition, int line, const char* step, Engine::World* world);
    /// Whether an event's "if" holds (an event without one always plays).
    bool Allowed(const ScriptEvent& event, Engine::World* world);
    /// Lets go of the buttons, keys and finger a wait's repeat holds down.
    void LetGo(VrService& vr);
    void Fail(int line, const std::string& problem);

    std::shared_ptr<const InputScript> script;
    size_t next = 0;
    /// The stretch being played and the clock at its start.
    int stretch = 0;
    double stretchStart = 0.0;
    /// The stretch's events are left out (its wait ended by its "unless").
    bool skipping = false;
    std::optional<Waiting> waiting;
    std::set<ControllerButton> heldButtons;
    std::set<KeyCode> heldKeys;
    bool heldTouch = false;
    std::vector<Swipe> swipes;
    std::optional<Turn> turn;
    std::string failure;
};

} // namespace Platform
