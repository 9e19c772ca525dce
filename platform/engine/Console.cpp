/*
 * Sends each log line to standard error, when echo is on, and then to the registered hooks in the
 * order they were added. ConsoleCapture is built on such a hook: it mutes echo, collects lines
 * while it lives and puts the earlier echo value back at the end.
 */
#include "platform/engine/Console.h"

#include <cstdio>

#include "platform/engine/World.h"

namespace Engine {

void Console::Write(LogSeverity severity, std::string_view line) {
    if (echo) {
        const char* prefix = severity == LogSeverity::Error ? "error: " : severity == LogSeverity::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
    // Copy: a hook may add or remove hooks.
    auto snapshot = hooks;
    // A hook removed by an earlier one still receives this line, and one added now has to wait for
    // a later line.
    for (auto& [id, hook] : snapshot) hook(severity, line);
}

int Console::AddHook(Hook hook) {
    hooks.emplace_back(nextHookId, std::move(hook));
    return nextHookId++;
}

void Console::RemoveHook(int id) {
    std::erase_if(hooks, [id](const auto& entry) { return entry.first == id; });
}

Console& Console::Current() {
    if (World* world = World::Current()) return world->console;
    static Console fallback;
    return fallback;
}

ConsoleCapture::ConsoleCapture(Console& target) : console(target), previousEcho(target.echo) {
    console.echo = false;
    hookId = console.AddHook([this](LogSeverity severity, std::string_view text) {
        lines.push_back({severity, std::string(text)});
    });
}

ConsoleCapture::~ConsoleCapture() {
    // The hook captures this, so it has to go before the capture does.
    console.RemoveHook(hookId);
    console.echo = previousEcho;
}

std::vector<std::string> ConsoleCapture::Texts(LogSeverity severity) const {
    std::vector<std::string> out;
    for (const auto& line : lines)
        if (line.severity == severity) out.push_back(line.text);
    return out;
}

int ConsoleCapture::Count(LogSeverity severity, std::string_view fragment) const {
    int n = 0;
    for (const auto& line : lines)
        if (line.severity == severity && line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

} // namespace Engine
