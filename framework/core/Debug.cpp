#include "framework/core/Debug.h"

#include <array>
#include <cctype>
#include <vector>

#include "platform/engine/Console.h"
#include "platform/engine/World.h"

namespace ZUNT::VR {

namespace {

struct DebugHook {
    Debug::LogDelegate onLog;
};

// Namespaces of the game and its libraries; a name qualified only by these
// belongs to no class.
constexpr std::array<std::string_view, 10> KNOWN_NAMESPACES = {
    "ZUNT", "VR", "Morv", "Zunt", "Master", "Engine", "Platform", "std", "testing", "glm",
};

bool IsNamespace(std::string_view segment) {
    if (segment.empty() || segment == "{anonymous}" || segment.front() == '(') return true;
    // Namespaces of helpers ("detail", "internal") are lower case; classes never are.
    if (std::islower(static_cast<unsigned char>(segment.front()))) return true;
    for (std::string_view known : KNOWN_NAMESPACES)
        if (segment == known) return true;
    return false;
}

bool IsOperatorAt(std::string_view text, size_t i) {
    if (text.substr(i, 8) != "operator") return false;
    if (i > 0) {
        char before = text[i - 1];
        if (std::isalnum(static_cast<unsigned char>(before)) || before == '_') return false;
    }
    char after = i + 8 < text.size() ? text[i + 8] : '\0';
    return !(std::isalnum(static_cast<unsigned char>(after)) || after == '_');
}

// The signature with every operator's symbol ("operator()", "operator<",
// "operator bool") blanked to '_', so that its brackets and blanks are not
// taken for a parameter list, template arguments or the return type's end.
std::string MaskOperators(std::string_view text) {
    std::string masked(text);
    for (size_t i = 0; i < masked.size(); ++i) {
        if (!IsOperatorAt(masked, i)) continue;
        size_t j = i + 8;
        if (masked.compare(j, 2, "()") == 0 || masked.compare(j, 2, "[]") == 0) {
            masked[j] = masked[j + 1] = '_';
            j += 2;
        } else if (j < masked.size() && masked[j] == ' ') {
            // Conversion operators and new/delete run up to their parameter list.
            int depth = 0;
            for (; j < masked.size(); ++j) {
                char c = masked[j];
                if (c == '(' && depth == 0) break;
                if (c == '<') ++depth;
                else if (c == '>') --depth;
                masked[j] = '_';
            }
        } else {
            while (j < masked.size() && std::string_view("<>=!+-*/%^&|~,").find(masked[j]) != std::string_view::npos)
                masked[j++] = '_';
        }
        i = j - 1;
    }
    return masked;
}

bool IsOpening(char c) { return c == '<' || c == '(' || c == '['; }
bool IsClosing(char c) { return c == '>' || c == ')' || c == ']'; }

} // namespace

Debug::LogDelegate& Debug::OnLog() {
    if (Engine::World* world = Engine::World::Current()) return world->Value<DebugHook>().onLog;
    static DebugHook fallback;  // only before any world exists
    return fallback.onLog;
}

void Debug::LogToConsole(From caller, const std::optional<std::string>& message, LogLevel level) {
    if (!IsWritten(level)) return;
    std::string line = "[";
    line += caller.name.empty() ? UNKNOWN_CLASS : caller.name;
    line += "] ";
    line += message ? *message : std::string("null");

    Engine::LogSeverity severity = level == LogLevel::Error     ? Engine::LogSeverity::Error
                                   : level == LogLevel::Warning ? Engine::LogSeverity::Warning
                                                                : Engine::LogSeverity::Plain;
    Engine::Console::Current().Write(severity, line);
    // Copied: the hook may replace itself.
    if (LogDelegate hook = OnLog()) hook(line, level);
}

std::string Debug::VectorText(const float* parts, int count) {
    std::string text = "(";
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ", ";
        text += Engine::FormatValue(Engine::FormatArg(parts[i]), "F2").value_or("?");
    }
    text += ")";
    return text;
}

std::string Debug::CallerFromSignature(std::string_view signature) {
    // "static T* ZUNT::VR::Foo<T>::Get() [with T = Bar]": the binding list says nothing of the class.
    if (size_t with = signature.find(" [with "); with != std::string_view::npos) signature = signature.substr(0, with);
    const std::string masked = MaskOperators(signature);

    // The parameter list of the innermost named function is the last one
    // outside brackets; a lambda's own list sits inside "<lambda(...)>".
    size_t paramOpen = std::string::npos;
    int depth = 0;
    for (size_t i = 0; i < masked.size(); ++i) {
        char c = masked[i];
        if (c == '(' && depth == 0) paramOpen = i;
        if (IsOpening(c)) ++depth;
        else if (IsClosing(c)) --depth;
    }
    if (paramOpen == std::string::npos) return std::string(UNKNOWN_CLASS);

    // The qualified name runs back from the parameter list to the blank after the return type.
    size_t begin = paramOpen;
    depth = 0;
    for (; begin > 0; --begin) {
        char c = masked[begin - 1];
        if (IsClosing(c)) ++depth;
        else if (IsOpening(c)) --depth;
        else if (c == ' ' && depth == 0) break;
    }

    // Split on "::" outside brackets; the segment before the function's own name is its owner.
    std::vector<std::pair<size_t, size_t>> parts;  // [from, to) in the signature
    size_t from = begin;
    depth = 0;
    for (size_t i = begin; i < paramOpen; ++i) {
        char c = masked[i];
        if (IsOpening(c)) ++depth;
        else if (IsClosing(c)) --depth;
        else if (depth == 0 && c == ':' && i + 1 < paramOpen && masked[i + 1] == ':') {
            parts.emplace_back(from, i);
            from = i + 2;
            ++i;
        }
    }
    parts.emplace_back(from, paramOpen);
    if (parts.size() < 2) return std::string(UNKNOWN_CLASS);

    auto [ownerFrom, ownerTo] = parts[parts.size() - 2];
    std::string_view owner = signature.substr(ownerFrom, ownerTo - ownerFrom);
    if (size_t angle = owner.find('<'); angle != std::string_view::npos) owner = owner.substr(0, angle);
    // A segment with a parameter list is an enclosing function, not a class.
    if (owner.find('(') != std::string_view::npos || IsNamespace(owner)) return std::string(UNKNOWN_CLASS);
    return std::string(owner);
}

} // namespace ZUNT::VR
