#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "game/foundation/userdata/PlayerData.h"
#include "game/foundation/RecordJson.h"

namespace ZUNT::VR::Morv {

/// The root of the saved document: the version that last saved it and the player.
class UserData {
public:
    /// How a text read as a document.
    struct ReadResult {
        enum class Outcome {
            Empty,             ///< no text: a new document
            Read,              ///< read as it stands
            ReadWithProblems,  ///< read, but some values had the wrong type and kept their defaults
            Unparseable,       ///< not a JSON object: a new document
        };
        Outcome outcome = Outcome::Empty;
        std::string problems;  ///< what went wrong, for the log
    };

    std::string version;
    PlayerData player;

    PlayerData& Player() { return player; }
    const PlayerData& Player() const { return player; }
    void SetVersion(std::string value) { version = std::move(value); }

    /// The compact JSON text, keys in field order.
    std::string ToJson() const;
    /// The document read from the text; a new document when the text holds none.
    static UserData CreateFromJson(std::string_view json, ReadResult* result = nullptr);

    static constexpr auto Fields() {
        return std::make_tuple(Zunt::Field("version", &UserData::version), Zunt::Field("player", &UserData::player));
    }
};

} // namespace ZUNT::VR::Morv
