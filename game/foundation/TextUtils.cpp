/*
 * Copies the text left to right, putting LINE_BREAK in place of each exact, case-sensitive MARK.
 */
#include "game/foundation/TextUtils.h"

namespace ZUNT::VR::Morv {

std::string TextUtils::ReplaceBR(std::string_view text) {
    constexpr std::string_view MARK = "<br>";
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t at = text.find(MARK); at != std::string_view::npos; at = text.find(MARK, start)) {
        out.append(text.substr(start, at - start));
        out.append(LINE_BREAK);
        start = at + MARK.size();
    }
    // Adds what follows the last mark, or the whole text without one.
    out.append(text.substr(start));
    return out;
}

} // namespace ZUNT::VR::Morv
