#include "platform/engine/JsonLineIndex.h"

#include <string>

namespace Engine {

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
        if (!stack.empty() && stack.back().target && stack.back().expectElement && c != ']') {
            lines.push_back(line);
            stack.back().expectElement = false;
        }
        switch (c) {
        case '"': {
            std::string content;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\n') ++line;
                if (text[i] == '\\' && i + 1 < text.size()) ++i;
                content.push_back(text[i]);
            }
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
            stack.push_back({false, false, target, target});
            break;
        }
        case '}':
        case ']':
            if (!stack.empty()) stack.pop_back();
            break;
        case ',':
            if (!stack.empty()) {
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
        report(LineOf(text, e.byte > 0 ? e.byte - 1 : 0), "malformed JSON; the " + std::string(kind) + " is ignored");
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double comes as out_of_range, with no position.
        report(1, "malformed JSON (" + std::string(e.what()) + "); the " + std::string(kind) + " is ignored");
        return std::nullopt;
    }
    const std::string arrayKey(key);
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
