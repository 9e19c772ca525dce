/*
 * Turns a bank's JSON text into events that can be found by id, keeping the good entries and
 * reporting the bad ones. Parse has JsonLineIndex split the text, runs ReadEvent on each event
 * entry and stores what passes in events, with eventIndex leading from id to position. Names of
 * states, switches, parameters and busses go no further than declaredNames. Nothing here changes a
 * bank once Parse has returned it, so FindEvent can hand out pointers into it.
 */
#include "platform/sound/SoundBankDefinition.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/Console.h"
#include "platform/sound/SoundId.h"
#include "platform/engine/JsonLineIndex.h"

namespace Platform {

namespace {

using Json = nlohmann::json;

// Empty strings are refused along with wrong types, so a group or value taken from such a pair has
// at least one character.
bool IsStringPair(const Json& value) {
    return value.is_array() && value.size() == 2 && value[0].is_string() && value[1].is_string() &&
           !value[0].get<std::string>().empty() && !value[1].get<std::string>().empty();
}

/// Reads one "events" entry; returns the problem, or empty when it is good.
std::string ReadEvent(const Json& entry, SoundEventDefinition& out) {
    if (!entry.is_object()) return "an event entry must be an object";
    if (!entry.contains("name") || !entry["name"].is_string() || entry["name"].get<std::string>().empty())
        return "an event needs a \"name\"";
    // The name is read first so that the later problems can quote it. After a problem, out may be
    // half filled; Parse then drops it.
    out.name = entry["name"].get<std::string>();
    out.id = SoundNameToId(out.name);
    const std::string quoted = "event \"" + out.name + "\"";

    // An entry may hold one action: "stop" together with "setState" counts 2 and is refused. A
    // count of 0 leaves the default, Play.
    int actions = 0;
    for (const char* key : {"stop", "setState", "setSwitch"})
        if (entry.contains(key)) ++actions;
    if (actions > 1) return quoted + " has more than one of \"stop\", \"setState\" and \"setSwitch\"";

    if (entry.contains("stop")) {
        const Json& targets = entry["stop"];
        if (!targets.is_array() || targets.empty()) return quoted + ": \"stop\" must list event names";
        for (const Json& t : targets) {
            if (!t.is_string() || t.get<std::string>().empty())
                return quoted + ": \"stop\" must list event names";
            out.stopTargets.push_back(t.get<std::string>());
        }
        out.action = SoundActionKind::Stop;
        // Without "scope" the stop reaches all objects. Comparing the JSON value itself also
        // refuses a scope that is not a string, since a number equals neither word.
        if (entry.contains("scope")) {
            const Json& scope = entry["scope"];
            if (scope == "object")
                out.stopOnPostedObject = true;
            else if (scope != "global")
                return quoted + ": \"scope\" must be \"global\" or \"object\"";
        }
        // Returning here skips the length checks, so a Stop keeps length 0 and no loop even when
        // its entry gives them. The state and switch actions below do the same.
        return {};
    }
    for (const auto& [key, kind] : {std::pair{"setState", SoundActionKind::SetState},
                                    std::pair{"setSwitch", SoundActionKind::SetSwitch}}) {
        if (!entry.contains(key)) continue;
        if (!IsStringPair(entry[key])) return quoted + ": \"" + key + "\" must be [group, value]";
        out.action = kind;
        out.group = entry[key][0].get<std::string>();
        out.value = entry[key][1].get<std::string>();
        return {};
    }
    if (!entry.contains("length") || !entry["length"].is_number())
        return quoted + " needs a \"length\" in seconds";
    const double length = entry["length"].get<double>();
    // The range is checked while the value is a double, because converting one beyond float's
    // range is undefined: 1e39 is refused, the largest float being about 3.4e38. A length of 0 is
    // accepted.
    if (!std::isfinite(length) || length < 0.0 || length > std::numeric_limits<float>::max())
        return quoted + " needs a \"length\" of 0 seconds or more";
    out.length = static_cast<float>(length);
    if (entry.contains("loop")) {
        if (!entry["loop"].is_boolean()) return quoted + ": \"loop\" must be true or false";
        out.loop = entry["loop"].get<bool>();
    }
    return {};
}

} // namespace

// The pointer leads into events and stays good while the bank lives and that vector is unchanged.
// An event added to events by hand would not be found, as Parse alone fills eventIndex.
const SoundEventDefinition* SoundBankDefinition::FindEvent(uint32_t eventId) const {
    auto it = eventIndex.find(eventId);
    return it == eventIndex.end() ? nullptr : &events[it->second];
}

std::shared_ptr<SoundBankDefinition> SoundBankDefinition::Parse(std::string_view bankName,
                                                                std::string_view text,
                                                                std::string_view sourceName,
                                                                Engine::Console& console) {
    auto report = [&](int line, const std::string& problem) {
        console.LogError("Sound bank " + std::string(sourceName) + ":" + std::to_string(line) + ": " +
                         problem);
    };
    auto records = Engine::JsonLineIndex::ParseRecords(text, "events", "bank", report);
    if (!records) return nullptr;
    const Json& json = records->document;
    auto bank = std::make_shared<SoundBankDefinition>();
    bank->name = std::string(bankName);
    bank->id = SoundNameToId(bankName);
    const std::vector<int>& lines = records->lines;
    const Json& events = json["events"];
    for (size_t i = 0; i < events.size(); ++i) {
        const int line = i < lines.size() ? lines[i] : 1;
        SoundEventDefinition event;
        if (std::string problem = ReadEvent(events[i], event); !problem.empty()) {
            report(line, problem + "; the entry is skipped");
            continue;
        }
        // Duplicates are judged by id, so two different names that give the same id also clash
        // here.
        if (bank->eventIndex.contains(event.id)) {
            report(line, "event \"" + event.name + "\" is defined twice; the first is kept");
            continue;
        }
        // The size before the push is the position the event will get: 0 for the first one kept.
        // Skipped entries take no position, so the index follows events and not the JSON list.
        bank->eventIndex.emplace(event.id, bank->events.size());
        bank->declaredNames.push_back(event.name);
        bank->events.push_back(std::move(event));
    }

    // Declared names only make the log readable; a bad list is reported and ignored.
    for (const char* key : {"states", "switches"}) {
        if (!json.contains(key)) continue;
        const Json& groups = json[key];
        bool good = groups.is_object();
        if (good) {
            for (const auto& [group, values] : groups.items()) {
                if (!values.is_array()) {
                    good = false;
                    continue;
                }
                // Good names stay even when a neighbour is bad: {"time": ["day", 5]} keeps "time"
                // and "day" and gives one report for the whole key.
                bank->declaredNames.push_back(group);
                for (const Json& v : values) {
                    if (v.is_string())
                        bank->declaredNames.push_back(v.get<std::string>());
                    else
                        good = false;
                }
            }
        }
        if (!good) report(1, std::string("\"") + key + "\" must map group names to lists of names");
    }
    for (const char* key : {"parameters", "busses"}) {
        if (!json.contains(key)) continue;
        const Json& names = json[key];
        bool good = names.is_array();
        if (good) {
            for (const Json& n : names) {
                if (n.is_string())
                    bank->declaredNames.push_back(n.get<std::string>());
                else
                    good = false;
            }
        }
        if (!good) report(1, std::string("\"") + key + "\" must list names");
    }
    // A bank whose entries were all skipped is still returned, empty; null is kept for text that
    // could not be read as a bank.
    return bank;
}

} // namespace Platform
