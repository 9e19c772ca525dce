/*
 * Turns a JSON script into timed controller, head and key input and plays it into VrService frame
 * by frame. In parsing, a reader chosen by an entry's "action" fills one or two ScriptEvents,
 * while waits cut the timeline into numbered stretches. The player works through one stretch at a
 * time: events fall due against the moment the stretch began, then its wait is polled until it
 * holds, is called off by its "unless" or times out. A bad entry is reported and skipped during
 * parsing, but a failure during play stops the player.
 */
#include "platform/vr/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/Console.h"
#include "platform/engine/Math.h"
#include "platform/engine/JsonLineIndex.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "platform/vr/VrService.h"

namespace Platform {

namespace {

using Json = nlohmann::json;
namespace M = Engine::Math;

/// A problem with one event, reported with its line.
struct Bad {
    // Thrown from any depth of the readers and caught once per entry in Parse, which adds the
    // source name and line. The text therefore needs to name just the problem.
    std::string problem;
};

double Number(const Json& e, const char* key) {
    if (!e.contains(key) || !e[key].is_number()) throw Bad{std::string("needs a number \"") + key + "\""};
    const double v = e[key].get<double>();
    if (!std::isfinite(v)) throw Bad{std::string("\"") + key + "\" must be finite"};
    return v;
}

/// A number that must fit a float (larger ones would convert to nothing defined).
float FloatNumber(const Json& e, const char* key) {
    const double v = Number(e, key);
    if (std::fabs(v) > std::numeric_limits<float>::max()) throw Bad{std::string("\"") + key + "\" is out of range"};
    return static_cast<float>(v);
}

// A missing optional duration reads as 0, which callers take to mean "at once" or "no release". A
// required one must be above 0; for a swipe this matters because Update divides by it.
float Duration(const Json& e, bool required) {
    if (!e.contains("duration")) {
        if (required) throw Bad{"needs a \"duration\" in seconds"};
        return 0.0f;
    }
    const float d = FloatNumber(e, "duration");
    if (required && d <= 0.0f) throw Bad{"\"duration\" must be more than 0 seconds"};
    if (d < 0.0f) throw Bad{"\"duration\" must not be negative"};
    return d;
}

std::vector<float> Numbers(const Json& value, size_t count, const std::string& what) {
    if (!value.is_array() || value.size() != count)
        throw Bad{what + " must be an array of " + std::to_string(count) + " numbers"};
    std::vector<float> out;
    for (const Json& v : value) {
        if (!v.is_number() || !std::isfinite(v.get<double>()) ||
            std::fabs(v.get<double>()) > std::numeric_limits<float>::max())
            throw Bad{what + " must be an array of " + std::to_string(count) + " numbers"};
        out.push_back(v.get<float>());
    }
    return out;
}

Engine::Vector3 Vector(const Json& e, const char* key) {
    if (!e.contains(key)) throw Bad{std::string("needs \"") + key + "\" [x, y, z]"};
    const auto n = Numbers(e[key], 3, std::string("\"") + key + "\"");
    return {n[0], n[1], n[2]};
}

Engine::Vector2 PadPosition(const Json& e, const char* key) {
    if (!e.contains(key)) throw Bad{std::string("needs \"") + key + "\" [x, y]"};
    const auto n = Numbers(e[key], 2, std::string("\"") + key + "\"");
    if (n[0] < 0.0f || n[0] > 1.0f || n[1] < 0.0f || n[1] > 1.0f)
        throw Bad{std::string("\"") + key + "\" must lie in 0..1 on both axes"};
    return {n[0], n[1]};
}

std::string Text(const Json& e, const char* key) {
    if (!e.contains(key) || !e[key].is_string()) throw Bad{std::string("needs a text \"") + key + "\""};
    return e[key].get<std::string>();
}

/// Reads the button or key an event names.
void Target(const Json& e, ScriptEvent& out) {
    // When an entry has both a "button" and a "key", the button is used and the key is not looked
    // at.
    if (e.contains("button")) {
        const std::string name = Text(e, "button");
        if (name == "click")
            out.button = ControllerButton::Click;
        else if (name == "app")
            out.button = ControllerButton::App;
        else if (name == "home")
            out.button = ControllerButton::Home;
        else
            throw Bad{"unknown button \"" + name + "\" (click, app, home)"};
    } else if (e.contains("key")) {
        const std::string name = Text(e, "key");
        out.key = KeyCodeFromName(name);
        if (!out.key) throw Bad{"unknown key \"" + name + "\""};
    } else {
        throw Bad{"needs a \"button\" or a \"key\""};
    }
}

/// A name the file may use and the value it stands for.
template <class T>
struct Named {
    std::string_view name;
    T value;
};

/// The value of the text under `key`; an unknown name is reported with the names there are.
template <class T, size_t N>
T Choice(const Json& e, const char* key, const Named<T> (&choices)[N], const char* what) {
    const std::string name = Text(e, key);
    std::string known;
    for (const Named<T>& choice : choices) {
        if (choice.name == name) return choice.value;
        // The list grows while searching, so when no name matches it is complete for the message,
        // for example "right, left" for hands.
        known += (known.empty() ? "" : ", ") + std::string(choice.name);
    }
    throw Bad{"unknown " + std::string(what) + " \"" + name + "\" (" + known + ")"};
}

/// The timeline events one entry of the file becomes.
using Steps = std::vector<ScriptEvent>;

/// The event, then its release `delay` seconds later (a zero delay lands on the next frame).
void WithRelease(Steps& out, const ScriptEvent& ev, float delay, ScriptAction releaseAction) {
    // Copying ev gives the release the same button, key or position. A hold at 2 s for 0.5 s
    // becomes a press at 2 and a release at 2.5. With a delay of 0 both share one time, and it is
    // the stable sorts further down that keep the press ahead of its release.
    ScriptEvent release = ev;
    release.action = releaseAction;
    release.time = ev.time + delay;
    out.push_back(ev);
    out.push_back(release);
}

void ReadPress(const Json& e, ScriptEvent& ev, Steps& out) {
    Target(e, ev);
    ev.action = ScriptAction::Press;
    out.push_back(ev);
}

void ReadRelease(const Json& e, ScriptEvent& ev, Steps& out) {
    Target(e, ev);
    ev.action = ScriptAction::Release;
    out.push_back(ev);
}

void ReadTap(const Json& e, ScriptEvent& ev, Steps& out) {
    Target(e, ev);
    ev.action = ScriptAction::Press;
    WithRelease(out, ev, 0.0f, ScriptAction::Release);
}

void ReadHold(const Json& e, ScriptEvent& ev, Steps& out) {
    Target(e, ev);
    ev.action = ScriptAction::Press;
    WithRelease(out, ev, Duration(e, true), ScriptAction::Release);
}

void ReadTouch(const Json& e, ScriptEvent& ev, Steps& out) {
    ev.action = ScriptAction::Touch;
    ev.from = PadPosition(e, "position");
    // Without a duration no Untouch is added, so the finger stays on the pad until a later step
    // lifts it.
    const float d = Duration(e, false);
    if (d > 0.0f)
        WithRelease(out, ev, d, ScriptAction::Untouch);
    else
        out.push_back(ev);
}

void ReadUntouch(const Json&, ScriptEvent& ev, Steps& out) {
    ev.action = ScriptAction::Untouch;
    out.push_back(ev);
}

void ReadSwipe(const Json& e, ScriptEvent& ev, Steps& out) {
    ev.action = ScriptAction::Swipe;
    ev.from = PadPosition(e, "from");
    ev.to = PadPosition(e, "to");
    ev.duration = Duration(e, true);
    out.push_back(ev);
}

void ReadOrientation(const Json& e, ScriptEvent& ev, Steps& out) {
    ev.action = ScriptAction::Orientation;
    ev.rotation = M::Euler(Vector(e, "euler"));
    ev.duration = Duration(e, false);
    out.push_back(ev);
}

/// A fixed reading ("value"), or a profile of timed readings played as a motion ("profile").
void ReadAcceleration(const Json& e, ScriptEvent& ev, Steps& out) {
    // A "profile" takes precedence over a "value" in the same entry. The fixed reading is set
    // once, while the profile becomes a motion and is played like a cast or a jerk.
    if (!e.contains("profile")) {
        ev.action = ScriptAction::Acceleration;
        ev.vector = Vector(e, "value");
        out.push_back(ev);
        return;
    }
    const Json& profile = e["profile"];
    if (!profile.is_array() || profile.empty()) throw Bad{"\"profile\" must list [t, x, y, z] keys"};
    std::vector<AccelerationKey> keys;
    for (const Json& k : profile) {
        const auto n = Numbers(k, 4, "each \"profile\" key");
        // Keys may be listed in any order, since AccelerationProfile sorts them, but a motion's
        // time starts at 0 and a key before that could not be reached.
        if (n[0] < 0.0f) throw Bad{"profile key times must not be negative"};
        keys.push_back({n[0], {n[1], n[2], n[3]}});
    }
    ev.action = ScriptAction::Motion;
    ev.motion = ControllerMotion::AccelerationProfile(std::move(keys));
    out.push_back(ev);
}

void ReadGyro(const Json& e, ScriptEvent& ev, Steps& out) {
    ev.action = ScriptAction::Gyro;
    ev.vector = Vector(e, "value");
    out.push_back(ev);
}

void ReadMotion(const Json& e, ScriptEvent& ev, Steps& out) {
    const std::string name = Text(e, "name");
    // From here on 0 means "not given". The check below refuses an explicit 0 or less, so the two
    // cannot be mixed up, and both the jerk branch and Named answer 0 with the default peak.
    const float strength = e.contains("strength") ? FloatNumber(e, "strength") : 0.0f;
    if (e.contains("strength") && strength <= 0.0f) throw Bad{"\"strength\" must be more than 0"};
    ev.action = ScriptAction::Motion;
    if (name == "jerk") {
        const Engine::Vector3 direction = Vector(e, "direction");
        // The limit applies to the squared length, so a direction shorter than about 0.000001
        // counts as zero. Jerk would accept an exact zero but produce no movement, which would
        // hide the mistake from the script's writer.
        if (M::SqrMagnitude(direction) < 1e-12f) throw Bad{"a jerk's \"direction\" must not be [0, 0, 0]"};
        ev.motion = strength > 0.0f ? ControllerMotion::Jerk(direction, 0.3f, strength) : ControllerMotion::Jerk(direction);
    } else {
        ev.motion = ControllerMotion::Named(name, strength);
    }
    if (!ev.motion) throw Bad{"unknown motion \"" + name + "\" (cast, strike, lift, jerk)"};
    out.push_back(ev);
}

void ReadConnection(const Json& e, ScriptEvent& ev, Steps& out) {
    static constexpr Named<ControllerConnectionState> STATES[] = {
        {"connected", ControllerConnectionState::Connected},
        {"connecting", ControllerConnectionState::Connecting},
        {"disconnected", ControllerConnectionState::Disconnected},
        {"error", ControllerConnectionState::Error},
    };
    ev.action = ScriptAction::Connection;
    ev.connection = Choice(e, "state", STATES, "connection state");
    out.push_back(ev);
}

void ReadHead(const Json& e, ScriptEvent& ev, Steps& out) {
    ev.action = ScriptAction::Head;
    if (e.contains("position")) {
        ev.position = Vector(e, "position");
        ev.hasPosition = true;
    }
    if (e.contains("euler")) {
        ev.rotation = M::Euler(Vector(e, "euler"));
        ev.hasRotation = true;
    }
    // Either part may be left out, and the flags tell Apply which one to leave as it is. With
    // neither, the event would do nothing.
    if (!ev.hasPosition && !ev.hasRotation) throw Bad{"needs a \"position\" or an \"euler\""};
    out.push_back(ev);
}

void ReadHandedness(const Json& e, ScriptEvent& ev, Steps& out) {
    static constexpr Named<Handedness> HANDS[] = {{"right", Handedness::Right}, {"left", Handedness::Left}};
    ev.action = ScriptAction::Hand;
    ev.hand = Choice(e, "hand", HANDS, "hand");
    out.push_back(ev);
}

void ReadRecenter(const Json&, ScriptEvent& ev, Steps& out) {
    ev.action = ScriptAction::Recenter;
    out.push_back(ev);
}

using StepReader = void (*)(const Json& e, ScriptEvent& ev, Steps& out);
// Maps an action's name to its reader; a new action needs an entry here. "wait" is absent because
// Parse handles it before ReadEvent is called, and ReadWait refuses it inside a repeat.
constexpr Named<StepReader> ACTIONS[] = {
    {"press", ReadPress},
    {"release", ReadRelease},
    {"tap", ReadTap},
    {"hold", ReadHold},
    {"touch", ReadTouch},
    {"untouch", ReadUntouch},
    {"swipe", ReadSwipe},
    {"orientation", ReadOrientation},
    {"acceleration", ReadAcceleration},
    {"gyro", ReadGyro},
    {"motion", ReadMotion},
    {"connection", ReadConnection},
    {"head", ReadHead},
    {"handedness", ReadHandedness},
    {"recenter", ReadRecenter},
};

ScriptCondition ReadCondition(const Json& e, const std::string& what);

/// An event's "if": one condition, or a list of them that must all hold.
std::vector<ScriptCondition> ReadIf(const Json& e) {
    // The caller has to check that "if" is present first, as the const operator[] of the JSON
    // library must not be used with a missing key.
    const Json& given = e["if"];
    std::vector<ScriptCondition> conditions;
    if (given.is_array()) {
        // An empty list would hold at all times, since Allowed looks for a condition that fails,
        // so it is reported instead.
        if (given.empty()) throw Bad{"\"if\" must be a condition or a list of conditions"};
        for (const Json& c : given) conditions.push_back(ReadCondition(c, "each condition of \"if\""));
    } else {
        conditions.push_back(ReadCondition(given, "\"if\""));
    }
    return conditions;
}

/// One entry of the file, as one or two timeline events (a release follows taps, holds and timed touches).
Steps ReadEvent(const Json& e, int line) {
    if (!e.is_object()) throw Bad{"an event must be an object"};
    ScriptEvent ev;
    ev.line = line;
    ev.time = Number(e, "t");
    if (ev.time < 0.0) throw Bad{"\"t\" must not be negative"};
    const StepReader read = Choice(e, "action", ACTIONS, "action");
    Steps out;
    // A reader either throws or pushes at least one event, which is what makes out.front() below
    // valid. A new reader must keep to this.
    read(e, ev, out);
    // The condition is the first event's; a release that follows lets go of whatever is down.
    if (e.contains("if")) out.front().when = ReadIf(e);
    return out;
}

/// The condition of a wait, or of its "unless"; `what` names it in a problem.
ScriptCondition ReadCondition(const Json& e, const std::string& what) {
    if (!e.is_object()) throw Bad{what + " must be an object"};
    // Counting the kinds refuses an object that names two of them, such as "scene" and "shown",
    // where otherwise the order of the tests below would decide which one applied.
    const int kinds = static_cast<int>(e.contains("scene")) + static_cast<int>(e.contains("shown")) +
                      static_cast<int>(e.contains("fact"));
    if (kinds != 1) throw Bad{what + " needs one of \"scene\", \"shown\" or \"fact\""};
    ScriptCondition condition;
    const char* key = e.contains("scene") ? "scene" : e.contains("shown") ? "shown" : "fact";
    condition.kind = e.contains("scene") ? ScriptCondition::Kind::Scene
                     : e.contains("shown") ? ScriptCondition::Kind::Shown
                                           : ScriptCondition::Kind::Fact;
    condition.name = Text(e, key);
    if (condition.name.empty()) throw Bad{what + ": \"" + key + "\" must not be empty"};
    if (condition.kind != ScriptCondition::Kind::Fact) return condition;
    const std::string needsIs = what + " on a fact needs \"is\": a text or a list of texts";
    if (!e.contains("is")) throw Bad{needsIs};
    const Json& is = e["is"];
    // A single text is stored as a list of one, so Holds and Describe deal with one shape. For a
    // fact the list is never empty once this function returns.
    if (is.is_string()) {
        condition.values.push_back(is.get<std::string>());
    } else if (is.is_array() && !is.empty()) {
        for (const Json& v : is) {
            if (!v.is_string()) throw Bad{needsIs};
            condition.values.push_back(v.get<std::string>());
        }
    } else {
        throw Bad{needsIs};
    }
    return condition;
}

Steps ReadEvent(const Json& e, int line);

ScriptWait ReadWait(const Json& e, int line) {
    ScriptWait wait;
    wait.line = line;
    // Counted from the start of the stretch, like event times. Update neither tests the condition
    // nor starts the timeout before this moment.
    if (e.contains("t")) {
        wait.time = Number(e, "t");
        if (wait.time < 0.0) throw Bad{"\"t\" must not be negative"};
    }
    // The wait entry itself is read as the condition, so "scene", "shown" or "fact" stands beside
    // "timeout", whereas "unless" holds an object of its own.
    wait.until = ReadCondition(e, "a wait");
    if (e.contains("unless")) wait.unless = ReadCondition(e["unless"], "\"unless\"");
    if (!e.contains("timeout")) throw Bad{"a wait needs a \"timeout\" in seconds"};
    wait.timeout = Number(e, "timeout");
    if (wait.timeout <= 0.0) throw Bad{"\"timeout\" must be more than 0 seconds"};
    if (!e.contains("repeat")) return wait;
    const Json& given = e["repeat"];
    const std::string shape = "\"repeat\" must be an object with \"every\" and \"events\", or a list of them";
    if (given.is_array() && given.empty()) throw Bad{shape};
    // A lone object is wrapped in a list of one, so both shapes share the loop. The conditional
    // produces a temporary array either way, and the range-for keeps it alive until the loop ends.
    for (const Json& repeat : given.is_array() ? given : Json::array({given})) {
        if (!repeat.is_object()) throw Bad{shape};
        ScriptRepeat round;
        round.every = Number(repeat, "every");
        if (round.every <= 0.0) throw Bad{"\"every\" must be more than 0 seconds"};
        if (!repeat.contains("events") || !repeat["events"].is_array() || repeat["events"].empty())
            throw Bad{"\"repeat\" needs a list of \"events\""};
        for (const Json& entry : repeat["events"]) {
            if (entry.is_object() && entry.contains("action") && entry["action"] == "wait")
                throw Bad{"a repeat's events cannot wait"};
            for (ScriptEvent& ev : ReadEvent(entry, line)) {
                // Event times count from the start of a round and must fit inside it, releases
                // included. With "every" at 1, a hold at 0.8 for 0.5 s is refused because its
                // release would fall at 1.3.
                if (ev.time >= round.every) throw Bad{"a repeat's event times must be less than its \"every\""};
                round.events.push_back(std::move(ev));
            }
        }
        std::stable_sort(round.events.begin(), round.events.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
        wait.repeats.push_back(std::move(round));
    }
    return wait;
}

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

} // namespace

std::shared_ptr<InputScript> InputScript::Parse(std::string_view text, std::string_view sourceName,
                                                Engine::Console& console) {
    // Shared by the record parser and the loop below, so problems from both have the same form and
    // carry a line.
    auto report = [&](int line, const std::string& problem) {
        console.LogError("Input script " + std::string(sourceName) + ":" + std::to_string(line) + ": " +
                         problem);
    };
    auto records = Engine::JsonLineIndex::ParseRecords(text, "events", "script", report);
    if (!records) return nullptr;
    const Json& json = records->document;
    auto script = std::make_shared<InputScript>();
    script->sourceName = std::string(sourceName);
    const std::vector<int>& lines = records->lines;
    const Json& events = json["events"];
    int stretch = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        const int line = i < lines.size() ? lines[i] : 1;
        try {
            const Json& entry = events[i];
            if (entry.is_object() && entry.contains("action") && entry["action"] == "wait") {
                // ReadWait throws before anything is stored or counted. A bad wait therefore
                // leaves its neighbours in one stretch, and the events after it count from the
                // same start as those before it.
                script->waits.push_back(ReadWait(entry, line));
                ++stretch;
                continue;
            }
            for (ScriptEvent& ev : ReadEvent(entry, line)) {
                // The number of waits read so far, so that waits[n] is the one that closes stretch
                // n. For A, wait, B, wait, C the events get stretches 0, 1 and 2, and stretch 2
                // has no wait after it.
                ev.stretch = stretch;
                script->events.push_back(std::move(ev));
            }
        } catch (const Bad& bad) {
            report(line, bad.problem + "; the event is skipped");
        } catch (const Json::exception&) {
            report(line, "unreadable event; the event is skipped");
        }
    }
    // Time order within each stretch; the stretches stay in file order.
    std::stable_sort(script->events.begin(), script->events.end(), [](const ScriptEvent& a, const ScriptEvent& b) {
        return a.stretch != b.stretch ? a.stretch < b.stretch : a.time < b.time;
    });
    return script;
}

std::shared_ptr<InputScript> InputScript::LoadFile(const std::string& filePath, Engine::Console& console) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        console.LogError("Input script " + filePath + " could not be read");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), filePath, console);
}

// --- the player -----------------------------------------------------------------------

std::string ScriptCondition::Describe() const {
    switch (kind) {
    case Kind::Scene: return "scene " + Quote(name);
    case Kind::Shown: return Quote(name) + " shown";
    case Kind::Fact: break;
    }
    // Facts share this wording: a fact named mode gives mode "a" for one value and mode one of
    // "a", "b" for two.
    if (values.size() == 1) return name + " " + Quote(values.front());
    std::string text = name + " one of ";
    for (size_t i = 0; i < values.size(); ++i) text += (i ? ", " : "") + Quote(values[i]);
    return text;
}

InputScriptFacts& InputScriptFacts::Of(Engine::World& world) { return world.Value<InputScriptFacts>(); }

void InputScriptFacts::Register(std::string name, Reader reader) { readers[std::move(name)] = std::move(reader); }

bool InputScriptFacts::Has(std::string_view name) const { return readers.find(name) != readers.end(); }

std::optional<std::string> InputScriptFacts::Read(std::string_view name) const {
    auto it = readers.find(name);
    // A name registered with an empty reader is known but has no value. Holds treats that as not
    // matching, whereas an unregistered name makes the script fail.
    if (it == readers.end() || !it->second) return std::nullopt;
    return it->second();
}

InputScriptPlayer::InputScriptPlayer(std::shared_ptr<const InputScript> s) : script(std::move(s)) {}

bool InputScriptPlayer::Finished() const {
    if (!script || !failure.empty()) return true;
    // Done when the waits are passed, the events used up and no swipe or turn is under way. A
    // motion handed to the service is not counted, so it may still be playing when this turns
    // true.
    return static_cast<size_t>(stretch) >= script->Waits().size() && next >= script->Events().size() && swipes.empty() && !turn;
}

void InputScriptPlayer::Update(VrService& vr, double clock, Engine::World* world) {
    if (!script || !failure.empty()) return;
    // Gestures begun on earlier frames move on first; ones begun now start from their first position.
    std::erase_if(swipes, [&](Swipe& s) {
        if (s.arrived) {
            vr.Untouch();
            return true;
        }
        const float progress = static_cast<float>((clock - s.start) / s.duration);
        // The small tolerance lets a clock that is a rounding error short of the end count as
        // arrived, instead of costing another frame.
        if (progress >= 1.0f - 1e-5f) {
            vr.MoveTouch(s.to);
            s.arrived = true; // the finger lifts on the next frame, after the end was seen held
        } else {
            vr.MoveTouch(s.from + (s.to - s.from) * M::Clamp01(progress));
        }
        return false;
    });
    if (turn) {
        const float progress = static_cast<float>((clock - turn->start) / turn->duration);
        vr.SetOrientation(M::Slerp(turn->from, turn->to, progress));
        if (progress >= 1.0f - 1e-5f) turn.reset();
    }

    const auto& events = script->Events();
    const auto& waits = script->Waits();
    for (;;) {
        // Stops at the end of the current stretch. The 1e-6 s margin lets an event at 0.1 play on
        // a frame whose clock reads 0.0999999. In a skipped stretch the events are passed over at
        // once, without regard to their times or conditions.
        while (next < events.size() && events[next].stretch == stretch &&
               (skipping || events[next].time <= clock - stretchStart + 1e-6)) {
            if (!skipping && Allowed(events[next], world)) Apply(vr, events[next], clock);
            ++next;
            // Testing an event's "if" can fail the script, and then no later event may be played.
            if (!failure.empty()) return;
        }
        // Past the last wait there is just the final stretch, whose remaining events play out on
        // later frames.
        if (static_cast<size_t>(stretch) >= waits.size()) return;
        if (next < events.size() && events[next].stretch == stretch) return; // the stretch is not played out yet
        if (!waiting) {
            if (clock - stretchStart + 1e-6 < waits[stretch].time) return;
            // The timeout and the first round of each repeat both start on this frame, not at the
            // wait's scripted time, so a late frame does not use up part of them.
            waiting = Waiting{clock, std::vector<Round>(waits[stretch].repeats.size(), Round{clock, 0})};
        }
        // A wait that ends lets the next stretch start in the same frame.
        if (!RunWait(vr, clock, world) || !failure.empty()) return;
    }
}

// Returns true when the wait is over or the script has failed, which Update tells apart by looking
// at failure; false means it is polled again next frame. Both conditions are tested before the
// timeout, so one that comes true on the very frame of the deadline still counts.
bool InputScriptPlayer::RunWait(VrService& vr, double clock, Engine::World* world) {
    const ScriptWait& wait = script->Waits()[stretch];
    bool over = Holds(wait.until, wait.line, "the wait for ", world);
    bool skip = false;
    // When "until" holds, "unless" is not tested, so "until" wins if both are true. Ending through
    // "unless" skips the events of the next stretch, but the wait that closes that stretch is
    // still run.
    if (!over && failure.empty() && wait.unless && Holds(*wait.unless, wait.line, "the wait for ", world)) over = skip = true;
    if (!failure.empty()) {
        LetGo(vr);
        return true;
    }
    if (over) {
        // Input left down by the repeats is let go before the next stretch starts, so its events
        // do not begin with a button held by this wait. Event times there count from this frame.
        LetGo(vr);
        waiting.reset();
        ++stretch;
        stretchStart = clock;
        skipping = skip;
        return true;
    }
    if (clock - waiting->since >= wait.timeout - 1e-9) {
        LetGo(vr);
        std::ostringstream seconds;
        seconds << wait.timeout;
        Fail(wait.line, "the wait for " + wait.until.Describe() + " timed out after " + seconds.str() + " s");
        return true;
    }
    for (size_t r = 0; r < wait.repeats.size() && failure.empty(); ++r) {
        const ScriptRepeat& repeat = wait.repeats[r];
        Round& round = waiting->rounds[r];
        if (clock - round.start >= repeat.every - 1e-9) {
            // The round's last events (a release, say) are played before the next round begins.
            while (round.next < repeat.events.size() && failure.empty()) {
                const ScriptEvent& e = repeat.events[round.next++];
                if (Allowed(e, world)) PlayRepeated(vr, e, clock);
            }
            // Moves the start on by whole rounds, which keeps the beat steady on uneven frames.
            // With "every" at 1 and a round begun at 10, a frame at 12.3 gives a start of 12; the
            // round that would have begun at 11 is not played.
            round.start += repeat.every * std::floor((clock - round.start) / repeat.every + 1e-9);
            round.next = 0;
        }
        while (round.next < repeat.events.size() && failure.empty() &&
               repeat.events[round.next].time <= clock - round.start + 1e-6) {
            // The index moves on before the condition is tested, so an event whose "if" does not
            // hold is dropped for this round and gets its next chance in the following one.
            const ScriptEvent& e = repeat.events[round.next++];
            if (Allowed(e, world)) PlayRepeated(vr, e, clock);
        }
    }
    if (!failure.empty()) LetGo(vr);
    return !failure.empty();
}

void InputScriptPlayer::PlayRepeated(VrService& vr, const ScriptEvent& e, double clock) {
    // A hand still in a swing or a jerk does not start another: the motion is left out.
    if (e.action == ScriptAction::Motion && vr.IsMotionPlaying()) return;
    Apply(vr, e, clock);
    // Notes what the repeats leave down, because the wait may end between a press and its release;
    // LetGo then undoes it. Events played straight from a stretch are not noted, so a button they
    // press stays down through a wait.
    switch (e.action) {
    case ScriptAction::Press:
        if (e.button) heldButtons.insert(*e.button);
        if (e.key) heldKeys.insert(*e.key);
        break;
    case ScriptAction::Release:
        if (e.button) heldButtons.erase(*e.button);
        if (e.key) heldKeys.erase(*e.key);
        break;
    case ScriptAction::Touch:
    case ScriptAction::Swipe: heldTouch = true; break;
    case ScriptAction::Untouch: heldTouch = false; break;
    default: break;
    }
}

// Called when the event falls due, so the conditions are judged by the state of the game at that
// moment. An event without conditions is allowed.
bool InputScriptPlayer::Allowed(const ScriptEvent& event, Engine::World* world) {
    for (const ScriptCondition& condition : event.when)
        if (!Holds(condition, event.line, "the \"if\" on ", world)) return false;
    return true;
}

bool InputScriptPlayer::Holds(const ScriptCondition& condition, int line, const char* step, Engine::World* world) {
    // Without a world no condition holds: events with an "if" are left out and a wait runs into
    // its timeout.
    if (!world) return false;
    switch (condition.kind) {
    case ScriptCondition::Kind::Scene: {
        const Engine::Scene* scene = world->GetSceneByName(condition.name);
        // A scene that is known but not loaded yet does not count, so a wait on it lasts until
        // loading is done.
        return scene && scene->isLoaded;
    }
    case ScriptCondition::Kind::Shown: return world->FindObject(condition.name) != nullptr;
    case ScriptCondition::Kind::Fact: break;
    }
    const InputScriptFacts& facts = InputScriptFacts::Of(*world);
    // An unknown fact could never match, so the script stops here with a clear message instead of
    // running into a timeout. A known fact with no value or a different one simply does not hold.
    if (!facts.Has(condition.name)) {
        Fail(line, step + condition.Describe() + " names a fact this game does not know");
        return false;
    }
    const std::optional<std::string> value = facts.Read(condition.name);
    return value && std::find(condition.values.begin(), condition.values.end(), *value) != condition.values.end();
}

// Releases what PlayRepeated noted and then forgets it, so a second call sends nothing. RunWait
// has to call this on every path that ends a wait, or a button could stay down.
void InputScriptPlayer::LetGo(VrService& vr) {
    for (ControllerButton b : heldButtons) vr.Release(b);
    for (KeyCode k : heldKeys) vr.ReleaseKey(k);
    if (heldTouch) vr.Untouch();
    heldButtons.clear();
    heldKeys.clear();
    heldTouch = false;
}

void InputScriptPlayer::Fail(int line, const std::string& problem) {
    // Setting this text is what stops the player: Update returns early and Finished reports true
    // while it is not empty. It needs a script, as it reads the source name.
    failure = "Input script " + script->SourceName() + ":" + std::to_string(line) + ": " + problem;
}

void InputScriptPlayer::Apply(VrService& vr, const ScriptEvent& e, double clock) {
    switch (e.action) {
    case ScriptAction::Press:
        if (e.button) vr.Press(*e.button);
        if (e.key) vr.PressKey(*e.key);
        break;
    case ScriptAction::Release:
        if (e.button) vr.Release(*e.button);
        if (e.key) vr.ReleaseKey(*e.key);
        break;
    case ScriptAction::Touch:
        vr.Touch(e.from);
        break;
    case ScriptAction::Untouch:
        vr.Untouch();
        break;
    case ScriptAction::Swipe:
        vr.Touch(e.from);
        // Timed from the frame that plays it, not from its scripted time, so a late frame does not
        // shorten the swipe. It rests at its first position on this frame and moves from the next
        // Update on.
        swipes.push_back({e.from, e.to, clock, e.duration});
        break;
    case ScriptAction::Orientation:
        if (e.duration > 0.0f) {
            // The starting orientation is taken once, here, so later frames blend between two
            // fixed ends. A turn still under way is replaced and the new one carries on from the
            // pending orientation.
            turn = Turn{vr.PendingOrientation(), e.rotation, clock, e.duration};
        } else {
            // A turn still running would overwrite this orientation on the next frame, so it is
            // dropped first.
            turn.reset();
            vr.SetOrientation(e.rotation);
        }
        break;
    case ScriptAction::Acceleration:
        vr.SetAcceleration(e.vector);
        break;
    case ScriptAction::Gyro:
        vr.SetGyro(e.vector);
        break;
    case ScriptAction::Motion:
        if (e.motion) vr.PlayMotion(*e.motion);
        break;
    case ScriptAction::Connection:
        vr.SetConnectionState(e.connection);
        break;
    case ScriptAction::Head:
        if (e.hasPosition) vr.SetHeadPosition(e.position);
        if (e.hasRotation) vr.SetHeadRotation(e.rotation);
        break;
    case ScriptAction::Hand:
        vr.SetHandedness(e.hand);
        break;
    case ScriptAction::Recenter:
        vr.GetHeadset().Recenter();
        break;
    }
}

} // namespace Platform
