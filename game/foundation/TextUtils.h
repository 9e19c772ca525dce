#pragma once

#include <string>
#include <string_view>

namespace ZUNT::VR::Morv {

/// Text helpers of the master data's texts.
struct TextUtils {
    /// The platform's line break.
    static constexpr std::string_view LINE_BREAK = "\n";
    /// The text with every "<br>" replaced by a line break.
    static std::string ReplaceBR(std::string_view text);
};

} // namespace ZUNT::VR::Morv
