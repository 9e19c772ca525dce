#pragma once

#include <string>
#include <string_view>

namespace ZUNT::VR {

class StringUtils {
public:
    /// The platform's line break.
    static constexpr std::string_view NEW_LINE = "\n";

    /// The text with every "<br>" tag of stored texts turned into a line break.
    static std::string ReplaceBR(std::string_view text);
};

} // namespace ZUNT::VR
