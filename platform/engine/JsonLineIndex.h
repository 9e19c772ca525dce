#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

/// Line numbers inside a JSON text. nlohmann's values carry no positions, so
/// data files (input scripts, sound banks) find the line of each record here
/// to name it in their error reports.
class JsonLineIndex {
public:
    /// The 1-based line of every element of one array: the array under `key`
    /// in the top-level object, or the top-level array itself when key is empty.
    /// Empty when there is no such array. Never fails on malformed text.
    static std::vector<int> ElementLines(std::string_view text, std::string_view key = {});
    /// The 1-based line holding the byte at offset (the last line past the end).
    static int LineOf(std::string_view text, size_t offset);

    /// A data file whose records are the array under `key` of a top-level object.
    struct Records {
        nlohmann::json document;
        std::vector<int> lines;  ///< the line of each record
    };
    using Reporter = std::function<void(int line, const std::string& problem)>;
    /// Parses such a file; malformed JSON or a missing array is reported (naming
    /// the file as `kind`, e.g. "script") and gives nothing.
    static std::optional<Records> ParseRecords(std::string_view text, std::string_view key, std::string_view kind,
                                               const Reporter& report);
};

} // namespace Engine
