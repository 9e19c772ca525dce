#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogSeverity { Plain, Warning, Error };

/// The engine's console log. Lines go to standard error unless a capture is
/// installed; tests capture them to assert on expected errors.
class Console {
public:
    using Hook = std::function<void(LogSeverity, std::string_view)>;

    void Log(std::string_view line) { Write(LogSeverity::Plain, line); }
    void LogWarning(std::string_view line) { Write(LogSeverity::Warning, line); }
    void LogError(std::string_view line) { Write(LogSeverity::Error, line); }
    void Write(LogSeverity severity, std::string_view line);

    /// Every written line also reaches the hook (several hooks may be added).
    int AddHook(Hook hook);
    void RemoveHook(int id);

    /// When false, lines are not echoed to standard error (hooks still run).
    bool echo = true;

    /// The console of the current world, or a process-wide fallback when no world exists.
    static Console& Current();

private:
    std::vector<std::pair<int, Hook>> hooks;
    int nextHookId = 1;
};

/// Records every line written while it lives; echo is muted meanwhile.
class ConsoleCapture {
public:
    struct Line {
        LogSeverity severity;
        std::string text;
    };
    explicit ConsoleCapture(Console& console = Console::Current());
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines; }
    std::vector<std::string> Texts(LogSeverity severity) const;
    /// Number of lines of that severity containing the fragment.
    int Count(LogSeverity severity, std::string_view fragment = {}) const;
    void Clear() { lines.clear(); }

private:
    Console& console;
    int hookId;
    bool previousEcho;
    std::vector<Line> lines;
};

} // namespace Engine
