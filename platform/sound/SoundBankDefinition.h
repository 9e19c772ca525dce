#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {
class Console;
}

namespace Platform {

/// What posting an event does.
enum class SoundActionKind {
    Play,      ///< plays for `length` seconds, or until stopped when looping
    Stop,      ///< stops the playing events whose names match `stopTargets`
    SetState,  ///< sets the state `group` to `value`
    SetSwitch, ///< sets the switch `group` to `value` on the posted object
};

/// One event of a bank, as the bank's data file describes it.
struct SoundEventDefinition {
    std::string name;
    uint32_t id = 0;
    SoundActionKind action = SoundActionKind::Play;
    float length = 0.0f; ///< seconds; Play only
    bool loop = false;   ///< Play only: ends only when stopped
    /// Stop only: event names, a trailing '*' matching any ending ("PLAY_VO_*").
    std::vector<std::string> stopTargets;
    /// Stop only: stop the matches on the posted object alone, not everywhere.
    bool stopOnPostedObject = false;
    std::string group; ///< SetState / SetSwitch
    std::string value; ///< SetState / SetSwitch
};

/// A sound bank's contents, read from its JSON data file:
///
///     { "events": [ {"name": "PLAY_MV_SE_BUTTON", "length": 0.4},
///                   {"name": "PLAY_MV_BGM_LOBBY", "length": 96, "loop": true},
///                   {"name": "STOP_MV_BGM_LOBBY", "stop": ["PLAY_MV_BGM_LOBBY"]},
///                   {"name": "STOP_VO", "stop": ["PLAY_VO_*"], "scope": "global"},
///                   {"name": "SET_STATE_EN", "setState": ["language", "en"]},
///                   {"name": "SET_SWITCH_RARE", "setSwitch": ["rarity", "rare"]} ],
///       "states": {"time": ["day", "night"]}, "switches": {"rarity": ["normal", "rare"]},
///       "parameters": ["VOLBGM"], "busses": ["BGM"] }
///
/// "states", "switches", "parameters" and "busses" only name ids for the readable log.
class SoundBankDefinition {
public:
    std::string name;
    uint32_t id = 0;
    std::vector<SoundEventDefinition> events;
    /// Every name the bank declares (events, state groups and states, switch
    /// groups and switches, parameters), for turning ids back into names.
    std::vector<std::string> declaredNames;

    const SoundEventDefinition* FindEvent(uint32_t eventId) const;

    /// Reads a bank file. A bad entry is reported as "<source>:<line>: ..." and
    /// skipped; text that is not a JSON object is reported and gives null.
    static std::shared_ptr<SoundBankDefinition> Parse(std::string_view bankName, std::string_view text,
                                                      std::string_view sourceName, Engine::Console& console);

private:
    std::unordered_map<uint32_t, size_t> eventIndex;
};

} // namespace Platform
