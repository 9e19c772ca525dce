/*
 * Finds the line of each element of one JSON array with a light scan that runs beside nlohmann's
 * parser. ParseRecords parses the text first and reports what fails; only then does ElementLines
 * walk the same text, so lines[k] belongs to element k of the parsed array. The scan keeps a stack
 * of open brackets and hands strings to ReadString, which moves the caller's position and line
 * count past them, so brackets and commas inside strings never reach the stack. No state outlives
 * a call.
 */
#include "platform/engine/JsonLineIndex.h"

#include <string>
#include <utility>

namespace Engine {

namespace {

// Returns -1 for a missing or bad digit; no valid result can equal it, since four digits give 0 to
// 0xFFFF.
int Hex4(std::string_view text, size_t at) {
    if (at + 4 > text.size()) return -1;
    int value = 0;
    for (size_t k = at; k < at + 4; ++k) {
        const char c = text[k];
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

// The first byte's high bits tell how many bytes follow, and each of those carries six bits of the
// code: 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

/// Reads the string whose opening quote is at text[i] and leaves i on its closing quote;
/// escapes are decoded as the JSON parser decodes them, so "ev\u0065nts" is "events".
std::string ReadString(std::string_view text, size_t& i, int& line) {
    std::string content;
    for (++i; i < text.size() && text[i] != '"'; ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        // A backslash that ends the text has nothing to escape and is kept as plain content.
        if (c != '\\' || i + 1 >= text.size()) {
            content += c;
            continue;
        }
        const char escaped = text[++i];
        switch (escaped) {
        case 'b': content += '\b'; break;
        case 'f': content += '\f'; break;
        case 'n': content += '\n'; break;
        case 'r': content += '\r'; break;
        case 't': content += '\t'; break;
        case 'u': {
            // On failure i stays on the 'u', so the next characters are read as plain text and a
            // quote among them still closes the string.
            int code = Hex4(text, i + 1);
            if (code < 0) break;  // malformed: the parser rejects the file anyway
            i += 4;
            // A surrogate pair spells one code point beyond the first plane.
            if (code >= 0xD800 && code < 0xDC00 && i + 2 < text.size() && text[i + 1] == '\\' && text[i + 2] == 'u') {
                const int low = Hex4(text, i + 3);
                if (low >= 0xDC00 && low < 0xE000) {
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    i += 6;
                }
            }
            AppendUtf8(content, static_cast<unsigned>(code));
            break;
        }
        default:
            // The ++i above stepped past this newline, so the count at the top of the loop never
            // sees it.
            if (escaped == '\n') ++line;
            content += escaped;  // \" \\ \/
            break;
        }
    }
    return content;
}

} // namespace

std::vector<int> JsonLineIndex::ElementLines(std::string_view text, std::string_view key) {
    struct Frame {
        bool object;
        bool expectKey = false;     // objects: the next string is a key
        bool target = false;        // the array whose elements are wanted
        bool expectElement = false; // target array: the next value starts an element
    };
    std::vector<int> lines;
    std::vector<Frame> stack;
    std::string topKey; // the last key read in the top-level object
    int line = 1;

    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') continue;
        // Must run before the switch: a nested bracket pushes a frame that hides this one, and
        // ReadString may move line past the element's start. Excluding ']' keeps an empty array
        // from yielding a line.
        if (!stack.empty() && stack.back().target && stack.back().expectElement && c != ']') {
            lines.push_back(line);
            stack.back().expectElement = false;
        }
        switch (c) {
        case '"': {
            std::string content = ReadString(text, i, line);
            // Strings that are values find expectKey already cleared, so topKey still names the
            // member when its '[' arrives.
            if (stack.size() == 1 && stack.back().object && stack.back().expectKey) {
                topKey = std::move(content);
                stack.back().expectKey = false;
            }
            break;
        }
        case '{':
            stack.push_back({true, true});
            break;
        case '[': {
            const bool target =
                key.empty() ? stack.empty() : stack.size() == 1 && stack.back().object && topKey == key;
            // A repeated key: the parser keeps the last value, so its lines are the ones wanted.
            if (target) lines.clear();
            stack.push_back({false, false, target, target});
            break;
        }
        case '}':
        case ']':
            // The kind of bracket is not compared, and the guard lets stray closers in malformed
            // text pass.
            if (!stack.empty()) stack.pop_back();
            break;
        case ',':
            if (!stack.empty()) {
                // Only the innermost frame reacts, so commas inside a nested element do not start
                // a new element of the target array.
                if (stack.back().object)
                    stack.back().expectKey = true;
                else if (stack.back().target)
                    stack.back().expectElement = true;
            }
            break;
        default:
            break; // ':' and the characters of numbers and literals
        }
    }
    return lines;
}

int JsonLineIndex::LineOf(std::string_view text, size_t offset) {
    int line = 1;
    for (size_t i = 0; i < text.size() && i < offset; ++i)
        if (text[i] == '\n') ++line;
    return line;
}

std::optional<JsonLineIndex::Records> JsonLineIndex::ParseRecords(std::string_view text, std::string_view key,
                                                                std::string_view kind, const Reporter& report) {
    Records records;
    try {
        records.document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's byte position counts from 1, with 0 for unknown, while LineOf takes an
        // offset from 0.
        report(LineOf(text, e.byte > 0 ? e.byte - 1 : 0), "malformed JSON; the " + std::string(kind) + " is ignored");
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double comes as out_of_range, with no position.
        report(1, "malformed JSON (" + std::string(e.what()) + "); the " + std::string(kind) + " is ignored");
        return std::nullopt;
    }
    const std::string arrayKey(key);
    // contains must come before operator[], which would insert a null member into this non-const
    // document if the key were absent.
    if (!records.document.is_object() || !records.document.contains(arrayKey) ||
        !records.document[arrayKey].is_array()) {
        report(1, "a " + std::string(kind) + " must be an object with an \"" + arrayKey + "\" array; the " +
                      std::string(kind) + " is ignored");
        return std::nullopt;
    }
    records.lines = ElementLines(text, key);
    return records;
}

} // namespace Engine
