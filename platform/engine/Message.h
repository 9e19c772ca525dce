#pragma once

#include <string>
#include <variant>

namespace Engine {

/// The small record an animation event carries: a text, an integer and a float.
struct MessageRecord {
    std::string text;
    int intValue = 0;
    float floatValue = 0.0f;
    bool operator==(const MessageRecord&) const = default;
};

/// Argument of a named message: none, a text, a number or a small record.
using MessageArg = std::variant<std::monostate, std::string, int, float, MessageRecord>;

/// The argument's text, or empty when it carries none.
inline std::string MessageText(const MessageArg& arg) {
    if (auto* s = std::get_if<std::string>(&arg)) return *s;
    if (auto* r = std::get_if<MessageRecord>(&arg)) return r->text;
    return {};
}

} // namespace Engine
