#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace Platform {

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
};

} // namespace Platform
