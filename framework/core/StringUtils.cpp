/*
 * Replaces break tags in one pass, copying the text between them: "a<br><br>b" becomes a, two line
 * breaks and b.
 */
#include "framework/core/StringUtils.h"

namespace ZUNT::VR {

std::string StringUtils::ReplaceBR(std::string_view text) {
    static constexpr std::string_view TAG = "<br>";
    std::string out;
    // Each four-character tag shrinks to one character, so the result never outgrows this
    // reservation.
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(TAG); at != std::string_view::npos; at = text.find(TAG, from)) {
        out.append(text.substr(from, at - from));
        out.append(NEW_LINE);
        from = at + TAG.size();
    }
    out.append(text.substr(from));
    return out;
}

} // namespace ZUNT::VR
